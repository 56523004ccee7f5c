// The level editing loop's mouse: which editor a left click opens, which
// marks the right button drags, and both buttons in one pass.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/editor.h"
#include "editor/mapview.h"
#include "editor/scancodes.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/objects.h"
#include "support/editlevel.h"
#include "support/fixture.h"
#include "support/openlevel.h"
#include "wad/wad.h"

namespace {

using namespace ed;

class Loop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(set_up_edit_level()); }
    void TearDown() override { hl_on_idle(nullptr); }

    // Runs the level with the stages; the first one sees the first frame and
    // keeps it in `first`.  Leaving is the stages' business.
    void session(std::vector<std::function<void()>> stages)
    {
        stages[0] = [this, start = stages[0]] {
            first = page_copy();
            start();
        };
        run_stages(stages);
        runkaz("game.wad", "E1M1");
    }
    ScratchDir dir;
    std::vector<unsigned char> first;
};

// Leaving a changed level: "  No  " in the dialog that Esc opened.
void answer_no()
{
    hl_click(136 + 25, 99 + 5);
}

// The thing dialog covers the window's top 48 rows.
bool thing_dialog_open()
{
    return hl_pixel(0, 0) == 82 && hl_pixel(319, 47) == 98;
}

TEST_F(Loop, ThingOnAVertexOpensOnlyTheThingEditor)
{
    session({
        [] { hl_click(V5X, V5Y); },
        [] {
            EXPECT_TRUE(thing_dialog_open());
            EXPECT_EQ(hl_pixel(275, V5Y), 3); // its linedef is not being edited
            hl_rightclick(V5X, V5Y);
        },
        [this] {
            EXPECT_EQ(page_copy(), first); // no other dialog came up
            EXPECT_EQ(wadchanged, 0);
            hl_press_key(KEY_ESC);
        },
    });
}

// While the linedef editor is open its line shows in colour 114.
TEST_F(Loop, VertexOpensTheLinedefStartingThere)
{
    struct Case {
        const char *what;
        int x, y, alt;
        int open; // linedef that opens, -1 none
    };
    const Case cases[] = {
        {"first linedef", V2X, V2Y, 0, 0},
        {"Alt: the second", V2X, V2Y, 1, 1},
        {"Alt where only one starts", V3X, V3Y, 1, -1},
        {"a linedef only ends here", V4X, V4Y, 0, -1},
        {"a line pixel is no vertex", 150, V2Y, 0, -1},
        {"background", 20, 20, 0, -1},
    };
    const int probe[2][2] = {{150, V2Y}, {V2X, 120}}; // a pixel of linedef 0 and of 1
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        hl_reset();
        std::vector<std::function<void()>> stages = {[&] {
            if (c.alt)
                hl_hold(KEY_ALT);
            hl_click(c.x, c.y);
            if (c.alt)
                hl_release(KEY_ALT);
        }};
        if (c.open != -1)
            stages.push_back([&] {
                EXPECT_EQ(hl_pixel(0, 0), 82); // the linedef dialog's panel
                for (int l = 0; l < 2; l++)
                    EXPECT_EQ(hl_pixel(probe[l][0], probe[l][1]), l == c.open ? 114 : 3);
                hl_rightclick(c.x, c.y);
            });
        stages.push_back([&] {
            EXPECT_EQ(page_copy(), first); // line and end points drawn back
            hl_press_key(KEY_ESC);
        });
        session(stages);
        EXPECT_EQ(fg_getmode(), 3);
    }
}

// The thing editor runs on the left button; when it closes, the right button
// of the same reading starts a drag of the same thing.
TEST_F(Loop, BothButtonsInOnePassLeftFirst)
{
    auto stages = std::vector<std::function<void()>>{
        [] {
            hl_queue(step(T2X, T2Y, 3));
            hl_buttons(0);
        },
        [] {
            EXPECT_TRUE(thing_dialog_open());
            hl_rightclick(T2X, T2Y);
        },
        [] {
            EXPECT_FALSE(thing_dialog_open());
            EXPECT_EQ(hl_pixel(T2X, T2Y), 200); // the mark flickering in place
            hl_queue(step(60, 130, 0));
        },
        [] {
            EXPECT_EQ(map.things[T2].x, 60);
            EXPECT_EQ(map.things[T2].y, 399 - 130);
            EXPECT_EQ(hl_pixel(60, 130), 200);
            EXPECT_EQ(wadchanged, 1);
            hl_press_key(KEY_ESC);
        },
        answer_no,
    };
    session(stages);
}

// The right button drags only marks of colour 177, 200 and 231.
TEST_F(Loop, RightButtonDragsOnlyTheDraggableColours)
{
    struct Case {
        const char *what;
        int x, y, to_x, to_y;
        int thing; // the thing that moves, -1 none
        int changed;
    };
    const Case cases[] = {
        {"177 on a vertex", V5X, V5Y, 260, 120, T0, 1},
        {"200", T2X, T2Y, 30, 180, T2, 1},
        {"231", T3X, T3Y, 290, 60, T3, 1},
        {"200 back to its own pixel", T2X, T2Y, T2X, T2Y, T2, 0},
        {"197: type not in the table", T1X, T1Y, 20, 20, -1, 0},
        {"a vertex", V2X, V2Y, 20, 20, -1, 0},
        {"a line", 150, V2Y, 20, 20, -1, 0},
        {"background", 30, 30, 20, 20, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        hl_reset();
        std::vector<thing_struct> before;
        std::vector<std::function<void()>> stages = {
            [&] {
                before.assign(map.things, map.things + map.numthings);
                hl_drag(c.x, c.y, c.to_x, c.to_y, 2);
            },
            [&] {
                for (int t = 0; t < map.numthings; t++) {
                    bool moves = t == c.thing;
                    EXPECT_EQ(map.things[t].x, moves ? c.to_x : before[t].x) << t;
                    EXPECT_EQ(map.things[t].y, moves ? 399 - c.to_y : before[t].y) << t;
                    EXPECT_EQ(map.things[t].type, before[t].type) << t;
                }
                EXPECT_EQ(wadchanged, c.changed);
                if (c.thing == -1 || !c.changed) {
                    EXPECT_EQ(page_copy(), first);
                } else {
                    EXPECT_EQ(hl_pixel(c.to_x, c.to_y), objcolor(map.things[c.thing].type));
                    EXPECT_EQ(hl_pixel(c.x, c.y), 0); // even where a vertex was
                }
                hl_press_key(KEY_ESC);
            },
        };
        if (c.changed)
            stages.push_back(answer_no);
        session(stages);
        EXPECT_EQ(fg_getmode(), 3);
    }
}

} // namespace
