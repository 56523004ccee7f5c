// Dialog primitives: panels pixel for pixel, saved areas, and the input waits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/dialog.h"
#include "editor/scancodes.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "support/screen.h"

namespace {

// Something other than the background everywhere, so a misplaced restore shows.
void scribble()
{
    // The colour (x * 7 + y * 13) & 0xFF gives horizontal neighbours colours 7 apart, so (0,0) is
    // 0 and (1,0) is 7, and a restore shifted by even one pixel fails the byte comparison.
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 640; x++) {
            fg_setcolor((x * 7 + y * 13) & 0xFF);
            fg_point(x, y);
        }
}

TEST(Box3d, RaisedPanelPixelForPixel)
{
    graphics();
    fg_setcolor(5);
    // Filling the whole page with 5 first means any pixel that box3d wrongly touches outside its
    // rectangle no longer reads 5.
    fg_rect(0, 639, 0, 399);
    box3d(0, 0, 319, 47);
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < 640; x++) {
            int want = 5;
            // The top and left test runs last, so it wins at the shared corners: (319,0) and
            // (0,47) first take 98 and then end as 82, and (0,0) is 82 as well.
            if (x <= 319 && y <= 47) {
                want = 90;
                if (x == 319 || y == 47)
                    want = 98;
                if (x == 0 || y == 0)
                    want = 82;
            }
            ASSERT_EQ(hl_pixel(x, y), want) << x << "," << y;
        }
}

TEST(Box, FillsInclusiveRectangleWithFaceColour)
{
    graphics();
    // The corners are inclusive, so (10,20)-(12,21) is 3 by 2 pixels; (13,21) and (12,22) just
    // past it and (9,20) just before it stay 0.
    box(10, 20, 12, 21);
    EXPECT_EQ(hl_pixel(10, 20), 90);
    EXPECT_EQ(hl_pixel(12, 21), 90);
    EXPECT_EQ(hl_pixel(13, 21), 0);
    EXPECT_EQ(hl_pixel(12, 22), 0);
    EXPECT_EQ(hl_pixel(9, 20), 0);
}

TEST(SavedArea, RestoreLeavesThePageIdentical)
{
    graphics();
    scribble();
    auto before = page_copy();
    // The cursor is made visible first so the test can see saveimage hide it while the area is
    // held and restoreimage show it again.
    fg_mousevis(1);
    // The arguments are x, y, width and height: 164 by 30 from (400,285) covers columns 400..563
    // and rows 285..314, the same rectangle that box3d then draws over.
    unsigned char *area = saveimage(400, 285, 164, 30);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(hl_cursor_visible());
    box3d(400, 285, 563, 314);
    fg_setcolor(0);
    // The whole page is cleared, so only the restore can bring the rectangle's bytes back.
    fg_rect(0, 639, 0, 399);
    restoreimage(400, 285, 164, 30, area);
    EXPECT_TRUE(hl_cursor_visible());
    auto after = page_copy();
    // Only the saved rows are compared, 164 bytes from y * 640 + 400 in each copy, because
    // everything else was erased.
    for (int y = 285; y < 315; y++)
        ASSERT_EQ(0, std::memcmp(&before[y * 640 + 400], &after[y * 640 + 400], 164)) << y;
}

TEST(SavedArea, SavedBytesAreTheRectangleOnly)
{
    graphics();
    scribble();
    auto before = page_copy();
    unsigned char *area = saveimage(0, 0, 320, 47);
    // Restoring onto an unchanged page leaves the whole page equal only if the saved bytes are
    // exactly the 320 by 47 rectangle and nothing is written outside it.
    restoreimage(0, 0, 320, 47, area);
    EXPECT_EQ(before, page_copy());
}

TEST(SavedArea, TooLargeAreaIsRefusedAndNullRestoresNothing)
{
    graphics();
    scribble();
    auto before = page_copy();
    fg_mousevis(1);
    EXPECT_EQ(saveimage(0, 0, 300, 300), nullptr); // 90,000 bytes
    EXPECT_FALSE(hl_cursor_visible());
    // With a null area, restoreimage draws nothing but still shows the cursor that the refused
    // save hid.
    restoreimage(0, 0, 300, 300, nullptr);
    EXPECT_EQ(before, page_copy());
    EXPECT_TRUE(hl_cursor_visible());
}

TEST(InputWaits, ReturnAtOnceWhenNothingIsHeld)
{
    graphics();
    fg_kbinit(1);
    hl_move(10, 10);
    long polls = hl_polls();
    keywait(KEY_W);
    waitforrelease();
    // With no key held and no button down, the two waits together take at most 2 polls and leave
    // nothing queued.
    EXPECT_LE(hl_polls() - polls, 2);
    EXPECT_EQ(hl_pending(), 0);
}

TEST(InputWaits, WaitUntilTheKeyAndTheButtonsAreLetGo)
{
    graphics();
    fg_kbinit(1);
    hl_hold(KEY_W);
    hl_queue(step(-1, -1, -1, 4));
    hl_release(KEY_W);
    int x, y, buttons;
    fg_mousepos(&x, &y, &buttons); // the key goes down
    // keywait returns only once KEY_W's release has been read, so nothing is left queued.
    keywait(KEY_W);
    EXPECT_EQ(hl_pending(), 0);
    // Both buttons, then one, then none: waitforrelease must wait through each state and end only
    // when no button is down.
    hl_buttons(3, 3);
    hl_buttons(2, 3);
    hl_buttons(0);
    waitforrelease();
    EXPECT_EQ(hl_pending(), 0);
}

// What was held before the wait is waited out; then the next press, of any
// key or button, and its release end it, and nothing after them is read.
TEST(InputWaits, WaitForPressTakesTheNextPressAndItsRelease)
{
    struct {
        const char *what;
        int scan, buttons;
    } presses[] = {
        {"a key", KEY_W, 0},
        {"Esc", KEY_ESC, 0},
        {"the last scan code", NUMSCANS - 1, 0},
        {"the left button", 0, 1},
        {"the right button", 0, 2},
    };
    for (const auto &p : presses) {
        SCOPED_TRACE(p.what);
        graphics();
        fg_kbinit(1);
        hl_buttons(1, 3); // the click that led to the wait, still held
        hl_buttons(0, 5);
        // A zero scan code marks a button entry, whose press and release come from hl_buttons
        // instead of a key.
        if (p.scan) {
            hl_hold(p.scan);
            hl_queue(step(-1, -1, -1, 3));
            hl_release(p.scan);
        } else {
            hl_buttons(p.buttons, 3);
            hl_buttons(0);
        }
        // This move queues one more reading after the press; the single pending item shows that
        // waitforpress stops at the release and leaves it unread.
        hl_move(50, 50);
        waitforpress();
        EXPECT_EQ(hl_pending(), 1);
    }
}

} // namespace
