// From opening Freedoom's E1M5 to its first frame, split into the loading
// (directory, level, catalogs) and drawmap, plus the whole of runkaz with a
// user who leaves at once, and Enter on the level screen to the frame shown
// (the browser page's figure beside it).  Target: drawmap of E1M5 at most
// 2 ms.
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/mapview.h"
#include "editor/scancodes.h"
#include "menu/levelscreen.h"
#include "platform/headless.h"
#include "platform/model.h"
#include "support/fixture.h"
#include "support/screen.h"
#include "wad/wad.h"

namespace {

const char *const LEVEL = "E1M5";
constexpr int ARROW_DOWN = 80; // the extended key's scan code

void BM_Load(benchmark::State &state)
{
    for (auto _ : state) {
        if (!loadlevel(KAZ_FREEDOOM, LEVEL)) {
            state.SkipWithError("E1M5 did not load");
            break;
        }
        unloadlevel();
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Drawmap(benchmark::State &state)
{
    if (!loadlevel(KAZ_FREEDOOM, LEVEL)) {
        state.SkipWithError("E1M5 did not load");
        return;
    }
    graphics();
    for (auto _ : state) {
        drawmap();
        benchmark::DoNotOptimize(hl_page());
    }
    state.counters["linedefs"] = map.numlinedefs;
    state.counters["things"] = map.numthings;
    unloadlevel();
}
BENCHMARK(BM_Drawmap)->Unit(benchmark::kMillisecond);

// Opening, the first pass (the frame) and leaving: Esc on an unchanged level.
void BM_Runkaz(benchmark::State &state)
{
    hl_reset();
    hl_on_idle([] { hl_press_key(1); });
    for (auto _ : state)
        runkaz(KAZ_FREEDOOM, LEVEL);
    hl_on_idle(nullptr);
}
BENCHMARK(BM_Runkaz)->Unit(benchmark::kMillisecond);

// The user's own steps on the level screen: E1M5 highlighted, Enter, and the
// clock stops once the map's picture is rendered, as the window and the page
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
    for (auto _ : state) {
        bool drawn = false;
        hl_reset();
        run_stages({
            [] {
                for (int i = 1; i < 5; i++)
                    hl_type_ext(ARROW_DOWN);
            },
            [&] {
                enter = clock::now();
                hl_type("\r");
            },
            [&] {
                render_view(rgb.data());
                drawn = vid_mode != MODE_TEXT;
                state.SetIterationTime(std::chrono::duration<double>(clock::now() - enter).count());
                hl_press_key(KEY_ESC);
            },
            [] { hl_type("\x1b"); },
        });
        if (kazmain() != 0 || !drawn) {
            state.SkipWithError("E1M5 did not open");
            break;
        }
    }
    hl_on_idle(nullptr);
}
// Its time varies more than the others' from run to run (the level's memory
// is given back to the system and taken again at every Enter), so the figure
// is the median of five.
BENCHMARK(BM_EnterToMap)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
