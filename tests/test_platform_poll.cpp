// What decides how long an idle poll waits: whether anything that shows
// changed since the last idle poll.  A change that shows means the program
// may be moving something by itself; none means nothing can change until the
// next input.
#include "platform/console.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "platform/model.h"
#include <gtest/gtest.h>

namespace {

// Starts each case from the same picture: the 640 by 400 graphics page with the mouse cursor
// shown, so a case's change is measured against known contents.
void graphics()
{
    hl_reset();
    fg_setmode(20);
    fg_resize(640, 400);
    fg_mousevis(1);
}

} // namespace

TEST(PlatformPoll, OnlyChangesThatShowCount)
{
    static const unsigned short masks[32] = {0x1234};
    static const unsigned char dac[3] = {63, 0, 0};
    const struct {
        const char *what;
        void (*change)();
        int shows;
    } cases[] = {
        {"a pixel in the window",
         [] {
             fg_setcolor(5);
             fg_point(10, 10);
         },
         1},
        {"a pixel off the window",
         [] {
             fg_setcolor(5);
             // The point lies on the page but outside the part the window shows, so the picture
             // stays the same.
             fg_point(400, 300);
         },
         0},
        {"a pixel drawn again as it was",
         [] {
             // The page still holds colour 0 here after graphics(), so drawing it again leaves the
             // picture as it was.
             fg_setcolor(0);
             fg_point(10, 10);
         },
         0},
        {"the window panned", [] { fg_pan(20, 0); }, 1},
        {"a DAC register", [] { fg_setdacs(7, 1, dac); }, 1},
        {"the pointer moved", [] { fg_mousemov(50, 60); }, 1},
        {"the cursor hidden", [] { fg_mousevis(0); }, 1},
        {"the cursor shown again while shown", [] { fg_mousevis(1); }, 0},
        {"the cursor's shape", [] { fg_mouseptr(masks, 3, 3); }, 1},
        {"back to the text screen", [] { fg_setmode(3); }, 1},
    };
    for (const auto &c : cases) {
        graphics();
        // The first check takes up whatever graphics() itself changed, so only the case's own
        // change is left to count.
        kit_still();
        EXPECT_TRUE(kit_still()) << c.what << ": nothing changed between two checks";
        c.change();
        EXPECT_EQ(kit_still(), !c.shows) << c.what;
        EXPECT_TRUE(kit_still()) << c.what << ": the change is seen once";
    }
}

TEST(PlatformPoll, TextScreenCellsAndCursorCount)
{
    hl_reset();
    kit_still();
    EXPECT_TRUE(kit_still());
    // 2 × 81 + 1 is the attribute byte of cell 81, which is row 1, column 1 on an 80-column
    // screen.
    con_textmem()[2 * 81 + 1] = 0x1F;
    EXPECT_FALSE(kit_still()) << "an attribute written straight into the cells";
    con_setcursor(5, 6);
    EXPECT_FALSE(kit_still());
    fg_mousemov(3, 4);
    EXPECT_TRUE(kit_still()) << "the pointer does not show on the text screen";
}
