// The page's key and pointer events into the modelled keyboard and mouse, as
// the SDL window feeds them.  Keys reach KAZ while its screen has the focus;
// the browser keeps its own shortcuts unless KAZ reads the key.
#include "platform/model.h"
#include "platform/web/web.h"
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>

// The BIOS buffer held 15 keystrokes; a little more room does no harm.
enum { STROKE_ROOM = 32 };

static const char *const SCREEN = "#kaz";

// Events handled since web_events last asked.
static int arrived = 0;

EM_JS(void, kaz_wake, (), {
    if (Module.kazWake)
        Module.kazWake();
});

// The screen's rectangle on the page, in CSS pixels.
EM_JS(void, kaz_screen_rect, (double *r), {
    var b = Module.kazScreen.getBoundingClientRect();
    HEAPF64[r >> 3] = b.left;
    HEAPF64[(r >> 3) + 1] = b.top;
    HEAPF64[(r >> 3) + 2] = b.width;
    HEAPF64[(r >> 3) + 3] = b.height;
});

EM_JS(void, kaz_screen_cursor, (int hidden),
      { Module.kazScreen.style.cursor = hidden ? "none" : "default"; });

EM_JS(void, kaz_screen_focus, (), { Module.kazScreen.focus(); });

void web_arrived()
{
    arrived++;
    kaz_wake();
}

int web_events()
{
    int n = arrived;
    arrived = 0;
    return n;
}

void web_pointer_shape()
{
    kaz_screen_cursor(vid_mode == MODE_GRAPHICS);
}

static void stroke(int code, int scan)
{
    if (key_waiting() < STROKE_ROOM)
        key_stroke(code, scan);
}

// One character, as the browser names a key that types; what code page 437
// has is typed.  Longer names ("Shift", "ArrowUp") type nothing.
static void typed_key(const char *utf8)
{
    const unsigned char *p = (const unsigned char *)utf8;
    int c = keymap_cp437(keymap_utf8(&p));
    if (!*p && c >= 0)
        stroke(c, 0);
}

// Whether the browser's own action of a key gives way to KAZ: not for Tab
// (the page's other controls), the function keys KAZ does not read, nor the
// browser's Ctrl, Alt and Meta shortcuts, except Ctrl with + and -, which
// step values by 10.
static int kaz_takes(SDL_Scancode sdl, const EmscriptenKeyboardEvent *e)
{
    int pc = keymap_scan(sdl);
    if (!pc || sdl == SDL_SCANCODE_TAB || e->metaKey)
        return 0;
    if (pc >= 59 && pc <= 88 && pc != 67 && (pc <= 68 || pc >= 87))
        return 0;
    int alone = pc == 29 || pc == 56 || pc == 42 || pc == 54;
    int step = sdl == SDL_SCANCODE_MINUS || sdl == SDL_SCANCODE_EQUALS ||
               sdl == SDL_SCANCODE_KP_PLUS || sdl == SDL_SCANCODE_KP_MINUS;
    if (e->ctrlKey && !alone && !step)
        return 0;
    return !e->altKey || alone;
}

static EM_BOOL key_event(int type, const EmscriptenKeyboardEvent *e, void *)
{
    SDL_Scancode sdl = web_keyplace(e->code);
    int scan = keymap_scan(sdl);
    web_arrived();
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        key_up(scan);
        return kaz_takes(sdl, e);
    }
    if (!e->repeat)
        key_down(scan);
    // A keypad key with Num Lock types its digit; without, it names its key.
    int keypad = sdl >= SDL_SCANCODE_KP_1 && sdl <= SDL_SCANCODE_KP_PERIOD;
    int numlock = keypad && std::strlen(e->key) == 1;
    int code = keymap_code(sdl, e->ctrlKey);
    int ext = keymap_extended(sdl, numlock);
    if (code >= 0)
        stroke(code, 0);
    else if (ext)
        stroke(0, ext);
    else if (!e->metaKey && e->ctrlKey == e->altKey)
        typed_key(e->key);
    return kaz_takes(sdl, e) ||
           (!e->ctrlKey && !e->altKey && !e->metaKey && e->key[0] && !e->key[1]);
}

// A key let go while the screen had no focus never reaches it.
static EM_BOOL blur_event(int, const EmscriptenFocusEvent *, void *)
{
    for (int scan = 1; scan < 128; scan++)
        key_up(scan);
    web_arrived();
    return EM_FALSE;
}

// Where a page position falls on the picture: positions beyond the screen
// give pixels beyond the window, which the mouse limits pull back to the
// edge, so that pushing against it pans.
static void page_position(const EmscriptenMouseEvent *e, int *x, int *y)
{
    double r[4];
    kaz_screen_rect(r);
    int px, py, pw, ph;
    fit_picture(int(r[2]), int(r[3]), &px, &py, &pw, &ph);
    window_to_page(int(e->clientX - r[0]), int(e->clientY - r[1]), px, py, pw, ph, x, y);
}

static EM_BOOL move_event(int, const EmscriptenMouseEvent *e, void *)
{
    if (vid_mode != MODE_GRAPHICS)
        return EM_FALSE;
    int x, y;
    page_position(e, &x, &y);
    mq_move(x, y);
    web_arrived();
    return EM_FALSE;
}

static EM_BOOL button_event(int type, const EmscriptenMouseEvent *e, void *)
{
    int bit = e->button == 0 ? 1 : e->button == 2 ? 2 : 0;
    if (!bit)
        return EM_FALSE;
    int down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (down)
        kaz_screen_focus();
    if (vid_mode == MODE_GRAPHICS) {
        int x, y;
        page_position(e, &x, &y);
        mq_move(x, y);
        mq_button(bit, down);
    } else {
        mouse_buttons = down ? mouse_buttons | bit : mouse_buttons & ~bit;
    }
    web_arrived();
    return down;
}

void web_input_init()
{
    emscripten_set_keydown_callback(SCREEN, nullptr, 0, key_event);
    emscripten_set_keyup_callback(SCREEN, nullptr, 0, key_event);
    emscripten_set_blur_callback(SCREEN, nullptr, 0, blur_event);
    emscripten_set_mousedown_callback(SCREEN, nullptr, 0, button_event);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, button_event);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, move_event);
}
