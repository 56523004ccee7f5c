// The text console: output at the cursor that keeps the attributes, the
// control characters, the bell, scrolling, and the mode switch.
#include "platform/console.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The text screen is 80 cells a row, each two bytes with the character first, so cell (25, 18)
// starts at byte (18 * 80 + 25) * 2 = 2930.
int ch(int col, int row)
{
    return hl_text()[(row * 80 + col) * 2];
}

// The attribute is the byte after the character.
int attr(int col, int row)
{
    return hl_text()[(row * 80 + col) * 2 + 1];
}

// EXPECT rather than ASSERT, so a wrong cursor reports both coordinates and the test goes on.
void cursor_is(int col, int row)
{
    int x, y;
    hl_textcursor(&x, &y);
    EXPECT_EQ(x, col);
    EXPECT_EQ(y, row);
}

} // namespace

TEST(PlatformConsole, WritesAtTheCursorKeepingAttributes)
{
    hl_reset();
    // A row is 160 bytes. Row 18 gets spaces in 0x0F and column 30 gets 0x4F, so a write that
    // replaced attributes would show there.
    unsigned char *screen = con_textmem();
    for (int c = 25; c < 70; c++) {
        screen[18 * 160 + c * 2] = ' ';
        screen[18 * 160 + c * 2 + 1] = 0x0F;
    }
    screen[18 * 160 + 30 * 2 + 1] = 0x4F;
    con_setcursor(25, 18);
    // The 16 characters fill columns 25 to 40, leaving the cursor at 41.
    con_write("C:\\DOOM\\DOOM.WAD");
    EXPECT_EQ(ch(25, 18), 'C');
    EXPECT_EQ(ch(40, 18), 'D');
    EXPECT_EQ(attr(25, 18), 0x0F);
    EXPECT_EQ(attr(30, 18), 0x4F);
    EXPECT_EQ(ch(41, 18), ' ');
    cursor_is(41, 18);
}

TEST(PlatformConsole, ControlCharacters)
{
    hl_reset();
    con_setcursor(10, 3);
    // The backspace steps back onto 'b', so X lands at column 11.
    con_write("ab\bX");
    EXPECT_EQ(ch(10, 3), 'a');
    EXPECT_EQ(ch(11, 3), 'X');
    con_write("\rY");
    EXPECT_EQ(ch(0, 3), 'Y');
    con_write("\nZ");
    EXPECT_EQ(ch(0, 4), 'Z');
    cursor_is(1, 4);
    con_setcursor(0, 4);
    // A backspace at column 0 does not move the cursor.
    con_write("\b");
    cursor_is(0, 4);
    EXPECT_EQ(hl_bells(), 0);
    con_write("\a");
    EXPECT_EQ(hl_bells(), 1);
    cursor_is(0, 4);
    EXPECT_EQ(ch(0, 4), 'Z') << "the bell prints nothing";
}

TEST(PlatformConsole, WrapsAndScrollsAtTheBottom)
{
    hl_reset();
    unsigned char *screen = con_textmem();
    // The first bottom cell's attribute must move up a row with the scroll.
    screen[24 * 160 + 1] = 0x1F;
    con_setcursor(78, 24);
    // Filling the last row wraps and scrolls: the text ends on row 23 and the new bottom row is
    // blank in 0x07.
    con_write("12");
    cursor_is(0, 24);
    EXPECT_EQ(ch(78, 23), '1');
    EXPECT_EQ(ch(79, 23), '2');
    EXPECT_EQ(attr(0, 23), 0x1F);
    EXPECT_EQ(ch(0, 24), ' ');
    EXPECT_EQ(attr(0, 24), 0x07);
    // Out-of-range coordinates are clamped to the screen.
    con_setcursor(200, -3);
    cursor_is(79, 0);
}

// Setting the text mode clears the screen, as the BIOS does.
TEST(PlatformConsole, TextModeStartsBlank)
{
    hl_reset();
    EXPECT_EQ(fg_getmode(), 3);
    con_write("hello");
    fg_setmode(20);
    EXPECT_EQ(fg_getmode(), 20);
    fg_setmode(3);
    // 2000 cells is 80 by 25; ASSERT stops at the first bad cell.
    for (int i = 0; i < 2000; i++) {
        ASSERT_EQ(hl_text()[2 * i], ' ');
        ASSERT_EQ(hl_text()[2 * i + 1], 0x07);
    }
    cursor_is(0, 0);
}
