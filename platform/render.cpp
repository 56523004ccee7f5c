// The picture as it shows: the text screen with its font, colours, blinking
// and cursor, or the page's window through the DAC with the mouse cursor
// composed over it.  Both backends show and save exactly this.
#include <cstring>

#include "platform/font.h"
#include "platform/model.h"

// The 16 colours of the text screen (8-bit levels), fixed as on the
// hardware's text mode.
static const unsigned char text_rgb[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

// The cursor is an underline on the cell's last lines but one.
enum { CURSOR_TOP = 13, CURSOR_BOTTOM = 14 };

// One pixel of colour c: RGB, or RGBA (opaque) where pixels are four bytes.
static void putpixel(unsigned char *out, const unsigned char *c, int bpp)
{
    out[0] = c[0];
    out[1] = c[1];
    out[2] = c[2];
    if (bpp == 4)
        out[3] = 255;
}

static void text_cell(unsigned char *out, int col, int row, int blink_on, int cursor, int bpp)
{
    int ch = text_cells[(row * TEXT_COLS + col) * 2];
    int attr = text_cells[(row * TEXT_COLS + col) * 2 + 1];
    const unsigned char *fg = text_rgb[attr & 15];
    const unsigned char *bg = text_rgb[(attr >> 4) & 7];
    int hidden = (attr & 0x80) && !blink_on;
    for (int r = 0; r < 16; r++) {
        unsigned char bits = hidden ? 0 : font8x16[ch][r];
        if (cursor && r >= CURSOR_TOP && r <= CURSOR_BOTTOM)
            bits = 0xFF;
        unsigned char *line = out + ((row * 16 + r) * TEXT_PIXW + col * 8) * bpp;
        for (int b = 0; b < 8; b++)
            putpixel(line + bpp * b, (bits & (0x80 >> b)) ? fg : bg, bpp);
    }
}

void render_text(unsigned char *rgb, int blink_on, int cursor_on)
{
    render_text_rows(rgb, blink_on, cursor_on, 0, TEXT_ROWS - 1);
}

void render_text_rows(unsigned char *out, int blink_on, int cursor_on, int first, int last, int bpp)
{
    for (int row = first; row <= last; row++)
        for (int col = 0; col < TEXT_COLS; col++)
            text_cell(out, col, row, blink_on, cursor_on && col == text_curx && row == text_cury,
                      bpp);
}

// The cursor works on the colours that show: where the AND mask is 0 the
// picture goes black, where the XOR mask is 1 the colour is inverted, so the
// cursor shows the same whatever palette the program loaded.
static void compose_cursor(unsigned char *out, int bpp)
{
    int64_t left = int64_t(mouse_x) - mouse_hotx - pan_x;
    int64_t top = int64_t(mouse_y) - mouse_hoty - pan_y;
    for (int r = 0; r < 16; r++) {
        int64_t y = top + r;
        if (y < 0 || y >= VIEW_H)
            continue;
        for (int c = 0; c < 16; c++) {
            int64_t x = left + c;
            if (x < 0 || x >= VIEW_W)
                continue;
            unsigned bit = 0x8000u >> c;
            unsigned char *p = out + (y * VIEW_W + x) * bpp;
            for (int k = 0; k < 3; k++) {
                if (!(mouse_masks[r] & bit))
                    p[k] = 0;
                if (mouse_masks[16 + r] & bit)
                    p[k] ^= 0xFF;
            }
        }
    }
}

void render_view(unsigned char *out, int bpp)
{
    // Each register's levels once, not once for every pixel; an RGBA pixel is
    // copied whole from its register's four bytes.
    unsigned char levels[256][4];
    for (int i = 0; i < 256; i++) {
        for (int k = 0; k < 3; k++)
            levels[i][k] = (unsigned char)dac_level(dac_regs[i][k]);
        levels[i][3] = 255;
    }
    for (int y = 0; y < VIEW_H; y++) {
        const unsigned char *src = page_pixels + (pan_y + y) * PAGE_MAXW + pan_x;
        unsigned char *line = out + y * VIEW_W * bpp;
        if (bpp == 4)
            for (int x = 0; x < VIEW_W; x++)
                std::memcpy(line + 4 * x, levels[src[x]], 4);
        else
            for (int x = 0; x < VIEW_W; x++)
                for (int k = 0; k < 3; k++)
                    line[3 * x + k] = levels[src[x]][k];
    }
    if (mouse_visible)
        compose_cursor(out, bpp);
}
