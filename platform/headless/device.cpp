// The test driver's display, clock and bell: nothing is shown and nothing
// waits, but every effect is counted so that tests can check it.
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/headless/driver.h"
#include "platform/model.h"
#include <cstdio>
#include <cstdlib>

namespace {

// Simulates a machine without the video driver: the next kit call fails.
int no_display = 0;

// Clock ticks waited so far; waits take no time.
long ticks_waited = 0;

} // namespace

void be_open()
{
    if (no_display) {
        std::printf("Fastgraph/Light video driver not installed.\n");
        std::printf("No display: the test driver simulates a machine without one.\n");
        std::fflush(stdout);
        std::exit(1);
    }
    kit_ready = 1;
}

void be_waitfor(int ticks)
{
    ticks_waited += ticks;
    hl_stalled_read("fg_waitfor");
}

void be_beep() {}

void be_viewmoved() {}

int be_filewritten(const char *, int)
{
    return 1;
}

void hl_reset()
{
    model_reset();
    hl_script_reset();
    no_display = 0;
    kit_ready = 1;
    ticks_waited = 0;
    text_bells = 0;
}

void hl_set_nomouse(int absent)
{
    mouse_present = !absent;
}

void hl_set_nodisplay(int absent)
{
    no_display = absent != 0;
    kit_ready = !no_display;
}

long hl_ticks()
{
    return ticks_waited;
}
