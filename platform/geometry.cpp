// Where the picture lies in a window of any size, and how window positions
// and page pixels correspond.  Kept apart from the window so that the
// arithmetic can be checked without one.
#include "platform/model.h"

void fit_picture(int win_w, int win_h, int *x, int *y, int *w, int *h)
{
    if (win_w * 3 > win_h * 4) {
        *h = win_h;
        *w = win_h * 4 / 3;
    } else {
        *w = win_w;
        *h = win_w * 3 / 4;
    }
    *x = (win_w - *w) / 2;
    *y = (win_h - *h) / 2;
}

static int floordiv(long a, long b)
{
    return int(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// x = pan + floor(offset * 320 / width), likewise y.  Positions outside the
// picture give pixels outside the window, which the mouse limits pull back.
void window_to_page(int wx, int wy, int px, int py, int pw, int ph, int *x, int *y)
{
    *x = pan_x + floordiv(long(wx - px) * VIEW_W, pw > 0 ? pw : 1);
    *y = pan_y + floordiv(long(wy - py) * VIEW_H, ph > 0 ? ph : 1);
}

// The middle of the window area that shows page pixel (x, y); 0 when the
// pixel is not in the shown window.
int page_to_window(int x, int y, int px, int py, int pw, int ph, int *wx, int *wy)
{
    int64_t vx = int64_t(x) - pan_x, vy = int64_t(y) - pan_y;
    if (vx < 0 || vx >= VIEW_W || vy < 0 || vy >= VIEW_H)
        return 0;
    *wx = px + int((vx * 2 + 1) * pw / (2 * VIEW_W));
    *wy = py + int((vy * 2 + 1) * ph / (2 * VIEW_H));
    return 1;
}
