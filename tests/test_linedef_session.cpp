// The whole road on Freedoom's E1M1 through the editing loop: a click on a
// vertex opens its linedef, the right side's upper texture and its sector's
// ceiling height and floor flat are changed, W saves, and the level opened
// again holds every change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/scancodes.h"
#include "platform/headless.h"
#include "resources/catalog.h"
#include "support/fixture.h"
#include "support/openlevel.h"
#include "support/session.h"
#include "wad/wad.h"

namespace {

template <typename T> std::vector<unsigned char> records(const T *data, int32_t count)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(data);
    return std::vector<unsigned char>(p, p + count * sizeof(T));
}

TEST(LinedefSession, ChangesMadeThroughTheDialogsSurviveSavingAndReloading)
{
    std::string wad = freedoom_path();
    if (wad.empty())
        GTEST_SKIP() << "Freedoom's IWAD is not installed";
    ScratchDir scratch(false);
    hl_reset();

    int linedef = -1, sector = -1, side = -1;
    int16_t wantceil = 0;
    std::string wantfloor, wantabove, oldfloor, oldabove;
    bool flatshown = false;
    std::vector<unsigned char> lines, sides, sectors;
    int16_t savedchanged = -1;
    run_stages({
        [&] {
            int x = 0, y = 0;
            linedef = clickable_linedef(x, y);
            ASSERT_NE(linedef, -1);
            side = map.linedefs[linedef].right;
            sector = map.sidedefs[side].sector;
            wantceil = static_cast<int16_t>(std::max(map.sectors[sector].ceilh - 1, -264));
            hl_click(x, y);
            hl_click(98, 59);  // "Edit R Side"
            hl_click(50, 44);  // "Edit Sector"
            hl_click(204, 9);  // ceiling "-"
            hl_click(104, 21); // the floor flat: the list opens at (0, 68)
        },
        [&] {
            // The flat under the cursor shows beside the list.
            std::vector<int> colours;
            for (int y = 68; y < 132; y++)
                for (int x = 161; x < 225; x++)
                    colours.push_back(hl_pixel(x, y));
            flatshown = std::count(colours.begin(), colours.end(), colours[0]) < 4096;
            const sector_struct &s = map.sectors[sector];
            int cur = std::max(flooridx(s.floort), 0);
            wantfloor = std::string(ftextures[cur + 1], 8);
            oldfloor = std::string(s.floort, 8);
            int upper = wallidx(map.sidedefs[side].above);
            wantabove = std::string(wtextures[upper + 1].name, 8);
            oldabove = std::string(map.sidedefs[side].above, 8);
            hl_click(79, 129); // one line down
            hl_click(120, 78); // OK
            hl_rightclick(250, 150);
            hl_click(146, 8);  // upper "?": the list opens at (0, 53)
            hl_click(79, 114); // one line down
            hl_click(120, 63); // OK
            close_dialogs_and_save(2);
        },
        [&] {
            savedchanged = wadchanged;
            lines = records(map.linedefs, map.numlinedefs);
            sides = records(map.sidedefs, map.numsidedefs);
            sectors = records(map.sectors, map.numsectors);
            hl_press_key(KEY_ESC);
        },
    });
    runkaz(wad.c_str(), "E1M1");
    ASSERT_FALSE(sectors.empty());
    EXPECT_TRUE(flatshown);
    EXPECT_EQ(savedchanged, 0);

    EXPECT_NE(wantfloor, oldfloor);
    EXPECT_NE(wantabove, oldabove);
    EXPECT_FALSE(read_file("KAZ_E1M1.WAD").empty());
    ASSERT_EQ(open_level(wad, "E1M1"), 1);
    EXPECT_EQ(map.sectors[sector].ceilh, wantceil);
    EXPECT_EQ(std::string(map.sectors[sector].floort, 8), wantfloor);
    EXPECT_EQ(std::string(map.sidedefs[side].above, 8), wantabove);
    EXPECT_TRUE(records(map.linedefs, map.numlinedefs) == lines);
    EXPECT_TRUE(records(map.sidedefs, map.numsidedefs) == sides);
    EXPECT_TRUE(records(map.sectors, map.numsectors) == sectors);
    close_level();
}

} // namespace
