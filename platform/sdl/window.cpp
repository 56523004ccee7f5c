// The SDL window: opened by the kit's first call, it shows the text screen
// or the page's 320x200 window, scaled with nearest neighbour into the
// largest 4:3 rectangle that fits, black bars around.
#include "platform/backend.h"
#include "platform/model.h"
#include "platform/sdl/sdl.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The window.  Pictures go to its own surface with a software scaled blit:
// on X11 that surface is the window's own, where an accelerated renderer
// would load the whole OpenGL stack (tens of megabytes, and a software
// rasteriser on machines without a GPU) to show a 320x200 picture.
SDL_Window *sdl_window = nullptr;

// Presenting more often than the display refreshes only burns time.
static Uint32 refresh_ms = 16;
static Uint32 last_present = 0;

// Set when the window must be drawn whole at the next present, whatever
// the model says changed (shown.cpp tracks that).
static int forced = 1;

[[noreturn]] static void no_driver(const char *cause)
{
    if (!cause || !*cause)
        cause = "The window system gave no reason.";
    std::printf("Fastgraph/Light video driver not installed.\n%s\n", cause);
    std::fflush(stdout);
    std::exit(1);
}

// SDL falls back to drawing off screen when it finds no display; that only
// counts as a display when asked for by name.
static int offscreen_fallback()
{
    const char *driver = SDL_GetCurrentVideoDriver();
    const char *asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || (std::strcmp(driver, "offscreen") && std::strcmp(driver, "dummy")))
        return 0;
    return !asked || SDL_strcasecmp(asked, driver) != 0;
}

