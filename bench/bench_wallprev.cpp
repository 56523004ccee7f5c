// Composing the largest wall texture of Freedoom's catalog into the page, as
// the wall preview does before it waits for the right button: the texture
// definition, every patch read through the stream, post by post, then the
// area under the frame put back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/picklist.h"
#include "platform/fg.h"
#include "resources/catalog.h"
#include "support/gamewad.h"
#include "support/screen.h"
#include "wad/wad.h"

namespace {

// The catalog entry with the most pixels, read from its definition.
int largest()
{
    int best = -1;
    long bestsize = -1;
    for (int i = 0; i < numwalls; i++) {
        unsigned char size[4];
        if (wtextures[i].offset < 0 || !readat(wtextures[i].offset + 12, size, 4))
            continue;
        long area = (long)(uint16_t)le16(size) * (uint16_t)le16(size + 2);
        if (area > bestsize) {
            bestsize = area;
            best = i;
        }
    }
    return best;
}

void BM_ComposeLargestWall(benchmark::State &state)
{
    if (!open_game_wad(KAZ_FREEDOOM) || !getwalls()) {
        state.SkipWithError("Freedoom's IWAD cannot be opened");
        return;
    }
    graphics();
    topx = topy = 0;
    int index = largest();
    state.SetLabel(std::string(wtextures[index].name, strnlen(wtextures[index].name, 8)));
    for (auto _ : state) {
        int ax, ay, aw, ah;
        unsigned char *saved = drawwall(index, ax, ay, aw, ah);
        benchmark::DoNotOptimize(saved);
        fg_setclip(0, 639, 0, 399);
        restoreimage(ax, ay, aw, ah, saved);
    }
    close_game_wad();
}
BENCHMARK(BM_ComposeLargestWall)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
