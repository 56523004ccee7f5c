// The page's screen shows the text screen (640x400) or the page's 320x200
// window at their own sizes; the page scales the picture to the largest 4:3
// rectangle that fits, nearest neighbour, as the SDL window scales its
// picture.  Only the rows that changed are sent to the canvas.
#include "platform/backend.h"
#include "platform/model.h"
#include "platform/web/web.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <vector>

// When the last picture went to the canvas; presenting more often than the
// display refreshes only burns time.
static double last_present = -1e9;
constexpr double REFRESH_MS = 16;

// The picture as RGBA, the canvas's own format, as the canvas holds it: the
// rectangle that differs from it is all that is sent.
static std::vector<uint32_t> shown_px(size_t(TEXT_PIXW) * TEXT_PIXH);
static int shown_w = 0, shown_h = 0;

// Puts the rectangle x0..x1, y0..y1 of the picture (w wide, h high) on the
// canvas of its size, straight from the program's memory.  The page's screen
// holds one canvas for each size, made on first use, and shows the one in use:
// resizing a single canvas at a mode change made it a new backing store, which
// took about a third of the time from Enter to the map drawn (3.6 ms to 2.5).
EM_JS(void, kaz_canvas_show,
      (const unsigned char *px, int w, int h, int x0, int y0, int x1, int y1), {
          var all = Module.kazCanvases || (Module.kazCanvases = {});
          var c = all[w];
          if (!c) {
              c = all[w] = document.createElement("canvas");
              c.width = w;
              c.height = h;
              // Desynchronized, a changed rectangle reaches the screen
              // without a frame of the whole page: the idle tab's cursor
              // blink costs less than half of what it did.
              c.kazContext = c.getContext("2d", {willReadFrequently : true, desynchronized : true});
              c.hidden = true;
              Module.kazScreen.appendChild(c);
          }
          if (c.hidden) {
              for (var k in all)
                  all[k].hidden = all[k] != c;
          }
          var img = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, px, w * h * 4), w, h);
          c.kazContext.putImageData(img, 0, 0, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
          if (Module.onPicture)
              Module.onPicture();
      });

EM_JS(int, kaz_canvas_present, (), { return Module.kazScreen ? 1 : 0; });

void be_open()
{
    if (!kaz_canvas_present()) {
        std::printf("Fastgraph/Light video driver not installed.\nThe page has no screen.\n");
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

// Sends what changed in rows y0 to y1 of the new picture: a blinking cursor
// or a moved pointer is a few pixels.
static void send(const uint32_t *next, int w, int h, int y0, int y1)
{
    unsigned char *px = reinterpret_cast<unsigned char *>(shown_px.data());
    // A new size is sent whole, without comparing.
    if (w != shown_w || h != shown_h) {
        std::memcpy(shown_px.data(), next, size_t(w) * h * 4);
        shown_w = w;
        shown_h = h;
        kaz_canvas_show(px, w, h, 0, 0, w - 1, h - 1);
        return;
    }
    int x0 = w, x1 = -1, top = h, bottom = -1;
    for (int y = y0; y <= y1; y++)
        for (int x = 0; x < w; x++) {
            size_t i = size_t(y) * w + x;
            if (shown_px[i] == next[i])
                continue;
            shown_px[i] = next[i];
            x0 = x < x0 ? x : x0;
            x1 = x > x1 ? x : x1;
            top = y < top ? y : top;
            bottom = y;
        }
    if (x0 <= x1)
        kaz_canvas_show(px, w, h, x0, top, x1, bottom);
}

static void present()
{
    // Rendered straight as RGBA: a conversion pass of its own made the time
    // from the map drawn to the canvas given it 0.32 ms instead of 0.2.
    static std::vector<uint32_t> next(size_t(TEXT_PIXW) * TEXT_PIXH);
    unsigned char *rgba = reinterpret_cast<unsigned char *>(next.data());
    int phase = blink_phase(now_ms());
    if (vid_mode == MODE_TEXT) {
        int first = TEXT_ROWS, last = -1;
        for (int row = 0; row < TEXT_ROWS; row++)
            if (shown_row_differs(row, phase)) {
                render_text_rows(rgba, !(phase & 2), !(phase & 1), row, row, 4);
                first = row < first ? row : first;
                last = row;
            }
        if (first <= last)
            send(next.data(), TEXT_PIXW, TEXT_PIXH, first * 16, last * 16 + 15);
    } else {
        render_view(rgba, 4);
        send(next.data(), VIEW_W, VIEW_H, 0, VIEW_H - 1);
    }
    if (shown_mode != vid_mode)
        web_pointer_shape();
    shown_now(phase);
    last_present = emscripten_get_now();
}

// A new mode is shown at once: its whole picture waits for it, and modes
// change far less often than the display refreshes.
static int due_now()
{
    return vid_mode != shown_mode || emscripten_get_now() - last_present >= REFRESH_MS;
}

int web_until_present()
{
    if (!shown_differs(blink_phase(now_ms())))
        return -1;
    if (vid_mode != shown_mode)
        return 0;
    double gone = emscripten_get_now() - last_present;
    return gone >= REFRESH_MS ? 0 : int(REFRESH_MS - gone);
}

void web_present_if_due()
{
    if (shown_differs(blink_phase(now_ms())) && due_now())
        present();
}
