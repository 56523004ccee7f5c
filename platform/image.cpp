// Images: w x h bytes, one per pixel, the bottom row first; the lower-left
// corner of the rectangle is the graphics position.  Pixel positions are
// 64-bit, so that an image at any int position reaches past it safely.
#include "platform/fg.h"
#include "platform/model.h"

long fg_imagesiz(int width, int height)
{
    kit_enter();
    return long(width) * height;
}

// Pixels off the page read as colour 0.
void fg_getimage(unsigned char *buffer, int width, int height)
{
    kit_enter();
    for (int r = 0; r < height; r++) {
        int64_t y = int64_t(draw_y) - r;
        for (int c = 0; c < width; c++) {
            int64_t x = int64_t(draw_x) + c;
            int inside = x >= 0 && x < page_w && y >= 0 && y < page_h;
            buffer[long(r) * width + c] = inside ? page_pixels[y * PAGE_MAXW + x] : 0;
        }
    }
}

// Every pixel is written, colour 0 included.
void fg_putimage(const unsigned char *buffer, int width, int height)
{
    kit_enter();
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++)
            page_put(int64_t(draw_x) + c, int64_t(draw_y) - r, buffer[long(r) * width + c]);
    vid_changed = 1;
}

// Only the pixels inside the clip window are written, and colour 0 is
// transparent.
void fg_clpimage(const unsigned char *buffer, int width, int height)
{
    kit_enter();
    for (int r = 0; r < height; r++) {
        int64_t y = int64_t(draw_y) - r;
        if (y < clip_miny || y > clip_maxy)
            continue;
        for (int c = 0; c < width; c++) {
            int64_t x = int64_t(draw_x) + c;
            unsigned char p = buffer[long(r) * width + c];
            if (p && x >= clip_minx && x <= clip_maxx)
                page_put(x, y, p);
        }
    }
    vid_changed = 1;
}
