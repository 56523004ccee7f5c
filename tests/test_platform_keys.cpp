// The keyboard: held keys through the kit's handler, keystrokes through the
// buffer, extended keys as 0 followed by the scan code.
#include "platform/console.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "platform/model.h"
#include <gtest/gtest.h>

namespace {

void editor_keys()
{
    hl_reset();
    fg_setmode(20);
    fg_kbinit(1);
}

// A key pressed and let go within one step, between two polls.
void tap(int scan)
{
    hl_step step;
    step.keydown = scan;
    step.keyup = scan;
    hl_queue(step);
}

} // namespace

TEST(PlatformKeys, HeldKeysReadOnlyWithTheHandler)
{
    editor_keys();
    int x, y, b;
    hl_hold(29);
    fg_mousepos(&x, &y, &b);
    EXPECT_TRUE(fg_kbtest(29));
    EXPECT_FALSE(fg_kbtest(56));
    fg_kbinit(0);
    EXPECT_EQ(hl_kbhandler(), 0);
    EXPECT_FALSE(fg_kbtest(29));
    fg_kbinit(1);
    EXPECT_FALSE(fg_kbtest(56));
    EXPECT_TRUE(fg_kbtest(29));
}

// A key pressed and let go between two tests still reads as held once.
TEST(PlatformKeys, ShortPressIsSeenOnce)
{
    editor_keys();
    tap(17);
    int x, y, b;
    fg_mousepos(&x, &y, &b);
    EXPECT_TRUE(fg_kbtest(17));
    EXPECT_FALSE(fg_kbtest(29));
    EXPECT_FALSE(fg_kbtest(17));
}

// A W tapped inside a dialog, whose loop tests only Ctrl, must not save the
// level once the editor's loop tests W again.
TEST(PlatformKeys, ShortPressIsForgottenByLaterPasses)
{
    editor_keys();
    tap(17);
    hl_move(5, 5, 20);
    int x, y, b;
    for (int i = 0; i < 20; i++) {
        fg_mousepos(&x, &y, &b);
        fg_kbtest(29);
    }
    EXPECT_FALSE(fg_kbtest(17));
}

// keywait(17) busy-waits on one key: each repeated test is a poll, so the
// script moves on to the release.  Tests of different keys in one pass are
// not polls.
TEST(PlatformKeys, RepeatedTestOfOneKeyIsAPoll)
{
    editor_keys();
    hl_hold(17);
    hl_move(5, 5, 3);
    hl_release(17);
    int x, y, b;
    fg_mousepos(&x, &y, &b);
    long before = hl_polls();
    for (int i = 0; i < 10; i++) {
        fg_kbtest(29);
        fg_kbtest(56);
        fg_kbtest(1);
        fg_kbtest(17);
    }
    EXPECT_EQ(hl_polls(), before);
    // The loop's first test repeats the pass's last one, so it polls too.
    int waits = 0;
    while (fg_kbtest(17))
        waits++;
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(hl_pending(), 0);
}

TEST(PlatformKeys, IntkeyGivesCharactersAndZeroForExtendedKeys)
{
    editor_keys();
    fg_kbinit(0);
    hl_type("s");
    hl_type_ext(72);
    hl_type("Q");
    int x, y, b;
    EXPECT_EQ(fg_intkey(), 0) << "nothing typed yet";
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(fg_intkey(), 's');
    EXPECT_EQ(fg_intkey(), 0);
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(fg_intkey(), 0) << "the arrow reads as 0 and is taken whole";
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(fg_intkey(), 'Q');
}

// While the handler is on, keystrokes do not reach the buffer: what was
// typed in the editor does not turn up later in a list.
TEST(PlatformKeys, HandlerSwallowsKeystrokes)
{
    editor_keys();
    hl_type("w");
    int x, y, b;
    fg_mousepos(&x, &y, &b);
    fg_kbinit(0);
    EXPECT_EQ(fg_intkey(), 0);
}

TEST(PlatformKeys, ConsoleKeysGiveZeroThenTheScanCode)
{
    hl_reset();
    hl_type("a");
    for (int scan : {72, 75, 77, 80})
        hl_type_ext(scan);
    hl_type("\r\x1b");
    EXPECT_EQ(con_getkey(), 'a');
    for (int scan : {72, 75, 77, 80}) {
        EXPECT_EQ(con_getkey(), 0);
        EXPECT_EQ(con_getkey(), scan);
    }
    EXPECT_EQ(con_getkey(), 13);
    EXPECT_EQ(con_getkey(), 27);
}

// A window closed between the 0 of an arrow and its scan code reads as Esc
// after the arrow, not as a character in the middle of it.
TEST(PlatformKeys, ClosedWindowEscWaitsForAPendingScanCode)
{
    hl_reset();
    hl_type_ext(72);
    hl_type("a");
    EXPECT_EQ(con_getkey(), 0);
    key_push_front(27);
    EXPECT_EQ(con_getkey(), 72);
    EXPECT_EQ(con_getkey(), 27);
    EXPECT_EQ(con_getkey(), 'a');
}

// Closing the window in the graphics mode reads as Esc held until the
// program has tested it with the handler on.
TEST(PlatformKeys, ClosedWindowReadsAsEscOnce)
{
    editor_keys();
    fg_kbinit(0);
    key_close_esc = 1;
    EXPECT_FALSE(fg_kbtest(1));
    fg_kbinit(1);
    EXPECT_FALSE(fg_kbtest(29));
    EXPECT_TRUE(fg_kbtest(1));
    EXPECT_FALSE(fg_kbtest(29));
    EXPECT_FALSE(fg_kbtest(1));
}

// A close the level never tested ends with it: the next level opens as usual.
TEST(PlatformKeys, ClosedWindowIsForgottenOnTheTextScreen)
{
    editor_keys();
    key_close_esc = 1;
    fg_kbinit(0);
    fg_setmode(3);
    fg_setmode(20);
    fg_kbinit(1);
    EXPECT_FALSE(fg_kbtest(29));
    EXPECT_FALSE(fg_kbtest(1));
}
