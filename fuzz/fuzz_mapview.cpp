// The map view over a level's records: the input is KAZ_E1M1.WAD, loaded as
// the level's PWAD.  The whole map is drawn on the page in the map colours
// only; the hit tests find every thing and vertex at its own place, the first
// of those that share it; and a click on the vertex colour, which the editing
// loop takes for a vertex, always finds one (or a thing's mark).
#include <cstdlib>
#include <filesystem>

#include "editor/colors.h"
#include "editor/mapview.h"
#include "fuzz/fuzzwad.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/objects.h"
#include "support/fixture.h"
#include "support/gamewad.h"
#include "support/screen.h"
#include "wad/wad.h"

// The colours a map may show: those of the table's things and the fixed ones.
static bool mapcolor[256];

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_scratch();
    std::filesystem::copy_file(objects_dat_path(), "OBJECTS.DAT");
    if (!loadobjects())
        abort();
    for (const object_struct &o : object_list)
        mapcolor[o.color & 0xFF] = true;
    mapcolor[UNKNOWNCOLOR] = mapcolor[BACKGROUND] = mapcolor[LINECOLOR] = mapcolor[VERTEXCOLOR] =
        true;
    // drawmap clears the whole page first, so one set-up serves every input.
    graphics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write("KAZ_E1M1.WAD", data, size);
    if (pwadexists("E1M1")) {
        drawmap();
        const unsigned char *page = hl_page();
        for (int i = 0; i < 640 * 400; i++)
            if (!mapcolor[page[i]])
                abort();
        for (int32_t i = 0; i < map.numthings; i++) {
            int px = newx(map.things[i].x), py = newy(map.things[i].y);
            int found = findthing(px, py);
            if (found < 0 || found > i || newx(map.things[found].x) != px ||
                newy(map.things[found].y) != py)
                abort();
        }
        for (int32_t i = 0; i < map.numvertexes; i++) {
            int px = newx(map.vertexes[i].x), py = newy(map.vertexes[i].y);
            int found = findvertex(px, py);
            if (found < 0 || found > i || newx(map.vertexes[found].x) != px ||
                newy(map.vertexes[found].y) != py)
                abort();
        }
        for (int i = 0; i < 640 * 400; i++)
            if (page[i] == VERTEXCOLOR && findvertex(i % 640, i / 640) < 0 &&
                findthing(i % 640, i / 640) < 0)
                abort();
    }
    close_game_wad();
    return 0;
}
