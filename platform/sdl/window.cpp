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

// The window, its renderer and one streaming texture per picture size.
SDL_Window *sdl_window = nullptr;
static SDL_Renderer *renderer = nullptr;
static SDL_Texture *text_texture = nullptr, *view_texture = nullptr;

// Presenting more often than the display refreshes only burns time.
static Uint32 refresh_ms = 16;
static Uint32 last_present = 0;

// What was shown last, to tell whether a present is needed: the text screen
// is written directly by the program, so it is compared, not flagged.
static unsigned char shown_cells[TEXT_COLS * TEXT_ROWS * 2];
static int shown_mode = -1, shown_blink = -1, shown_curx = -1, shown_cury = -1;
static int forced = 1;

// The text screen blinks its characters at about 2 Hz and its cursor twice
// as fast, like the VGA.
enum { CURSOR_BLINK_MS = 233, CHAR_BLINK_MS = 466 };

[[noreturn]] static void no_driver(const char *cause)
{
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
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        no_driver(SDL_GetError());
    if (offscreen_fallback())
        no_driver("No display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Closing the window arrives as the window's own event only.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    sdl_window = SDL_CreateWindow("KAZ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  960, 720, SDL_WINDOW_RESIZABLE);
    if (!sdl_window)
        no_driver(SDL_GetError());
    SDL_SetWindowMinimumSize(sdl_window, VIEW_W, VIEW_H * 6 / 5);
    renderer = SDL_CreateRenderer(sdl_window, -1, 0);
    if (!renderer)
        no_driver(SDL_GetError());
    text_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     TEXT_PIXW, TEXT_PIXH);
    view_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     VIEW_W, VIEW_H);
    if (!text_texture || !view_texture)
        no_driver(SDL_GetError());
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        refresh_ms = 1000 / mode.refresh_rate;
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

static int blink_phase()
{
    Uint32 t = SDL_GetTicks();
    return int((t / CURSOR_BLINK_MS) & 1) | int(((t / CHAR_BLINK_MS) & 1) << 1);
}

int sdl_until_blink()
{
    if (vid_mode != MODE_TEXT)
        return 50;
    return int(CURSOR_BLINK_MS - SDL_GetTicks() % CURSOR_BLINK_MS);
}

static int picture_changed()
{
    if (forced || vid_changed || vid_mode != shown_mode)
        return 1;
    if (vid_mode != MODE_TEXT)
        return 0;
    return blink_phase() != shown_blink || text_curx != shown_curx || text_cury != shown_cury ||
           std::memcmp(shown_cells, text_cells, sizeof shown_cells) != 0;
}

static void present()
{
    static std::vector<unsigned char> rgb(size_t(TEXT_PIXW) * TEXT_PIXH * 3);
    SDL_Texture *texture;
    int phase = blink_phase();
    if (vid_mode == MODE_TEXT) {
        render_text(rgb.data(), !(phase & 2), !(phase & 1));
        SDL_UpdateTexture(text_texture, nullptr, rgb.data(), TEXT_PIXW * 3);
        texture = text_texture;
    } else {
        render_view(rgb.data());
        SDL_UpdateTexture(view_texture, nullptr, rgb.data(), VIEW_W * 3);
        texture = view_texture;
    }
    SDL_Rect r = sdl_picture();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &r);
    SDL_RenderPresent(renderer);
    if (shown_mode != vid_mode) {
        int wx, wy;
        SDL_GetMouseState(&wx, &wy);
        sdl_pointer_shape(wx, wy);
    }
    std::memcpy(shown_cells, text_cells, sizeof shown_cells);
    shown_mode = vid_mode;
    shown_blink = phase;
    shown_curx = text_curx;
    shown_cury = text_cury;
    vid_changed = 0;
    forced = 0;
    last_present = SDL_GetTicks();
}

int sdl_until_present()
{
    if (!picture_changed())
        return 1000;
    Uint32 gone = SDL_GetTicks() - last_present;
    return gone >= refresh_ms ? 0 : int(refresh_ms - gone);
}

void sdl_present_if_due()
{
    if (picture_changed() && SDL_GetTicks() - last_present >= refresh_ms)
        present();
}
