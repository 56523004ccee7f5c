// What tests read back: the page, the shown window, the DAC, the mouse and
// keyboard state and the text screen.
#include "platform/headless.h"
#include "platform/model.h"

const unsigned char *hl_page()
{
    return page_pixels;
}

// -1 off the page.
int hl_pixel(int x, int y)
{
    if (unsigned(x) >= unsigned(PAGE_MAXW) || unsigned(y) >= unsigned(PAGE_MAXH))
        return -1;
    return page_pixels[y * PAGE_MAXW + x];
}

void hl_panpos(int *x, int *y)
{
    *x = pan_x;
    *y = pan_y;
}

void hl_dac(int index, unsigned char rgb6[3])
{
    for (int k = 0; k < 3; k++)
        rgb6[k] = dac_regs[index & 255][k];
}

void hl_rgb(int index, unsigned char rgb8[3])
{
    for (int k = 0; k < 3; k++)
        rgb8[k] = (unsigned char)dac_level(dac_regs[index & 255][k]);
}

void hl_mouselimits(int *minx, int *maxx, int *miny, int *maxy)
{
    *minx = mouse_minx;
    *maxx = mouse_maxx;
    *miny = mouse_miny;
    *maxy = mouse_maxy;
}

void hl_pointer(int *x, int *y)
{
    *x = mouse_x;
    *y = mouse_y;
}

int hl_cursor_visible()
{
    return mouse_visible;
}

int hl_kbhandler()
{
    return key_handler;
}

int hl_bells()
{
    return int(text_bells);
}

const unsigned char *hl_text()
{
    return text_cells;
}

void hl_textcursor(int *x, int *y)
{
    *x = text_curx;
    *y = text_cury;
}
