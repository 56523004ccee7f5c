// Window events into the modelled mouse and keyboard, and the waits of the
// kit's input reads: every read handles what is pending and presents a changed
// picture; a read that finds nothing new waits about a millisecond for the
// next event, so that a program polling in a tight loop stays almost idle.
#include "platform/backend.h"
#include "platform/font.h"
#include "platform/model.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl.h"

// The BIOS buffer held 15 keystrokes; a little more room does no harm.
enum { STROKE_ROOM = 32 };

// How long a poll that found nothing new waits for the next event: a
// millisecond while the user is busy, longer once nothing has happened for a
// while.  An event ends the wait at once either way, so the longer wait costs
// no response time; it spares the wake-ups that would keep a core busy.
enum { BUSY_WAIT_MS = 1, IDLE_WAIT_MS = 50, IDLE_AFTER_POLLS = 100 };

// Polls in a row that found nothing new.
static int quiet_polls = 0;

// The previous input read, to tell a busy wait on one key from the reads of
// several keys in one pass of a loop.
static int prev_call = -1, prev_arg = 0;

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

// Text arrives as UTF-8; what code page 437 has is typed, the rest is not.
static void typed_text(const char *utf8)
{
    const unsigned char *p = (const unsigned char *)utf8;
    while (*p) {
        unsigned u = *p++;
        int more = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
        u &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        for (; more && (*p & 0xC0) == 0x80; more--)
            u = (u << 6) | (*p++ & 0x3F);
        if (u >= 32 && u < 127) {
            stroke(int(u), 0);
            continue;
        }
        for (int c = 128; c < 256; c++)
            if (cp437_unicode[c] == u)
                stroke(c, 0);
    }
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
    case SDL_QUIT:
        close_request();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key_event(e.key);
        break;
    case SDL_TEXTINPUT:
        typed_text(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        sdl_pointer_shape(e.motion.x, e.motion.y);
        if (vid_mode == MODE_GRAPHICS) {
            page_position(e.motion.x, e.motion.y, &x, &y);
            mq_move(x, y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        button_event(e.button);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            close_request();
        sdl_force_redraw();
        break;
    default:
        break;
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

// Waits up to ms for one event and handles it.
static void wait_event(int ms)
{
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms < 1 ? 1 : ms))
        sdl_handle(e);
}

// The reads of several keys in one pass of a loop see the state the pass's
// poll brought; only polls ask the window, which keeps a busy loop cheap.
void be_poll(be_read call, int arg)
{
    int repeated = call == BE_KBTEST && prev_call == BE_KBTEST && prev_arg == arg;
    prev_call = call;
    prev_arg = arg;
    if (call == BE_KBTEST && !repeated)
        return;
    key_age_latches();
    // A button change queued behind one no poll has seen yet is no news: a
    // loop waiting on a key while a button is held must still wait.
    int events = sdl_pump();
    int handed = mq_apply();
    sdl_present_if_due();
    sdl_audio_idle();
    if (events || handed) {
        quiet_polls = 0;
        return;
    }
    int wait = ++quiet_polls < IDLE_AFTER_POLLS ? BUSY_WAIT_MS : IDLE_WAIT_MS;
    int due = sdl_until_present();
    wait_event(due < wait ? due : wait);
    mq_apply();
    sdl_present_if_due();
}

void be_waitkey()
{
    while (!key_waiting()) {
        sdl_pump();
        sdl_present_if_due();
        sdl_audio_idle();
        int blink = sdl_until_blink(), due = sdl_until_present();
        if (!key_waiting())
            wait_event(due < blink ? due : blink);
    }
}

// 18.2 ticks a second; the window stays live meanwhile and the cursor
// follows the pointer (a button change still waits for a poll to see it).
void be_waitfor(int ticks)
{
    Uint32 start = SDL_GetTicks(), span = Uint32(ticks * 10000.0 / 182 + 0.5);
    for (;;) {
        sdl_pump();
        mq_apply();
        sdl_present_if_due();
        sdl_audio_idle();
        Uint32 gone = SDL_GetTicks() - start;
        if (gone >= span)
            break;
        int left = int(span - gone);
        wait_event(left < 10 ? left : 10);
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
