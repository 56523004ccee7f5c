// Drawing on the page: lines and rectangles include both ends and stay on
// the page whatever the arguments; text sits on its lower-left corner and
// draws only its set pixels.
#include "platform/fg.h"
#include "platform/font.h"
#include "platform/headless.h"
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

void graphics()
{
    hl_reset();
    fg_setmode(20);
    fg_resize(640, 400);
}

int count(int color)
{
    int n = 0;
    for (int i = 0; i < 640 * 400; i++)
        n += hl_page()[i] == color;
    return n;
}

} // namespace

TEST(PlatformDraw, LinesIncludeBothEnds)
{
    struct {
        int x0, y0, x1, y1, pixels;
    } cases[] = {
        {10, 10, 20, 10, 11}, {20, 10, 10, 10, 11},    {5, 5, 5, 40, 36},  {0, 0, 9, 9, 10},
        {9, 0, 0, 9, 10},     {100, 100, 100, 100, 1}, {0, 0, 30, 10, 31}, {3, 50, 7, 10, 41},
    };
    for (auto c : cases) {
        graphics();
        fg_setcolor(3);
        fg_move(c.x0, c.y0);
        fg_draw(c.x1, c.y1);
        EXPECT_EQ(hl_pixel(c.x0, c.y0), 3) << c.x0 << "," << c.y0;
        EXPECT_EQ(hl_pixel(c.x1, c.y1), 3) << c.x1 << "," << c.y1;
        EXPECT_EQ(count(3), c.pixels) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

TEST(PlatformDraw, DrawMovesTheGraphicsPosition)
{
    graphics();
    fg_setcolor(5);
    fg_move(10, 10);
    fg_draw(20, 10);
    fg_draw(20, 20);
    EXPECT_EQ(hl_pixel(20, 15), 5);
    EXPECT_EQ(count(5), 21);
}

// The part of a line that crosses the page is the part an on-page line of
// the same course draws.
TEST(PlatformDraw, LinesAreClippedToThePage)
{
    graphics();
    fg_setcolor(7);
    fg_move(-100, 5);
    fg_draw(700, 5);
    EXPECT_EQ(count(7), 640);
    graphics();
    fg_setcolor(7);
    fg_move(-20, -10);
    fg_draw(20, 10);
    for (int x = 0; x <= 20; x++)
        EXPECT_EQ(hl_pixel(x, (x + 20 + 1) / 2 - 10), 7) << x;
    EXPECT_EQ(count(7), 21);
}

TEST(PlatformDraw, WildArgumentsWriteNothingOffThePage)
{
    graphics();
    fg_resize(320, 200); // a smaller page inside the buffer: the rest must stay 0
    fg_setcolor(9);
    int wild[][4] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                     {INT_MAX, 0, INT_MIN, 199},
                     {-5000, 100, 5000, 101},
                     {319, -1000000, 319, 1000000},
                     {400, 300, 600, 390}};
    for (auto &w : wild) {
        fg_move(w[0], w[1]);
        fg_draw(w[2], w[3]);
        fg_point(w[2], w[3]);
        fg_rect(w[0], w[2], w[1], w[3]);
    }
    fg_move(315, 5);
    fg_print("ABCDEFG", 7);
    for (int y = 0; y < 400; y++) {
        for (int x = 0; x < 640; x++) {
            if (x >= 320 || y >= 200) {
                ASSERT_EQ(hl_pixel(x, y), 0) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(hl_pixel(319, 0), 9);
}

// Text and images at the ends of the int range reach past them without
// overflowing, and touch nothing on the page.
TEST(PlatformDraw, TextAndImagesAtTheEndsOfTheIntRange)
{
    graphics();
    fg_setcolor(9);
    fg_setclip(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    std::vector<unsigned char> image(4 * 9, 5), back(4 * 9, 1);
    for (int x : {INT_MIN, INT_MAX - 3, INT_MAX})
        for (int y : {INT_MIN, INT_MIN + 3, INT_MAX}) {
            fg_move(x, y);
            fg_putimage(image.data(), 4, 9);
            fg_clpimage(image.data(), 4, 9);
            fg_getimage(back.data(), 4, 9);
            EXPECT_EQ(back, std::vector<unsigned char>(4 * 9, 0)) << x << "," << y;
            fg_print("ABC", 3);
        }
    EXPECT_EQ(count(0), 640 * 400);
    fg_xconvert(INT_MAX);
    fg_yconvert(INT_MIN);
}

TEST(PlatformDraw, RectIsInclusiveAndClipped)
{
    graphics();
    fg_setcolor(90);
    fg_rect(10, 19, 30, 34);
    EXPECT_EQ(count(90), 10 * 5);
    EXPECT_EQ(hl_pixel(10, 30), 90);
    EXPECT_EQ(hl_pixel(19, 34), 90);
    EXPECT_EQ(hl_pixel(20, 34), 0);
    EXPECT_EQ(hl_pixel(19, 35), 0);
    fg_setcolor(1);
    fg_rect(630, 700, -5, 2);
    EXPECT_EQ(count(1), 10 * 3);
    fg_setcolor(2);
    fg_rect(0, 639, 0, 399);
    EXPECT_EQ(count(2), 640 * 400);
    EXPECT_EQ(fg_getpixel(-1, 0), 0);
    EXPECT_EQ(fg_getpixel(640, 0), 0);
    EXPECT_EQ(fg_getpixel(639, 399), 2);
}

TEST(PlatformDraw, PrintSitsOnItsLowerLeftCornerAndIsTransparent)
{
    graphics();
    fg_setcolor(90);
    fg_rect(0, 639, 0, 399);
    fg_setcolor(0);
    fg_move(100, 57);
    fg_print("\xDB\0\xDB", 3); // full block, nothing, full block
    for (int y = 50; y <= 57; y++)
        for (int x = 100; x < 108; x++)
            ASSERT_EQ(hl_pixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(hl_pixel(100, 49), 90);
    EXPECT_EQ(hl_pixel(100, 58), 90);
    EXPECT_EQ(hl_pixel(99, 57), 90);
    for (int y = 50; y <= 57; y++)
        for (int x = 108; x < 116; x++)
            ASSERT_EQ(hl_pixel(x, y), 90) << "character 0 draws nothing";
    EXPECT_EQ(hl_pixel(116, 57), 0);
    EXPECT_EQ(hl_pixel(123, 50), 0);

    // A letter leaves the pixels of its cell that are not part of it alone.
    fg_setcolor(5);
    fg_move(200, 107);
    fg_print("-", 1);
    int ink = 0, background = 0;
    for (int y = 100; y <= 107; y++)
        for (int x = 200; x < 208; x++) {
            ink += hl_pixel(x, y) == 5;
            background += hl_pixel(x, y) == 90;
        }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(ink + background, 64);
    EXPECT_GT(background, ink);
    EXPECT_EQ(fg_xconvert(1), 8);
    EXPECT_EQ(fg_yconvert(1), 8);
}
