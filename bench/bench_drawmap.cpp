// From opening Freedoom's E1M5 to its first frame, split into the loading
// (directory, level, catalogs) and drawmap, plus the whole of runkaz with a
// user who leaves at once.  Target: drawmap of E1M5 at most 2 ms.
#include <benchmark/benchmark.h>

#include "editor/editor.h"
#include "editor/mapview.h"
#include "platform/headless.h"
#include "support/screen.h"
#include "wad/wad.h"

namespace {

const char *const LEVEL = "E1M5";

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

} // namespace

BENCHMARK_MAIN();
