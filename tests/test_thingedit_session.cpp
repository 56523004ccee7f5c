// The thing dialog inside the editing loop on Freedoom's E1M1: a click on a
// monster's mark opens it, "?" lists the 96 names, a letter jumps, OK picks,
// " + " turns; W saves, and the level opened again holds the new type and
// angle.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "editor/editor.h"
#include "editor/mapview.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/objects.h"
#include "support/fixture.h"
#include "support/openlevel.h"
#include "wad/wad.h"

namespace {

// A monster (colour 177 in the shipped table) whose mark shows in the
// visible window below the dialog and which a click there finds; -1 when
// none.
int visiblething(int &px, int &py)
{
    for (int i = 0; i < map.numthings; i++) {
        const thing_struct &t = map.things[i];
        px = newx(t.x);
        py = newy(t.y);
        if (px < topx || px > topx + 319 || py < topy + 100 || py > topy + 199)
            continue;
        if (objcolor(t.type) == 177 && hl_pixel(px, py) == 177 && findthing(px, py) == i)
            return i;
    }
    return -1;
}

TEST(ThingSession, PickedTypeAndAngleAreSavedAndReload)
{
    if (freedoom_path().empty())
        GTEST_SKIP() << "Freedoom is not installed";
    ScratchDir dir;
    ASSERT_TRUE(loadobjects());
    hl_reset();

    int index = -1, px = 0, py = 0, pick = -1;
    thing_struct was{};
    run_stages({
        [&] {
            index = visiblething(px, py);
            ASSERT_NE(index, -1);
            was = map.things[index];
            hl_click(px, py);
        },
        [&] {
            EXPECT_EQ(hl_pixel(topx, topy), 82) << "the dialog's panel";
            hl_click(topx + 279, topy + 7);
        },
        [&] {
            // Entry 0 of the list is the table's first name, not the thing's.
            int from = object_idx(was.type);
            char letter =
                (char)toupper((unsigned char)object_list[(from + 5) % NUMOBJECTS].name[0]);
            pick = from;
            for (int k = 1; k < NUMOBJECTS && pick == from; k++)
                if (toupper((unsigned char)object_list[(from + k) % NUMOBJECTS].name[0]) == letter)
                    pick = (from + k) % NUMOBJECTS;
            hl_type(std::string(1, (char)tolower(letter)).c_str());
            hl_buttons(0);
            hl_click(topx + 253, topy + 59); // OK
        },
        [&] {
            hl_click(topx + 279, topy + 19); // " + "
            hl_rightclick(topx + 160, topy + 100);
        },
        [&] {
            EXPECT_EQ(map.things[index].type, object_list[pick].type);
            EXPECT_EQ(hl_pixel(px, py), objcolor(object_list[pick].type));
            EXPECT_EQ(wadchanged, 1);
            hl_press_key(17);
        },
        [&] {
            EXPECT_EQ(wadchanged, 0);
            hl_press_key(1);
        },
    });
    runkaz(freedoom_path().c_str(), "E1M1");
    ASSERT_NE(pick, -1);
    ASSERT_TRUE(std::filesystem::exists("KAZ_E1M1.WAD"));

    thing_struct now{};
    run_stages({[&] {
        now = map.things[index];
        hl_press_key(1);
    }});
    runkaz(freedoom_path().c_str(), "E1M1");
    EXPECT_EQ(now.type, object_list[pick].type);
    EXPECT_EQ(now.angle, was.angle + 45 > 315 ? 0 : was.angle + 45);
    EXPECT_EQ(now.x, was.x);
    EXPECT_EQ(now.flags, was.flags & 0xFF1F);
}

} // namespace
