// The map view: scale and origin, conversions, the drawn page, hit tests and
// dragging a thing, on levels set up in memory.
#include <gtest/gtest.h>

#include <vector>

#include "editor/editor.h"
#include "editor/mapview.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/objects.h"
#include "support/fixture.h"
#include "support/screen.h"
#include "wad/wad.h"

namespace {

// The level under test lives in these vectors; map points into them.
struct Level {
    std::vector<vertex_struct> vertexes;
    std::vector<linedef_struct> linedefs;
    std::vector<thing_struct> things;
};

void show(Level &l)
{
    map = map_struct{};
    map.numvertexes = l.vertexes.size();
    map.vertexes = l.vertexes.data();
    map.numlinedefs = l.linedefs.size();
    map.linedefs = l.linedefs.data();
    map.numthings = l.things.size();
    map.things = l.things.data();
    graphics();
    fg_mouselim(0, 639, 0, 399);
    drawmap();
}

linedef_struct line(int start, int end)
{
    return {static_cast<int16_t>(start), static_cast<int16_t>(end), 0, 0, 0, 0, -1};
}

thing_struct thing(int x, int y, int type)
{
    return {static_cast<int16_t>(x), static_cast<int16_t>(y), 0, static_cast<int16_t>(type), 7};
}

// The thing types' colours come from the table every run loads first.
class MapView : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadobjects()); }
    ScratchDir dir;
};

