// The page's canvas shows the text screen (640x400) or the page's 320x200
// window at their own sizes; the page scales the canvas to the largest 4:3
// rectangle that fits, nearest neighbour, as the SDL window scales its
// picture.  Only the rows that changed are sent to the canvas.
#include "platform/backend.h"
#include "platform/model.h"
#include "platform/web/web.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <vector>

// When the last picture went to the canvas; presenting more often than the
// display refreshes only burns time.
static double last_present = -1e9;
constexpr double REFRESH_MS = 16;

// The picture as RGBA, the canvas's own format.
static std::vector<unsigned char> rgba(size_t(TEXT_PIXW) * TEXT_PIXH * 4);

EM_JS(void, kaz_canvas_show, (const unsigned char *px, int w, int h, int y0, int y1), {
    var c = Module.canvas, g = Module.kazContext;
    if (!g || c.width != w || c.height != h) {
        c.width = w;
        c.height = h;
        g = Module.kazContext = c.getContext("2d", {willReadFrequently: true});
        Module.kazImage = g.createImageData(w, h);
        y0 = 0;
        y1 = h - 1;
    }
    var img = Module.kazImage;
    img.data.set(HEAPU8.subarray(px + y0 * w * 4, px + (y1 + 1) * w * 4), y0 * w * 4);
    g.putImageData(img, 0, 0, 0, y0, w, y1 - y0 + 1);
    if (Module.onPicture)
        Module.onPicture();
});

EM_JS(int, kaz_canvas_present, (), { return Module.canvas ? 1 : 0; });

void be_open()
{
    if (!kaz_canvas_present()) {
        std::printf("Fastgraph/Light video driver not installed.\nThe page has no canvas.\n");
        std::exit(1);
    }
    web_input_init();
    kit_ready = 1;
}

static unsigned long now_ms()
{
    return (unsigned long)emscripten_get_now();
}

int web_until_blink()
{
    return blink_wait(now_ms());
}

static void send(const unsigned char *rgb, int w, int h, int y0, int y1)
{
    for (int i = y0 * w; i < (y1 + 1) * w; i++) {
        std::memcpy(&rgba[size_t(i) * 4], rgb + size_t(i) * 3, 3);
        rgba[size_t(i) * 4 + 3] = 255;
    }
    kaz_canvas_show(rgba.data(), w, h, y0, y1);
}

static void present()
{
    static std::vector<unsigned char> rgb(size_t(TEXT_PIXW) * TEXT_PIXH * 3);
    int phase = blink_phase(now_ms());
    if (vid_mode == MODE_TEXT) {
        int first = TEXT_ROWS, last = -1;
        for (int row = 0; row < TEXT_ROWS; row++)
            if (shown_row_differs(row, phase)) {
                render_text_rows(rgb.data(), !(phase & 2), !(phase & 1), row, row);
                first = row < first ? row : first;
                last = row;
            }
        if (first <= last)
            send(rgb.data(), TEXT_PIXW, TEXT_PIXH, first * 16, last * 16 + 15);
    } else {
        render_view(rgb.data());
        send(rgb.data(), VIEW_W, VIEW_H, 0, VIEW_H - 1);
    }
    if (shown_mode != vid_mode)
        web_pointer_shape();
    shown_now(phase);
    last_present = emscripten_get_now();
}

int web_until_present()
{
    if (!shown_differs(blink_phase(now_ms())))
        return -1;
    double gone = emscripten_get_now() - last_present;
    return gone >= REFRESH_MS ? 0 : int(REFRESH_MS - gone);
}

void web_present_if_due()
{
    if (shown_differs(blink_phase(now_ms())) && emscripten_get_now() - last_present >= REFRESH_MS)
        present();
}
