// Buttons: sizes from the label, the raised and pushed pictures, and how each
// kind answers the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "editor/button.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "support/screen.h"

namespace {

TEST(ButtonSize, DerivedFromTheLabel)
{
    graphics();
    CmdButton yes(100, 50, "  Yes ");
    yes.draw();
    // Six 8-pixel characters plus 2 give 50; the text is centred at 100 + (50 - 48) / 2 = 101, and
    // texty is the bottom row, y + 9.
    EXPECT_EQ(yes.w, 50);
    EXPECT_EQ(yes.h, 10);
    EXPECT_EQ(yes.textx, 101);
    EXPECT_EQ(yes.texty, 59);
    EXPECT_EQ(yes.pushed(), 0);

    CmdButton query(100, 80, " ? ");
    // The -1 leaves the height as the label gives it.
    query.setsize(14, -1);
    query.draw();
    EXPECT_EQ(query.w, 14);
    EXPECT_EQ(query.h, 10);
    EXPECT_EQ(query.textx, 95); // the 24-pixel label sticks out both sides
    EXPECT_EQ(query.texty, 89);
}

TEST(ButtonSize, KeepsItsOwnCopyOfTheLabel)
{
    graphics();
    char text[] = "Cancel";
    CmdButton b(0, 0, text);
    // Changing the caller's buffer after construction must not reach the button's label.
    text[0] = 'X';
    EXPECT_STREQ(b.label, "Cancel");
    EXPECT_EQ(b.len, 6);
}

TEST(ButtonPicture, RaisedAndPushed)
{
    graphics();
    CmdButton b(100, 50, "  Yes ");
    b.draw();
    // The expected colours: 89 inside, 82 along the top and left edges, 98 along the bottom and
    // right edges, and 0 one pixel past the right edge.
    EXPECT_EQ(hl_pixel(101, 51), 89);
    EXPECT_EQ(hl_pixel(100, 50), 82);
    EXPECT_EQ(hl_pixel(150, 50), 82);
    EXPECT_EQ(hl_pixel(100, 60), 82);
    EXPECT_EQ(hl_pixel(150, 60), 98);
    EXPECT_EQ(hl_pixel(150, 55), 98);
    EXPECT_EQ(hl_pixel(120, 60), 98);
    EXPECT_EQ(hl_pixel(151, 55), 0);
    // The raised picture is kept so the pushed picture can be checked against it pixel by pixel.
    std::vector<unsigned char> raised(hl_page(), hl_page() + 640 * 400);
    int black = 0;
    // The 0 pixels inside the face are the label's text; more than 20 of them shows that the text
    // was drawn.
    for (int y = 51; y < 60; y++)
        for (int x = 101; x < 150; x++)
            black += raised[y * 640 + x] == 0;
    EXPECT_GT(black, 20);

    b.push();
    EXPECT_EQ(b.pushed(), 1);
    // Pushing swaps the edges: 98 along the top and left, 89 along the bottom and right.
    EXPECT_EQ(hl_pixel(100, 50), 98);
    EXPECT_EQ(hl_pixel(150, 50), 98);
    EXPECT_EQ(hl_pixel(100, 60), 98);
    EXPECT_EQ(hl_pixel(150, 60), 89);
    EXPECT_EQ(hl_pixel(150, 55), 89);
    int moved = 0;
    // Every text pixel must reappear one right and one down, and the counts must match, so the
    // label shifts without losing any pixels.
    for (int y = 51; y < 60; y++)
        for (int x = 101; x < 150; x++)
            if (raised[y * 640 + x] == 0) {
                ASSERT_EQ(hl_pixel(x + 1, y + 1), 0) << x << "," << y;
                moved++;
            }
    EXPECT_EQ(moved, black);
    // The redraw leaves the mouse cursor shown.
    EXPECT_TRUE(hl_cursor_visible());
}

// One mousecheck call: pointer and buttons in, then the expected return value and the pushed()
// state afterwards.
struct Poll {
    int x, y, buttons;
    int result, state;
};

// "  Yes " at (100, 50) covers (100..150, 50..60), edges included.
void run_cmd(const std::vector<Poll> &polls)
{
    graphics();
    CmdButton b(100, 50, "  Yes ");
    b.draw();
    for (size_t i = 0; i < polls.size(); i++) {
        const Poll &p = polls[i];
        EXPECT_EQ(b.mousecheck(p.x, p.y, p.buttons), p.result) << "poll " << i;
        EXPECT_EQ(b.pushed(), p.state) << "poll " << i;
    }
}

TEST(CmdButton, Clicks)
{
    struct Case {
        const char *what;
        std::vector<Poll> polls;
    };
    // A CmdButton returns 1 only on the poll where the left button goes up over it while it is
    // pushed. Moving off while held unpushes it and moving back pushes it again; button value 2
    // alone neither presses nor releases it.
    const Case cases[] = {
        {"press and release over it", {{110, 55, 1, 0, 1}, {110, 55, 1, 0, 1}, {110, 55, 0, 1, 0}}},
        {"press over, move out, release",
         {{110, 55, 1, 0, 1}, {200, 55, 1, 0, 0}, {200, 55, 0, 0, 0}, {110, 55, 0, 0, 0}}},
        {"press outside, move on, release",
         {{200, 55, 1, 0, 0}, {110, 55, 1, 0, 1}, {110, 55, 0, 1, 0}}},
        {"right button keeps it pushed",
         {{110, 55, 1, 0, 1}, {110, 55, 2, 0, 1}, {110, 55, 3, 0, 1}, {110, 55, 0, 1, 0}}},
        {"right click alone is nothing", {{110, 55, 2, 0, 0}, {110, 55, 0, 0, 0}}},
        {"bottom-right edge is over it", {{150, 60, 1, 0, 1}, {150, 60, 0, 1, 0}}},
        {"top-left edge is over it", {{100, 50, 1, 0, 1}, {100, 50, 0, 1, 0}}},
        {"one past the edges is not",
         {{151, 55, 1, 0, 0}, {110, 61, 1, 0, 0}, {99, 55, 1, 0, 0}, {110, 49, 1, 0, 0}}},
        {"a completed click reports once",
         {{110, 55, 1, 0, 1}, {110, 55, 0, 1, 0}, {110, 55, 0, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        run_cmd(c.polls);
    }
}

TEST(PushButton, RepeatsWhileHeld)
{
    struct Case {
        const char *what;
        std::vector<Poll> polls;
    };
    // A PushButton returns 1 on every poll the left button is held over it, and 0 on the release.
    std::vector<Poll> ten(10, {110, 55, 1, 1, 1});
    ten.push_back({110, 55, 0, 0, 0});
    const Case cases[] = {
        {"ten polls held, ten presses", ten},
        {"right button leaves it as it is",
         {{110, 55, 1, 1, 1}, {110, 55, 2, 0, 1}, {110, 55, 0, 0, 0}, {110, 55, 2, 0, 0}}},
        {"moving off releases it", {{110, 55, 1, 1, 1}, {151, 55, 1, 0, 0}, {150, 60, 1, 1, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        graphics();
        PushButton b(100, 50, "  Yes ");
        b.draw();
        for (size_t i = 0; i < c.polls.size(); i++) {
            const Poll &p = c.polls[i];
            EXPECT_EQ(b.mousecheck(p.x, p.y, p.buttons), p.result) << "poll " << i;
            EXPECT_EQ(b.pushed(), p.state) << "poll " << i;
        }
    }
}

TEST(ToggleButton, FlipsOncePerPressAndWaitsForTheRelease)
{
    graphics();
    ToggleButton t(100, 50, " Skill 1/2 ");
    t.draw();
    // The queued button states (left, then left and right, then none) let mousecheck wait until
    // everything is up before it returns.
    hl_buttons(1, 5);
    hl_buttons(3, 2);
    hl_buttons(0);
    t.mousecheck(110, 55, 1);
    EXPECT_EQ(t.pushed(), 1);
    EXPECT_EQ(hl_pending(), 0); // returned only once every button was up

    t.mousecheck(110, 55, 0); // no press: nothing
    t.mousecheck(300, 55, 1); // press elsewhere: nothing, never released by leaving
    t.mousecheck(110, 55, 2); // right button: nothing
    EXPECT_EQ(t.pushed(), 1);

    // An up state is queued again so the second toggle can finish waiting; the far corner (x + w,
    // y + h) still counts as over the button.
    hl_buttons(0);
    t.mousecheck(t.x + t.w, t.y + t.h, 1);
    EXPECT_EQ(t.pushed(), 0);
}

} // namespace
