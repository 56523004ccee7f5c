// Window events into the modelled mouse and keyboard, and the waits: a poll
// handles what is pending and presents a changed picture; a wait sleeps in
// SDL until the next event, waking before it only for a picture waiting for
// the display's refresh, the text screen's blink and the bell's device.
#include "platform/backend.h"
#include "platform/model.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl.h"
#include "platform/terminate.h"
#include <cerrno>
#include <unistd.h>

// The BIOS buffer held 15 keystrokes; a little more room does no harm.
enum { STROKE_ROOM = 32 };

// A window position to the page pixel it shows.
static void page_position(int wx, int wy, int *x, int *y)
{
    SDL_Rect r = sdl_picture();
    window_to_page(wx, wy, r.x, r.y, r.w, r.h, x, y);
}

void sdl_pointer_shape(int wx, int wy)
{
    SDL_Rect r = sdl_picture();
    int over = wx >= r.x && wx < r.x + r.w && wy >= r.y && wy < r.y + r.h;
    SDL_ShowCursor(over && vid_mode == MODE_GRAPHICS ? SDL_DISABLE : SDL_ENABLE);
}

static void stroke(int code, int scan)
{
    if (key_waiting() < STROKE_ROOM)
        key_stroke(code, scan);
}

static void typed_text(const char *utf8)
{
    unsigned char codes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
    int n = keymap_text(utf8, codes, sizeof codes);
    for (int i = 0; i < n; i++)
        stroke(codes[i], 0);
}

static void key_event(const SDL_KeyboardEvent &k)
{
    if (k.keysym.scancode == SDL_SCANCODE_F11) {
        if (k.type == SDL_KEYDOWN && !k.repeat) {
            int full = SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(sdl_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return;
    }
    int scan = keymap_scan(k.keysym.scancode);
    if (k.type == SDL_KEYUP) {
        key_up(scan);
        return;
    }
    if (!k.repeat)
        key_down(scan);
    int code = keymap_code(k.keysym.scancode, (k.keysym.mod & KMOD_CTRL) != 0);
    int ext = keymap_extended(k.keysym.scancode, (k.keysym.mod & KMOD_NUM) != 0);
    if (code >= 0)
        stroke(code, 0);
    else if (ext)
        stroke(0, ext);
}

// Closing the window (or interrupting the program) is Esc: the next key read
// on the text screen, a held Esc until the program has seen it in the
// graphics mode.
static void close_request()
{
    if (vid_mode == MODE_TEXT)
        key_push_front(27);
    else
        key_close_esc = 1;
}

static void button_event(const SDL_MouseButtonEvent &b)
{
    int bit = b.button == SDL_BUTTON_LEFT ? 1 : b.button == SDL_BUTTON_RIGHT ? 2 : 0;
    if (!bit)
        return;
    int down = b.type == SDL_MOUSEBUTTONDOWN;
    if (vid_mode == MODE_GRAPHICS) {
        mq_button(bit, down);
    } else {
        mouse_buttons = down ? mouse_buttons | bit : mouse_buttons & ~bit;
    }
}

void sdl_handle(const SDL_Event &e)
{
    int x, y;
    switch (e.type) {
    case SDL_QUIT: close_request(); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key_event(e.key); break;
    case SDL_TEXTINPUT: typed_text(e.text.text); break;
    case SDL_MOUSEMOTION:
        sdl_pointer_shape(e.motion.x, e.motion.y);
        if (vid_mode == MODE_GRAPHICS) {
            page_position(e.motion.x, e.motion.y, &x, &y);
            mq_move(x, y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: button_event(e.button); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            close_request();
        sdl_force_redraw();
        break;
    default: break;
    }
}

int sdl_pump()
{
    SDL_Event e;
    int n = 0;
    while (SDL_PollEvent(&e)) {
        sdl_handle(e);
        n++;
    }
    return n;
}

// SDL's wait sleeps where a signal does not reach it, and the signal handler
// may not call SDL; a thread of its own turns the handler's byte into an
// event, which ends the wait.  The event itself means nothing: the model sees
// the request after the poll.
static int watch_termination(void *)
{
    char c;
    for (;;) {
        ssize_t n = read(term_fd(), &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        SDL_Event e = {};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    }
}

void sdl_watch_termination()
{
    term_listen();
    if (term_fd() < 0)
        return;
    SDL_Thread *t = SDL_CreateThread(watch_termination, "kaz-termination", nullptr);
    if (t)
        SDL_DetachThread(t);
}

int be_pump(be_read, int)
{
    int events = sdl_pump();
    int handed = mq_apply();
    sdl_present_if_due();
    sdl_audio_idle();
    return events || handed;
}

void be_peek(be_read, int) {}

// Waits up to ms (no limit when negative) for one event and handles it.
static void wait_event(int ms)
{
    SDL_Event e;
    int got = ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, ms < 1 ? 1 : ms);
    if (got)
        sdl_handle(e);
}

static int sooner(int a, int b)
{
    return a < 0 ? b : b < 0 ? a : a < b ? a : b;
}

void be_wait(int ms)
{
    wait_event(sooner(sooner(ms, sdl_until_present()), sooner(sdl_until_blink(), sdl_audio_due())));
}

// 18.2 ticks a second; the window stays live meanwhile and the cursor
// follows the pointer (a button change still waits for a poll to see it).
void be_waitfor(int ticks)
{
    Uint32 start = SDL_GetTicks(), span = Uint32(ticks * 10000.0 / 182 + 0.5);
    while (!term_requested()) {
        sdl_pump();
        mq_apply();
        sdl_present_if_due();
        sdl_audio_idle();
        Uint32 gone = SDL_GetTicks() - start;
        if (gone >= span)
            break;
        be_wait(int(span - gone));
    }
}

// The system pointer is put on the page pixel the mouse is at, when the
// window has the input focus and the pixel shows.  A pointer pushed past the
// window's edge has left the window, and is brought back all the same: that
// is what keeps edge panning going.  Moves still waiting were made over the
// old window and would land on the wrong page pixels over the new one; the
// warp's own move replaces them.
void be_viewmoved()
{
    if (vid_mode != MODE_GRAPHICS || !(SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_INPUT_FOCUS))
        return;
    SDL_Rect r = sdl_picture();
    int wx, wy;
    if (!page_to_window(mouse_x, mouse_y, r.x, r.y, r.w, r.h, &wx, &wy))
        return;
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
    SDL_WarpMouseInWindow(sdl_window, wx, wy);
}
