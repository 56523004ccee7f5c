// Images: the rectangle above and right of the graphics position, bottom row
// first; fg_putimage writes every pixel, fg_clpimage only the non-zero ones
// inside the clip window.
#include "platform/fg.h"
#include "platform/headless.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A page whose pixel (x, y) holds a colour made of its position.
void patterned()
{
    hl_reset();
    fg_setmode(20);
    fg_resize(640, 400);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) {
            fg_setcolor(1 + (x + 7 * y) % 250);
            fg_point(x, y);
        }
}

} // namespace

TEST(PlatformImage, GetImageStartsWithTheBottomRow)
{
    patterned();
    EXPECT_EQ(fg_imagesiz(3, 2), 6);
    unsigned char buf[6];
    fg_move(10, 21); // lower-left corner
    fg_getimage(buf, 3, 2);
    for (int c = 0; c < 3; c++) {
        EXPECT_EQ(buf[c], fg_getpixel(10 + c, 21));
        EXPECT_EQ(buf[3 + c], fg_getpixel(10 + c, 20));
    }
}

TEST(PlatformImage, PutImageIsOpaqueAndRoundTrips)
{
    patterned();
    std::vector<unsigned char> saved(12 * 9);
    fg_move(5, 30);
    fg_getimage(saved.data(), 12, 9);
    fg_setcolor(0);
    fg_rect(0, 39, 0, 39);
    fg_move(5, 30);
    fg_putimage(saved.data(), 12, 9);
    patterned();
    std::vector<unsigned char> again(12 * 9);
    fg_move(5, 30);
    fg_getimage(again.data(), 12, 9);
    EXPECT_EQ(saved, again);

    const unsigned char zeros[4] = {0, 0, 0, 0};
    fg_move(0, 1);
    fg_putimage(zeros, 2, 2);
    EXPECT_EQ(fg_getpixel(0, 0), 0);
    EXPECT_EQ(fg_getpixel(1, 1), 0);
    EXPECT_NE(fg_getpixel(2, 1), 0);
}

// A post one pixel wide and n high, its first pixel landing on the top row,
// as the wall preview draws it: colour 0 shows what was there, and the clip
// window cuts it.
TEST(PlatformImage, ClpImageIsTransparentAndClipped)
{
    hl_reset();
    fg_setmode(20);
    fg_resize(640, 400);
    fg_setcolor(90);
    fg_rect(0, 639, 0, 399);
    const unsigned char post[5] = {11, 0, 13, 14, 15}; // bottom row first
    fg_setclip(0, 639, 0, 399);
    fg_move(50, 104);
    fg_clpimage(post, 1, 5);
    EXPECT_EQ(fg_getpixel(50, 104), 11);
    EXPECT_EQ(fg_getpixel(50, 103), 90);
    EXPECT_EQ(fg_getpixel(50, 102), 13);
    EXPECT_EQ(fg_getpixel(50, 100), 15);
    EXPECT_EQ(fg_getpixel(50, 99), 90);

    fg_setclip(60, 61, 101, 103);
    const unsigned char block[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    fg_move(59, 104);
    fg_clpimage(block, 3, 3);
    EXPECT_EQ(fg_getpixel(59, 103), 90) << "left of the clip window";
    EXPECT_EQ(fg_getpixel(60, 104), 90) << "below the clip window";
    EXPECT_EQ(fg_getpixel(60, 103), 5);
    EXPECT_EQ(fg_getpixel(61, 103), 6);
    EXPECT_EQ(fg_getpixel(61, 102), 9);

    // Off the page nothing is written, even with a clip window beyond it.
    fg_setclip(-100, 1000, -100, 1000);
    fg_move(638, 1);
    fg_clpimage(block, 3, 3);
    EXPECT_EQ(fg_getpixel(639, 1), 2);
    EXPECT_EQ(fg_getpixel(639, 0), 5);
    EXPECT_EQ(hl_pixel(0, 1), 90);
    EXPECT_EQ(hl_pixel(0, 2), 90);
}

TEST(PlatformImage, GetImageOffThePageReadsZero)
{
    patterned();
    unsigned char buf[4] = {9, 9, 9, 9};
    fg_move(-1, 0);
    fg_getimage(buf, 2, 2);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1], fg_getpixel(0, 0));
    EXPECT_EQ(buf[2], 0);
    EXPECT_EQ(buf[3], 0);
}
