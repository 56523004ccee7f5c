// The video DAC: 256 registers of three 6-bit values.
#include "platform/fg.h"
#include "platform/model.h"
#include <cstring>

// The palette the page's indices show through.  The power-on contents are the
// 16 text colours followed by a grey ramp; the program loads its own.
unsigned char dac_regs[256][3];

// The 16 colours of the text screen, as 6-bit values.
static const unsigned char text_colors[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

void dac_reset()
{
    std::memset(dac_regs, 0, sizeof dac_regs);
    std::memcpy(dac_regs, text_colors, sizeof text_colors);
    for (int i = 16; i < 32; i++)
        for (int k = 0; k < 3; k++)
            dac_regs[i][k] = (unsigned char)((i - 16) * 63 / 15);
    vid_changed = 1;
}

// 63 shows as full brightness, 0 as none, the rest rounded to nearest.
int dac_level(int value6)
{
    return (value6 * 255 + 31) / 63;
}

// The DAC keeps only the low 6 bits of each byte, as the hardware does.
// Registers outside 0 to 255 do not exist; only the values meant for real
// ones are read.
void fg_setdacs(int start, int count, const unsigned char *values)
{
    kit_enter();
    int64_t first = start < 0 ? 0 : start, last = int64_t(start) + count - 1;
    if (last > 255)
        last = 255;
    for (int64_t reg = first; reg <= last; reg++)
        for (int k = 0; k < 3; k++)
            dac_regs[reg][k] = values[3 * (reg - start) + k] & 63;
    vid_changed = 1;
}
