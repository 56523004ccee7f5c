// The generated code page 437 fonts hold the shapes the screens rely on.
#include "platform/font.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

int width(unsigned char row)
{
    return __builtin_popcount(row);
}

// Rows of ink that repeat the row above: an arrow's stem.
int stem(const unsigned char *glyph, int h)
{
    int n = 0;
    for (int r = 1; r < h; r++)
        n += glyph[r] && glyph[r] == glyph[r - 1];
    return n;
}

// Widths of the inked rows, top to bottom, never shrink (dir 1) or never
// grow (dir -1): a solid triangle.
bool monotonic(const unsigned char *glyph, int h, int dir)
{
    int prev = dir > 0 ? 0 : 8;
    for (int r = 0; r < h; r++) {
        if (!glyph[r])
            continue;
        if ((width(glyph[r]) - prev) * dir < 0)
            return false;
        prev = width(glyph[r]);
    }
    return true;
}

template <int H> void expect_triangle_and_arrow(const unsigned char (&font)[256][H])
{
    EXPECT_GE(stem(font[24], H), 2);
    EXPECT_GE(stem(font[25], H), 2);
    EXPECT_NE(std::memcmp(font[24], font[25], H), 0);
    EXPECT_TRUE(monotonic(font[30], H, 1));
    EXPECT_TRUE(monotonic(font[31], H, -1));
    EXPECT_FALSE(monotonic(font[24], H, 1));
    EXPECT_FALSE(monotonic(font[25], H, -1));
}

template <int H> void expect_boxes(const unsigned char (&font)[256][H])
{
    int horizontal = -1;
    for (int r = 0; r < H; r++)
        if (font[0xC4][r] == 0xFF)
            horizontal = r;
    ASSERT_GE(horizontal, 0) << "0xC4 spans the cell";
    for (int r = 0; r < H; r++) {
        EXPECT_EQ(font[0xB3][r], font[0xB3][0]) << "0xB3 is one straight line";
        int above = r<horizontal, below = r> horizontal;
        // Corners and tees meet the horizontal line's row and the vertical
        // line's column.
        EXPECT_EQ(font[0xDA][r] != 0, r >= horizontal);
        EXPECT_EQ(font[0xBF][r] != 0, r >= horizontal);
        EXPECT_EQ(font[0xC0][r] != 0, r <= horizontal);
        EXPECT_EQ(font[0xD9][r] != 0, r <= horizontal);
        if (above || below) {
            EXPECT_EQ(font[0xC3][r], font[0xB3][r]);
            EXPECT_EQ(font[0xB4][r], font[0xB3][r]);
        }
    }
    EXPECT_EQ(font[0xDA][horizontal] & 0x80, 0) << "the corner opens to the right";
    EXPECT_EQ(font[0xBF][horizontal] & 0x01, 0) << "the corner opens to the left";
    EXPECT_NE(font[0xC3][horizontal] & 0x01, 0);
    EXPECT_NE(font[0xB4][horizontal] & 0x80, 0);
    // Light shade is sparser than medium shade; both fill every row.
    int light = 0, medium = 0;
    for (int r = 0; r < H; r++) {
        EXPECT_NE(font[0xB0][r], 0);
        light += width(font[0xB0][r]);
        medium += width(font[0xB1][r]);
    }
    EXPECT_LT(light, medium);
    EXPECT_EQ(medium, 4 * H);
}

} // namespace

TEST(PlatformFont, ArrowsAndTrianglesAreDistinct)
{
    expect_triangle_and_arrow(font8x8);
    expect_triangle_and_arrow(font8x16);
}

TEST(PlatformFont, BoxAndShadeCharacters)
{
    expect_boxes(font8x8);
    expect_boxes(font8x16);
}

TEST(PlatformFont, EveryPrintableCharacterHasAGlyph)
{
    for (int c = 1; c < 256; c++) {
        if (c == 32 || c == 255)
            continue;
        int ink8 = 0, ink16 = 0;
        for (int r = 0; r < 8; r++)
            ink8 += font8x8[c][r];
        for (int r = 0; r < 16; r++)
            ink16 += font8x16[c][r];
        EXPECT_GT(ink8, 0) << c;
        EXPECT_GT(ink16, 0) << c;
    }
    for (int r = 0; r < 8; r++)
        EXPECT_EQ(font8x8[0][r] | font8x8[32][r], 0);
    EXPECT_EQ(cp437_unicode[0xB3], 0x2502);
    EXPECT_EQ(cp437_unicode[30], 0x25B2);
}
