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

// What was shown last, to tell whether a present is needed: the text screen
// is written directly by the program, so it is compared, not flagged.
static unsigned char shown_cells[TEXT_COLS * TEXT_ROWS * 2];
static int shown_mode = -1, shown_blink = -1, shown_curx = -1, shown_cury = -1;
static double last_present = -1e9;

// Presenting more often than the display refreshes only burns time.
constexpr double REFRESH_MS = 16;

// The text screen blinks its characters at about 2 Hz and its cursor twice
// as fast, like the VGA.
enum { CURSOR_BLINK_MS = 233, CHAR_BLINK_MS = 466 };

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

static int blink_phase()
{
    long t = long(emscripten_get_now());
    return int((t / CURSOR_BLINK_MS) & 1) | int(((t / CHAR_BLINK_MS) & 1) << 1);
}

int web_until_blink()
{
    if (vid_mode != MODE_TEXT)
        return 1000;
    return int(CURSOR_BLINK_MS - long(emscripten_get_now()) % CURSOR_BLINK_MS);
}

// Whether a row of the text screen may look different from when it was last
// shown: its cells changed, the cursor is or was on it, or it holds blinking
// characters and the blink turned.
static int text_row_changed(int row, int phase)
{
    const int bytes = TEXT_COLS * 2;
    if (shown_mode != MODE_TEXT)
        return 1;
    if (std::memcmp(shown_cells + row * bytes, text_cells + row * bytes, bytes) != 0)
        return 1;
    if ((row == shown_cury || row == text_cury) &&
        ((phase ^ shown_blink) & 1 || text_curx != shown_curx || text_cury != shown_cury))
        return 1;
    if ((phase ^ shown_blink) & 2)
        for (int c = 0; c < TEXT_COLS; c++)
            if (text_cells[row * bytes + c * 2 + 1] & 0x80)
                return 1;
    return 0;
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
    int phase = blink_phase();
    if (vid_mode == MODE_TEXT) {
        int first = TEXT_ROWS, last = -1;
        for (int row = 0; row < TEXT_ROWS; row++)
            if (text_row_changed(row, phase)) {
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
    std::memcpy(shown_cells, text_cells, sizeof shown_cells);
    shown_mode = vid_mode;
    shown_blink = phase;
    shown_curx = text_curx;
    shown_cury = text_cury;
    vid_changed = 0;
    last_present = emscripten_get_now();
}

static int picture_changed()
{
    if (vid_changed || vid_mode != shown_mode)
        return 1;
    if (vid_mode != MODE_TEXT)
        return 0;
    return blink_phase() != shown_blink || text_curx != shown_curx || text_cury != shown_cury ||
           std::memcmp(shown_cells, text_cells, sizeof shown_cells) != 0;
}

int web_until_present()
{
    if (!picture_changed())
        return 1000;
    double gone = emscripten_get_now() - last_present;
    return gone >= REFRESH_MS ? 0 : int(REFRESH_MS - gone);
}

void web_present_if_due()
{
    if (picture_changed() && emscripten_get_now() - last_present >= REFRESH_MS)
        present();
}
