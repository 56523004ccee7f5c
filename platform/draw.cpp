// Drawing on the page: points, lines, rectangles and 8x8 text.  Every write
// goes through page_put, so nothing lands outside the page whatever the
// arguments.
#include "platform/fg.h"
#include "platform/font.h"
#include "platform/model.h"
#include <cstdint>

// The current colour and the graphics position that fg_move sets and lines
// and text start from.
int draw_color = 0, draw_x = 0, draw_y = 0;

// The clip window that fg_clpimage keeps to.
int clip_minx = 0, clip_maxx = VIEW_W - 1, clip_miny = 0, clip_maxy = VIEW_H - 1;

void draw_reset()
{
    draw_x = draw_y = 0;
    clip_minx = 0;
    clip_maxx = page_w - 1;
    clip_miny = 0;
    clip_maxy = page_h - 1;
}

void fg_setcolor(int color)
{
    kit_enter();
    draw_color = color & 255;
}

void fg_move(int x, int y)
{
    kit_enter();
    draw_x = x;
    draw_y = y;
}

void fg_point(int x, int y)
{
    kit_enter();
    page_put(x, y, draw_color);
    vid_changed = 1;
}

// Steps [lo, hi] of a line along its major axis that keep the major
// coordinate, starting at a and moving by s, inside [0, size - 1].
static void onpage(int64_t a, int s, int64_t size, int64_t &lo, int64_t &hi)
{
    int64_t first = s > 0 ? -a : a - (size - 1);
    int64_t last = s > 0 ? size - 1 - a : a;
    if (first > lo)
        lo = first;
    if (last < hi)
        hi = last;
}

// Both ends are drawn.  The minor coordinate of step i is the nearest one to
// the true line, so only the steps that cross the page are walked, however
// far outside it the ends lie.
static void line(int x0, int y0, int x1, int y1)
{
    int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    int xmajor = ax >= ay;
    int64_t major = xmajor ? ax : ay, minor = xmajor ? ay : ax;
    int64_t lo = 0, hi = major;
    if (xmajor)
        onpage(x0, sx, page_w, lo, hi);
    else
        onpage(y0, sy, page_h, lo, hi);
    if (lo > hi)
        return;
    // m = round(i * minor / major), carried from step to step with its
    // remainder.  Only a line that starts off the page needs the wide product
    // for its first step on it: a 128-bit division is a slow library call in
    // WebAssembly, and a map's lines mostly start on the page.
    int64_t span = 2 * (major ? major : 1);
    int64_t m = 0, rest = major;
    if (lo > 0) {
        __int128 first = __int128(2) * lo * minor + major;
        m = int64_t(first / span);
        rest = int64_t(first % span);
    }
    for (int64_t i = lo; i <= hi; i++) {
        int64_t x = xmajor ? x0 + sx * i : x0 + sx * m;
        int64_t y = xmajor ? y0 + sy * m : y0 + sy * i;
        if (x >= 0 && x < page_w && y >= 0 && y < page_h)
            page_pixels[y * PAGE_MAXW + x] = (unsigned char)draw_color;
        rest += 2 * minor;
        if (rest >= span) {
            rest -= span;
            m++;
        }
    }
}

void fg_draw(int x, int y)
{
    kit_enter();
    line(draw_x, draw_y, x, y);
    draw_x = x;
    draw_y = y;
    vid_changed = 1;
}

void fg_rect(int minx, int maxx, int miny, int maxy)
{
    kit_enter();
    if (minx < 0)
        minx = 0;
    if (miny < 0)
        miny = 0;
    if (maxx > page_w - 1)
        maxx = page_w - 1;
    if (maxy > page_h - 1)
        maxy = page_h - 1;
    for (int y = miny; y <= maxy; y++)
        for (int x = minx; x <= maxx; x++)
            page_pixels[y * PAGE_MAXW + x] = (unsigned char)draw_color;
    vid_changed = 1;
}

int fg_getpixel(int x, int y)
{
    kit_enter();
    if (unsigned(x) >= unsigned(page_w) || unsigned(y) >= unsigned(page_h))
        return 0;
    return page_pixels[y * PAGE_MAXW + x];
}

void fg_setclip(int minx, int maxx, int miny, int maxy)
{
    kit_enter();
    clip_minx = minx;
    clip_maxx = maxx;
    clip_miny = miny;
    clip_maxy = maxy;
}

// Characters are placed by their lower-left corner and drawn with their set
// pixels only, so text lies over whatever is under it; the graphics position
// moves on past the last one (wrapping round, like a register, when it runs
// past the largest int).
void fg_print(const char *text, int n)
{
    kit_enter();
    for (int i = 0; i < n; i++) {
        const unsigned char *glyph = font8x8[(unsigned char)text[i]];
        int64_t left = draw_x + int64_t(8) * i, top = int64_t(draw_y) - 7;
        for (int r = 0; r < 8; r++)
            for (int b = 0; b < 8; b++)
                if (glyph[r] & (0x80 >> b))
                    page_put(left + b, top + r, draw_color);
    }
    if (n > 0)
        draw_x = int(draw_x + int64_t(8) * n);
    vid_changed = 1;
}

int fg_xconvert(int chars)
{
    kit_enter();
    return int(int64_t(8) * chars);
}

int fg_yconvert(int chars)
{
    kit_enter();
    return int(int64_t(8) * chars);
}
