// The kit and the console linked with the test driver: a first drawing, a
// first scripted click, a first console line.
#include "platform/console.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include <gtest/gtest.h>

TEST(PlatformSmoke, DrawsPollsAndWrites)
{
    hl_reset();
    EXPECT_EQ(fg_getmode(), 3);
    fg_setmode(20);
    fg_resize(640, 400);
    fg_setcolor(114);
    fg_move(10, 20);
    fg_draw(20, 20);
    EXPECT_EQ(hl_pixel(10, 20), 114);
    EXPECT_EQ(hl_pixel(20, 20), 114);
    EXPECT_EQ(hl_pixel(21, 20), 0);

    hl_click(100, 50);
    int x, y, b;
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(b, 0);
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(b, 1);
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(hl_pending(), 0);

    fg_setmode(3);
    con_setcursor(2, 3);
    con_write("KAZ");
    EXPECT_EQ(hl_text()[(3 * 80 + 2) * 2], 'K');
    EXPECT_EQ(hl_text()[(3 * 80 + 4) * 2 + 1], 0x07);
}
