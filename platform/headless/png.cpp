// Saves the shown picture as a PNG, for a failing test's report.
#include "platform/headless.h"
#include "platform/model.h"
#include <cstdio>
#include <png.h>
#include <vector>

// The picture as a window of width x height shows it.
static std::vector<unsigned char> scaled(const std::vector<unsigned char> &rgb, int w, int h,
                                         int width, int height)
{
    int px, py, pw, ph;
    fit_picture(width, height, &px, &py, &pw, &ph);
    std::vector<unsigned char> out(size_t(width) * height * 3);
    for (int y = py; y < py + ph; y++)
        for (int x = px; x < px + pw; x++)
            for (int k = 0; k < 3; k++)
                out[(size_t(y) * width + x) * 3 + k] =
                    rgb[(size_t((y - py) * h / ph) * w + (x - px) * w / pw) * 3 + k];
    return out;
}

int hl_write_png(const char *path, const unsigned char *rgb, int w, int h)
{
    FILE *f = std::fopen(path, "wb");
    if (!f)
        return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return 0;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++)
        png_write_row(png, const_cast<unsigned char *>(rgb) + size_t(y) * w * 3);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// The text screen is written 640x400 as the font draws it; the graphics mode
// as its 320x200 window with the cursor.
int hl_save_png(const char *path, int width, int height)
{
    int text = vid_mode == MODE_TEXT;
    int w = text ? TEXT_PIXW : VIEW_W, h = text ? TEXT_PIXH : VIEW_H;
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    if (text)
        render_text(rgb.data(), 1, 1);
    else
        render_view(rgb.data());
    if (width > 0 && height > 0) {
        rgb = scaled(rgb, w, h, width, height);
        w = width;
        h = height;
    }
    return hl_write_png(path, rgb.data(), w, h);
}
