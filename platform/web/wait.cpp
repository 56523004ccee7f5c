// Input and waits.  The browser delivers events and shows the canvas only
// while the program has handed it the thread, so every wait is a sleep that
// yields (ASYNCIFY unwinds the program's stack and winds it back later), and
// input ends the sleep at once.
#include "platform/backend.h"
#include "platform/model.h"
#include "platform/web/web.h"
#include <emscripten.h>

// The sleep's wake-up is handed to the page's input callbacks; the program
// goes on in a task of its own, never inside a callback.
EM_ASYNC_JS(void, kaz_sleep, (int ms), {
    await new Promise(function(resume) {
        var timer = setTimeout(wake, ms);
        function wake()
        {
            clearTimeout(timer);
            Module.kazWake = null;
            resume();
        }
        Module.kazWake = wake;
    });
});

// The shorter of two waits, where -1 is none.
static int shorter(int a, int b)
{
    return a < 0 ? b : b < 0 || a < b ? a : b;
}

int be_pump(be_read, int)
{
    web_type_location();
    int events = web_events();
    int handed = mq_apply();
    web_present_if_due();
    return events || handed;
}

void be_peek(be_read, int) {}

// Without a limit the sleep still ends for the next blink or a picture
// waiting for the display's refresh, or after a while of nothing at all.
void be_wait(int ms)
{
    enum { LONGEST_MS = 60000 };
    int until = shorter(shorter(ms, web_until_blink()), web_until_present());
    kaz_sleep(until < 0 ? LONGEST_MS : until);
}

// 18.2 ticks a second; the page stays live meanwhile and the cursor follows
// the pointer (a button change still waits for a poll to see it).
void be_waitfor(int ticks)
{
    double start = emscripten_get_now(), span = ticks * 10000.0 / 182;
    for (;;) {
        web_events();
        mq_apply();
        web_present_if_due();
        double gone = emscripten_get_now() - start;
        if (gone >= span)
            break;
        kaz_sleep(shorter(int(span - gone + 0.5), web_until_present()));
    }
}

// Browsers do not let a page place the pointer: it stays where the user has
// it, and its next move is mapped through the new window.  Moves made over
// the old window would land on the wrong page pixels.
void be_viewmoved()
{
    mq_drop_moves();
}