void be_open()
{
    // Termination requests are the kit's own business (terminate.h): SDL
    // would turn them into a window close, which only leaves the level.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        no_driver(SDL_GetError());
    if (offscreen_fallback())
        no_driver("No display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    // X11 gives the window a surface of its own to draw in; drivers without
    // one (Wayland, KMSDRM) need SDL's framebuffer through a texture.
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window arrives as the window's own event only.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    sdl_window = SDL_CreateWindow("KAZ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                                  SDL_WINDOW_RESIZABLE);
    if (!sdl_window)
        no_driver(SDL_GetError());
    SDL_SetWindowMinimumSize(sdl_window, VIEW_W, VIEW_H * 6 / 5);
    if (!SDL_GetWindowSurface(sdl_window))
        no_driver(SDL_GetError());
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        refresh_ms = 1000 / mode.refresh_rate;
    sdl_watch_termination();
    kit_ready = 1;
}

SDL_Rect sdl_picture()
{
    int w = 1, h = 1;
    SDL_GetWindowSize(sdl_window, &w, &h);
    SDL_Rect r;
    fit_picture(w, h, &r.x, &r.y, &r.w, &r.h);
    return r;
}

void sdl_force_redraw()
{
    forced = 1;
}

int sdl_until_blink()
{
    return blink_wait(SDL_GetTicks());
}

static int picture_changed()
{
    return forced || shown_differs(blink_phase(SDL_GetTicks()));
}

// The picture last sent to the window, in the shown format: only the rows
// that changed since are scaled and sent again (a blinking cursor is one row
// of cells, not the whole window).
static std::vector<Uint32> shown_pixels(size_t(TEXT_PIXW) * TEXT_PIXH);
static int shown_w = 0, shown_h = 0;
static Uint32 shown_format = SDL_PIXELFORMAT_UNKNOWN;

// Converts the picture into the shown format and gives the span of rows
// that differ from what was shown (first > last when none).
static void convert(const unsigned char *rgb, int w, int y0, int y1, const SDL_PixelFormat *f,
                    int *first, int *last)
{
    *first = y1 + 1;
    *last = -1;
    for (int y = y0; y <= y1; y++) {
        int changed = 0;
        for (int x = 0; x < w; x++) {
            const unsigned char *c = rgb + 3 * (y * w + x);
            Uint32 p = Uint32(c[0] >> f->Rloss) << f->Rshift |
                       Uint32(c[1] >> f->Gloss) << f->Gshift |
                       Uint32(c[2] >> f->Bloss) << f->Bshift | f->Amask;
            changed |= shown_pixels[y * w + x] != p;
            shown_pixels[y * w + x] = p;
        }
        if (changed) {
            *first = y < *first ? y : *first;
            *last = y;
        }
    }
}

// The shown picture is kept in the window's own format when that has four
// bytes a pixel, so the scaled blit is a plain stretch; other windows (16-bit
// displays) get RGB888, which the blit converts.
static const SDL_PixelFormat *shownformat(const SDL_PixelFormat *window)
{
    static SDL_PixelFormat *rgb888 = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
    return window->BytesPerPixel == 4 ? window : rgb888;
}

// Window rows top to bottom - 1 of the picture rectangle r, stretched with
// nearest neighbour the way the pointer mapping reads them back: window pixel
// (r.x + i, r.y + j) shows picture pixel (i * w / r.w, j * h / r.h).  Only
// for a window surface in the shown format that holds r.
static void stretch(SDL_Surface *target, const SDL_Rect &r, int w, int h, int top, int bottom)
{
    static std::vector<int> cols;
    cols.resize(size_t(r.w));
    for (int i = 0; i < r.w; i++)
        cols[i] = int((long long)i * w / r.w);
    if (SDL_LockSurface(target) != 0)
        return;
    for (int y = top; y < bottom; y++) {
        const Uint32 *src = shown_pixels.data() + size_t((long long)(y - r.y) * h / r.h) * w;
        Uint32 *out = (Uint32 *)((Uint8 *)target->pixels + size_t(y) * target->pitch) + r.x;
        for (int i = 0; i < r.w; i++)
            out[i] = src[cols[i]];
    }
    SDL_UnlockSurface(target);
}

// Scales the picture into the window's own surface and sends the window the
// rows that changed; only rows y0 to y1 of rgb may differ from what was
// shown.  0 when the window could not take it.
static int show(const unsigned char *rgb, int w, int h, int y0, int y1)
{
    SDL_Surface *target = SDL_GetWindowSurface(sdl_window); // renewed on resize
    if (!target)
        return 0;
    const SDL_PixelFormat *f = shownformat(target->format);
    if (!f)
        return 0;
    int whole = forced || w != shown_w || h != shown_h || f->format != shown_format;
    int first, last;
    convert(rgb, w, whole ? 0 : y0, whole ? h - 1 : y1, f, &first, &last);
    shown_w = w;
    shown_h = h;
    shown_format = f->format;
    if (!whole && first > last)
        return 1;
    SDL_Rect r = sdl_picture();
    // The window rows that show picture rows first to last.
    int top = r.y + (first * r.h + h - 1) / h, bottom = r.y + ((last + 1) * r.h + h - 1) / h;
    int own = f == target->format && r.x >= 0 && r.y >= 0 && r.x + r.w <= target->w &&
              r.y + r.h <= target->h;
    if (whole)
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (own) {
        stretch(target, r, w, h, whole ? r.y : top, whole ? r.y + r.h : bottom);
    } else {
        SDL_Surface *picture =
            SDL_CreateRGBSurfaceWithFormatFrom(shown_pixels.data(), w, h, 32, w * 4, f->format);
        if (!picture)
            return 0;
        SDL_BlitScaled(picture, nullptr, target, &r);
        SDL_FreeSurface(picture);
    }
    if (whole) {
        SDL_UpdateWindowSurface(sdl_window);
        return 1;
    }
    SDL_Rect rows = {r.x, top, r.w, bottom - top};
    SDL_UpdateWindowSurfaceRects(sdl_window, &rows, 1);
    return 1;
}

// A picture the window could not take is shown whole at the next present.
static void present()
{
    static std::vector<unsigned char> rgb(size_t(TEXT_PIXW) * TEXT_PIXH * 3);
    int phase = blink_phase(SDL_GetTicks()), shown;
    if (vid_mode == MODE_TEXT) {
        int first = TEXT_ROWS, last = -1;
        for (int row = 0; row < TEXT_ROWS; row++)
            if (forced || shown_row_differs(row, phase)) {
                render_text_rows(rgb.data(), !(phase & 2), !(phase & 1), row, row);
                first = row < first ? row : first;
                last = row;
            }
        shown = show(rgb.data(), TEXT_PIXW, TEXT_PIXH, first * 16, last * 16 + 15);
    } else {
        render_view(rgb.data());
        shown = show(rgb.data(), VIEW_W, VIEW_H, 0, VIEW_H - 1);
    }
    if (shown_mode != vid_mode) {
        int wx, wy;
        SDL_GetMouseState(&wx, &wy);
        sdl_pointer_shape(wx, wy);
    }
    shown_now(phase);
    forced = !shown;
    last_present = SDL_GetTicks();
}

int sdl_until_present()
{
    if (!picture_changed())
        return -1;
    Uint32 gone = SDL_GetTicks() - last_present;
    return gone >= refresh_ms ? 0 : int(refresh_ms - gone);
}

void sdl_present_if_due()
{
    if (picture_changed() && SDL_GetTicks() - last_present >= refresh_ms)
        present();
}

// Files written on the desktop are on the disk already.
int be_filewritten(const char *, int)
{
    return 1;
}
