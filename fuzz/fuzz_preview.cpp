// The wall and flat previews over the catalogs of a whole WAD file: every
// wall texture (up to a bound) framed and composed from its patches, then put
// back, and every flat drawn.  A preview draws only inside the area it saved
// (a flat inside its 64x64 square), and putting that area back leaves the
// page as it was.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/picklist.h"
#include "fuzz/fuzzwad.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/catalog.h"
#include "support/gamewad.h"
#include "support/screen.h"
#include "wad/wad.h"

// The page is patterned once: every preview puts back what it covered, so it
// stays the same from one input to the next.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_scratch();
    dialog_screen();
    return 0;
}

namespace {

// Textures and flats looked at per input: enough for every seed's catalog.
constexpr int32_t MOSTWALLS = 24, MOSTFLOORS = 12;

// Aborts when a pixel outside the rectangle (which lies on the page) differs
// from `before`.
void sameoutside(const std::vector<unsigned char> &before, int x, int y, int w, int h)
{
    const unsigned char *page = hl_page();
    for (int py = 0; py < 400; py++) {
        const unsigned char *now = page + py * 640, *was = before.data() + py * 640;
        bool crossed = w > 0 && py >= y && py < y + h;
        if (crossed ? memcmp(now, was, x) || memcmp(now + x + w, was + x + w, 640 - x - w)
                    : memcmp(now, was, 640))
            abort();
    }
}

void walls()
{
    for (int32_t i = 0; i < numwalls && i < MOSTWALLS; i++) {
        // The window moves so that the frame meets the page's corners too.
        topx = i % 2 ? 320 : 0;
        topy = i % 3 ? 200 : 0;
        std::vector<unsigned char> before = page_copy();
        int ax, ay, aw, ah;
        unsigned char *saved = drawwall(i, ax, ay, aw, ah);
        fg_setclip(0, 639, 0, 399);
        if (!saved) {
            sameoutside(before, 0, 0, 0, 0);
            continue;
        }
        if (ax < topx || ay < topy || aw < 1 || ah < 1 || ax + aw > topx + 320 ||
            ay + ah > topy + 200)
            abort();
        sameoutside(before, ax, ay, aw, ah);
        restoreimage(ax, ay, aw, ah, saved);
        sameoutside(before, 0, 0, 0, 0);
    }
}

void floors()
{
    for (int32_t i = 0; i < numfloors && i < MOSTFLOORS; i++) {
        int x = 10 + 41 * (i % 14), y = 20 * (i % 17);
        std::vector<unsigned char> before = page_copy();
        unsigned char *saved = saveimage(x, y, 64, 64);
        char name[9] = {};
        memcpy(name, ftextures[i], 8);
        showfloor(x, y, name);
        sameoutside(before, x, y, 64, 64);
        restoreimage(x, y, 64, 64, saved);
        sameoutside(before, 0, 0, 0, 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write("game.wad", data, size);
    if (open_game_wad("game.wad")) {
        if (getwalls())
            walls();
        if (getfloors())
            floors();
    }
    close_game_wad();
    return 0;
}
