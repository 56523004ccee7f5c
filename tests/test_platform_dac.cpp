// The DAC keeps 6 bits per value and shows v as (v * 255 + 31) / 63.
#include "platform/fg.h"
#include "platform/headless.h"
#include <climits>
#include <gtest/gtest.h>

TEST(PlatformDac, AllSixtyFourLevels)
{
    hl_reset();
    fg_setmode(20);
    // Register v gets (v, v with the two high bits set, 63 - v).
    unsigned char values[64 * 3];
    for (int v = 0; v < 64; v++) {
        values[3 * v] = (unsigned char)v;
        values[3 * v + 1] = (unsigned char)(v | 0xC0);
        values[3 * v + 2] = (unsigned char)(63 - v);
    }
    fg_setdacs(100, 64, values);
    // Rounded to nearest, from 0 to 255.
    const int expected[64] = {
        0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  45,  49,  53,  57,  61,
        65,  69,  73,  77,  81,  85,  89,  93,  97,  101, 105, 109, 113, 117, 121, 125,
        130, 134, 138, 142, 146, 150, 154, 158, 162, 166, 170, 174, 178, 182, 186, 190,
        194, 198, 202, 206, 210, 215, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255,
    };
    for (int v = 0; v < 64; v++) {
        unsigned char six[3], shown[3];
        hl_dac(100 + v, six);
        hl_rgb(100 + v, shown);
        EXPECT_EQ(six[0], v);
        EXPECT_EQ(six[1], v) << "the high bits are dropped";
        EXPECT_EQ(six[2], 63 - v);
        EXPECT_EQ(shown[0], expected[v]) << v;
        EXPECT_EQ(shown[1], expected[v]) << v;
        EXPECT_EQ(shown[2], expected[63 - v]) << v;
    }
    unsigned char before[3];
    hl_dac(99, before);
    fg_setdacs(250, 10, values); // runs past the last register: ignored there
    unsigned char last[3], after[3];
    hl_dac(255, last);
    hl_dac(99, after);
    EXPECT_EQ(last[0], 5);
    EXPECT_EQ(after[0], before[0]);
}

// A start below the first register loads the values meant for real ones; a
// start at either end of the int range loads nothing.
TEST(PlatformDac, StartsOutsideTheRegisters)
{
    hl_reset();
    fg_setmode(20);
    const unsigned char values[6] = {1, 2, 3, 4, 5, 6};
    fg_setdacs(INT_MAX, 2, values);
    fg_setdacs(INT_MIN, 2, values);
    unsigned char six[3];
    hl_dac(0, six);
    EXPECT_EQ(six[0], 0);
    fg_setdacs(-1, 2, values);
    hl_dac(0, six);
    EXPECT_EQ(six[0], 4);
    EXPECT_EQ(six[2], 6);
}
