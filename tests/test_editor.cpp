// The level editing loop from the level screen: opening Freedoom's E1M1,
// what the first frame shows, panning at the window's edges, and leaving.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/mapview.h"
#include "editor/scancodes.h"
#include "menu/levelscreen.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/objects.h"
#include "support/editlevel.h"
#include "support/fixture.h"
#include "support/openlevel.h"
#include "support/wadimage.h"
#include "wad/wad.h"

namespace {

// PLAYPAL's first palette straight from the file, as the DAC must hold it.
std::vector<unsigned char> playpal(const std::string &path)
{
    // The whole IWAD is parsed and PLAYPAL is looked up by name; the check_first_frame comparison
    // uses only 768 bytes, 256 colours of 3 components.
    WadImage wad(read_file(path));
    std::vector<unsigned char> pal = wad.lump(wad.find("PLAYPAL"));
    // Only the first palette is kept, so the size assertion and the DAC comparison both see
    // exactly 768 bytes.
    if (pal.size() > 768)
        pal.resize(768);
    return pal;
}

// Pixels worked out by hand from E1M1's records: vertexes x -400..3248,
// y -864..2336, so orgx -400, orgy -864 and the scale 399 / 3200.
struct Mark {
    int index, x, y;
};
// The marks are spread through the vertex list, so a wrong origin or scale moves at least one of
// them off its expected pixel.
const Mark e1m1_vertexes[] = {
    {0, 383, 215},   {89, 129, 139}, {177, 313, 219}, {262, 322, 151},
    {346, 183, 209}, {438, 113, 11}, {523, 161, 291}, {609, 283, 317},
};
const Mark e1m1_things[] = {
    {0, 263, 155}, {9, 133, 111}, {18, 265, 219}, {27, 213, 119}, {36, 385, 151}, {45, 277, 135},
};

void check_first_frame(const std::vector<unsigned char> &pal)
{
    EXPECT_EQ(fg_getmode(), 20);
    for (int i = 0; i < 256; i++) {
        unsigned char rgb[3];
        hl_dac(i, rgb);
        for (int c = 0; c < 3; c++)
            ASSERT_EQ(rgb[c], pal[i * 3 + c] >> 2) << "DAC " << i;
    }
    EXPECT_EQ(map.orgx, -400);
    EXPECT_EQ(map.orgy, -864);
    // The y extent, 2336 + 864 = 3200, fits into 399 rows; the x extent of 3648 at the same scale
    // spans about 455 columns, which fits inside the 640-column page.
    EXPECT_FLOAT_EQ(map.scalex, 399.0f / 3200.0f);
    for (const Mark &m : e1m1_vertexes) {
        EXPECT_EQ(newx(map.vertexes[m.index].x), m.x);
        EXPECT_EQ(newy(map.vertexes[m.index].y), m.y);
        // Each checked vertex's pixel must hold colour 114, the colour vertexes are drawn in.
        EXPECT_EQ(hl_pixel(m.x, m.y), 114) << "vertex " << m.index;
    }
    for (const Mark &m : e1m1_things)
        EXPECT_EQ(hl_pixel(m.x, m.y), objcolor(map.things[m.index].type)) << "thing " << m.index;
    // Every linedef was drawn: both of its end points show something.
    for (int i = 0; i < map.numlinedefs; i++) {
        const linedef_struct &l = map.linedefs[i];
        const vertex_struct &a = map.vertexes[l.start], &b = map.vertexes[l.end];
        ASSERT_NE(hl_pixel(newx(a.x), newy(a.y)), 0) << "linedef " << i;
        ASSERT_NE(hl_pixel(newx(b.x), newy(b.y)), 0) << "linedef " << i;
    }
    int x, y;
    hl_pointer(&x, &y);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 50);
    hl_panpos(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    int minx, maxx, miny, maxy;
    hl_mouselimits(&minx, &maxx, &miny, &maxy);
    // The mouse limits span 320 by 200, the visible window, rather than the whole 640 by 400 page.
    EXPECT_EQ(maxx - minx, 319);
    EXPECT_EQ(maxy - miny, 199);
    EXPECT_TRUE(hl_cursor_visible());
    EXPECT_TRUE(hl_kbhandler());
    EXPECT_EQ(wadchanged, 0);
    EXPECT_EQ(topx, 0);
    EXPECT_EQ(topy, 0);
}

TEST(Editor, EnterOnE1M1ShowsTheWholeMapAndEscReturnsToTheSameLevelScreen)
{
    if (freedoom_path().empty())
        GTEST_SKIP() << "Freedoom is not installed";
    ScratchDir dir;
    std::string wad = freedoom_path();
    // kaz.inf holds the IWAD's path as raw bytes, with no terminator written after it.
    write_file("kaz.inf", std::vector<unsigned char>(wad.begin(), wad.end()));
    hl_reset();
    std::vector<unsigned char> pal = playpal(freedoom_path());
    ASSERT_EQ(pal.size(), 768u);
    std::vector<unsigned char> levelscreen;
    run_stages({
        [&] {
            // The level screen's 4000 text bytes are kept so that the screen shown after Esc can
            // be compared byte for byte.
            levelscreen.assign(hl_text(), hl_text() + 4000);
            hl_type("\r");
        },
        [&] {
            check_first_frame(pal);
            hl_press_key(KEY_ESC);
        },
        [&] {
            EXPECT_EQ(fg_getmode(), 3);
            EXPECT_FALSE(hl_kbhandler());
            EXPECT_EQ(std::vector<unsigned char>(hl_text(), hl_text() + 4000), levelscreen);
            // After leaving, the WAD handle and the vertex array are null, so the level's storage
            // does not outlive the editor.
            EXPECT_EQ(wadfile, nullptr);
            EXPECT_EQ(map.vertexes, nullptr);
            // Esc on the level screen ends kazmain, which must return 0.
            hl_type("\x1b");
        },
    });
    EXPECT_EQ(kazmain(), 0);
    // Clearing the idle hook keeps these stages from running in later tests.
    hl_on_idle(nullptr);
}

// Each row moves the pointer and gives where the window stands afterwards.
TEST(Editor, PansTwentyPixelsAtEachEdgeWithinThePage)
{
    ScratchDir dir;
    ASSERT_TRUE(set_up_edit_level());
    struct Row {
        int x, y, topx, topy;
    };
    std::vector<Row> rows = {
        {0, 100, 0, 0}, // left edge at the page's left: nothing
        {100, 0, 0, 0}, // top edge at the page's top: nothing
        {319, 100, 20, 0},
    };
    for (int t = 20; t < 320; t += 20)
        rows.push_back({t + 319, 100, t + 20, 0});
    // The pan stops at 320, where the window's right column meets the page's last column, 639.
    rows.push_back({639, 100, 320, 0}); // the right limit
    for (int t = 0; t < 200; t += 20)
        rows.push_back({400, t + 199, 320, t + 20});
    rows.push_back({400, 399, 320, 200}); // the bottom limit
    rows.push_back({639, 399, 320, 200}); // both limits at once
    // With the window at (320,200), x 320 is its left column, so it pans left to 300; y 300 lies
    // inside and leaves topy at 200.
    rows.push_back({320, 300, 300, 200});
    rows.push_back({400, 200, 300, 180});
    std::vector<std::function<void()>> stages;
    // Stage i checks the result of row i - 1 and then makes row i's move, so there is one stage
    // more than rows; the last one only checks and presses Esc.
    for (size_t i = 0; i <= rows.size(); i++)
        stages.push_back([&, i] {
            if (i > 0) {
                const Row &r = rows[i - 1];
                SCOPED_TRACE(i - 1);
                int px, py, minx, maxx, miny, maxy;
                hl_panpos(&px, &py);
                hl_mouselimits(&minx, &maxx, &miny, &maxy);
                EXPECT_EQ(topx, r.topx);
                EXPECT_EQ(topy, r.topy);
                // The hardware pan position and the mouse limits must follow topx and topy at
                // every step.
                EXPECT_EQ(px, r.topx);
                EXPECT_EQ(py, r.topy);
                EXPECT_EQ(minx, r.topx);
                EXPECT_EQ(maxx, r.topx + 319);
                EXPECT_EQ(miny, r.topy);
                EXPECT_EQ(maxy, r.topy + 199);
            }
            if (i < rows.size())
                hl_move(rows[i].x, rows[i].y);
            else
                hl_press_key(KEY_ESC);
        });
    run_stages(stages);
    runkaz("game.wad", "E1M1");
    hl_on_idle(nullptr);
    EXPECT_EQ(fg_getmode(), 3);
}

TEST(Editor, LevelMissingFromTheWadReturnsWithoutAModeChange)
{
    ScratchDir dir;
    ASSERT_TRUE(loadobjects());
    ASSERT_TRUE(tiny_wad("E1M1").write("game.wad"));
    hl_reset();
    // A level that the WAD lacks, and a WAD that does not exist, both return without changing the
    // mode or polling any input.
    runkaz("game.wad", "E2M2");
    runkaz("missing.wad", "E1M1");
    EXPECT_EQ(fg_getmode(), 3);
    EXPECT_EQ(wadfile, nullptr);
    EXPECT_EQ(hl_polls(), 0);
}

} // namespace
