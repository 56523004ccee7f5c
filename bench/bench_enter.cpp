// Enter on the level screen to E1M5's picture, as the user meets it: the
// browser page's figure is set beside this one.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

#include "editor/scancodes.h"
#include "menu/levelscreen.h"
#include "platform/headless.h"
#include "platform/model.h"
#include "support/fixture.h"
#include "support/screen.h"

namespace {

constexpr int ARROW_DOWN = 80; // the extended key's scan code

// The user's own steps in one session, as on the page: E1M5 highlighted on
// the level screen, then Enter and Esc again and again.  The clock runs from
// Enter until the map's picture is rendered, as the window and the page
// render it to show it.  kaz.inf is written in memory (/dev/shm), as the page
// writes it, so that the figure is the program's work and not the disk's
// sync.
void BM_EnterToMap(benchmark::State &state)
{
    using clock = std::chrono::steady_clock;
    ScratchDir dir(true, true);
    std::string wad = freedoom_path();
    write_file("kaz.inf", std::vector<unsigned char>(wad.begin(), wad.end()));
    std::vector<unsigned char> rgb(VIEW_W * VIEW_H * 3);
    clock::time_point enter;
    std::vector<double> times;
    bool open = false, failed = false;
    hl_reset();
    for (int i = 1; i < 5; i++)
        hl_type_ext(ARROW_DOWN);
    // Every wait for input lands here, on the level screen or in the editor.
    hl_on_idle([&] {
        if (open) {
            render_view(rgb.data());
            failed = vid_mode == MODE_TEXT;
            times.push_back(std::chrono::duration<double>(clock::now() - enter).count());
            state.SetIterationTime(times.back());
            hl_press_key(KEY_ESC);
            open = false;
        } else if (!failed && state.KeepRunning()) {
            enter = clock::now();
            hl_type("\r");
            open = true;
        } else {
            hl_type("\x1b");
        }
    });
    if (kazmain() != 0 || failed || times.empty()) {
        state.SkipWithError("E1M5 did not open");
    } else {
        // The page gives the median of its Enters: a rare slow one (the
        // system's doing) moves a mean but not a median.
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2] * 1000;
    }
    hl_on_idle(nullptr);
}
BENCHMARK(BM_EnterToMap)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