TEST_F(MapView, ScaleAndOrigin)
{
    struct Case {
        const char *what;
        std::vector<vertex_struct> vertexes;
        int orgx, orgy;
        float scale;
    };
    const Case cases[] = {
        {"the worked example", {{-300, -600}, {500, -100}}, -300, -600, 399.0f / 500.0f},
        {"smallest x positive: margin, not 500",
         {{500, 100}, {900, 300}},
         -500,
         -100,
         639.0f / 1400.0f},
        {"no vertexes: scale 1", {}, -9999, -9999, 1.0f},
        {"one vertical line at x <= 0", {{-50, -100}, {-50, 300}}, -50, -100, 399.0f / 400.0f},
        {"wider than 32767 units", {{-30000, 0}, {30000, 10}}, -30000, 0, 639.0f / 60000.0f},
        {"a single point at the origin", {{0, 0}}, 0, 0, 1.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Level l{c.vertexes, {}, {}};
        show(l);
        EXPECT_EQ(map.orgx, c.orgx);
        EXPECT_EQ(map.orgy, c.orgy);
        EXPECT_FLOAT_EQ(map.scalex, c.scale);
        EXPECT_EQ(map.scalex, map.scaley);
        EXPECT_EQ(newx(map.orgx), 0);
        EXPECT_EQ(newy(map.orgy), 399);
        for (const vertex_struct &v : c.vertexes) {
            EXPECT_GE(newx(v.x), 0);
            EXPECT_LE(newx(v.x), 639);
            EXPECT_GE(newy(v.y), 0);
            EXPECT_LE(newy(v.y), 399);
        }
    }
}

TEST_F(MapView, ConversionsTruncateTowardZero)
{
    map = map_struct{};
    map.orgx = map.orgy = -701;
    map.scalex = map.scaley = 2.5f;
    EXPECT_EQ(wadx(1), -700);   // -700.6
    EXPECT_EQ(wady(398), -700); // -700.6
    EXPECT_EQ(wadx(0), -701);
    map.orgx = map.orgy = 0;
    map.scalex = map.scaley = 0.5f;
    EXPECT_EQ(newx(-3), -1);  // -1.5
    EXPECT_EQ(newx(3), 1);    // 1.5
    EXPECT_EQ(newy(-3), 400); // 400.5
    EXPECT_EQ(newy(3), 397);  // 397.5
    map.scalex = map.scaley = 0.798f;
    EXPECT_EQ(newx(800), 638); // 638.4
    EXPECT_EQ(wadx(639), 800); // 800.75
}

// A right triangle: (0,0) (100,0) (100,100); scale 3.99, so (0,0) is page
// (0,399) and (100,100) is (399,0).
Level triangle()
{
    return {{{0, 0}, {100, 0}, {100, 100}, {50, 50}},
            {line(0, 1), line(1, 2), line(2, 99), line(-1, 0), line(2, 0)},
            {thing(30, 0, 3004), thing(100, 100, 9999), thing(30000, -30000, 2015)}};
}

TEST_F(MapView, DrawsLinesVertexesAndThingsInTheirColours)
{
    Level l = triangle();
    show(l);
    EXPECT_FLOAT_EQ(map.scalex, 3.99f);
    EXPECT_EQ(hl_pixel(200, 399), 3); // line 0-1
    EXPECT_EQ(hl_pixel(399, 200), 3); // line 1-2
    EXPECT_EQ(hl_pixel(200, 199), 3); // line 2-0, the diagonal
    EXPECT_EQ(hl_pixel(0, 399), 114);
    EXPECT_EQ(hl_pixel(399, 399), 114);
    EXPECT_EQ(hl_pixel(newx(30), newy(0)), 177); // a thing covers the line
    EXPECT_EQ(hl_pixel(399, 0), 197);            // an unknown type covers a vertex
    EXPECT_EQ(hl_pixel(newx(50), newy(50)), 0);  // unused vertex: not drawn
    EXPECT_EQ(hl_pixel(500, 100), 0);
    int lines = 0;
    for (int i = 0; i < 640 * 400; i++)
        lines += hl_page()[i] == 3;
    EXPECT_GT(lines, 1000);
    EXPECT_LT(lines, 1400); // the bad linedefs drew nothing
}

TEST_F(MapView, HitTestsNeedTheExactPixelAndTakeTheLowestIndex)
{
    Level l{{{0, 0}, {100, 100}, {0, 0}},
            {line(0, 1)},
            {thing(50, 50, 3004), thing(50, 50, 2015), thing(10, 10, 1)}};
    show(l);
    int px = newx(50), py = newy(50);
    EXPECT_EQ(findthing(px, py), 0);
    EXPECT_EQ(hl_pixel(px, py), 200); // the later thing's mark shows
    EXPECT_EQ(findthing(px + 1, py), -1);
    EXPECT_EQ(findthing(px, py - 1), -1);
    EXPECT_EQ(findthing(newx(10), newy(10)), 2);
    EXPECT_EQ(findvertex(0, 399), 0);
    EXPECT_EQ(findvertex(399, 0), 1);
    EXPECT_EQ(findvertex(1, 399), -1);
}

// The drag ends where the mouse was let go; every page pixel but the old and
// the new mark is as it was.
TEST_F(MapView, DragMovesTheRecordAndLeavesBackgroundBehind)
{
    Level l = triangle();
    show(l);
    int ox = newx(30), oy = newy(0);
    std::vector<unsigned char> before(hl_page(), hl_page() + 640 * 400);
    hl_queue(step(ox, oy, 2));
    hl_queue(step(200, 399, 2, 3)); // across the line
    hl_queue(step(150, 250, 2));
    hl_queue(step(120, 300, 0));
    fg_mousevis(0);
    wadchanged = 0;
    movething(0);
    EXPECT_EQ(hl_pending(), 0);
    EXPECT_EQ(l.things[0].x, wadx(120));
    EXPECT_EQ(l.things[0].y, wady(300));
    EXPECT_EQ(l.things[0].type, 3004);
    EXPECT_EQ(wadchanged, 1);
    int nx = newx(l.things[0].x), ny = newy(l.things[0].y);
    EXPECT_EQ(hl_pixel(nx, ny), 177);
    EXPECT_EQ(hl_pixel(ox, oy), 0);
    for (int y = 0; y < 400; y++) {
        for (int x = 0; x < 640; x++) {
            if (!(x == ox && y == oy) && !(x == nx && y == ny)) {
                ASSERT_EQ(hl_pixel(x, y), before[y * 640 + x]) << x << "," << y;
            }
        }
    }
}

// Let go on its own pixel, a thing takes that pixel's map position: the same
// as before only when it already stood there.
TEST_F(MapView, DragReleasedOnItsOwnPixel)
{
    struct Case {
        int x, y;
        int newx, newy, changed;
    };
    const Case cases[] = {{0, 0, 0, 0, 0}, {30, 0, 29, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        Level l{{{0, 0}, {100, 100}}, {}, {thing(c.x, c.y, 3004)}};
        show(l);
        hl_queue(step(newx(c.x), newy(c.y), 0));
        wadchanged = 0;
        movething(0);
        EXPECT_EQ(l.things[0].x, c.newx);
        EXPECT_EQ(l.things[0].y, c.newy);
        EXPECT_EQ(wadchanged, c.changed);
        EXPECT_EQ(hl_pixel(newx(c.newx), newy(c.newy)), 177);
    }
}

// While the mouse is read the mark shows at the last position; the pixel it
// left is background.
TEST_F(MapView, MarkFlickersAfterTheMouse)
{
    Level l = triangle();
    show(l);
    int ox = newx(30), oy = newy(0);
    std::vector<int> seen;
    hl_queue(step(50, 60, 2));
    hl_on_idle([&] {
        if (!seen.empty())
            return;
        seen.push_back(hl_pixel(50, 60));
        seen.push_back(hl_pixel(ox, oy));
        hl_queue(step(70, 80, 0));
    });
    movething(0);
    hl_on_idle(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 177);
    EXPECT_EQ(seen[1], 0);
    EXPECT_EQ(hl_pixel(50, 60), 0);
}

} // namespace
