// SDL's scan codes (USB usage, by physical position) to the PC's set-1 scan
// codes the program tests, and the keystrokes keys make on the PC.
#include "platform/sdl/keymap.h"
#include "platform/font.h"

namespace {

// One row of the table below: an SDL key by its physical position, and the set-1 scan code the PC
// gave that key.
struct key_pair {
    SDL_Scancode sdl;
    int pc;
};

// Both Ctrl keys read as 29, both Alt keys as 56, both Enter keys as 28, as
// the program's handler sees them.
const key_pair pairs[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_KP_ENTER, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_RCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_NONUSHASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_KP_DIVIDE, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_RALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_HOME, 71},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_UP, 72},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_RIGHT, 77},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_DOWN, 80},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_DELETE, 83},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
};

} // namespace

int keymap_scan(SDL_Scancode sdl)
{
    // A linear search in table order. Several SDL keys can share one PC code (both Ctrl keys, for
    // instance), but each SDL key appears only once, so the first match is the only match.
    for (const key_pair &p : pairs)
        if (p.sdl == sdl)
            return p.pc;
    return 0;
}

// Keys that type a control character; keys that type text come as text.
int keymap_code(SDL_Scancode sdl, int ctrl)
{
    // These keys type the same control character whether or not Ctrl is held, so they are checked
    // before the Ctrl test below.
    switch (sdl) {
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    default: break;
    }
    // SDL's letter scan codes run A to Z in order, so Ctrl with a letter gives its place in the
    // alphabet: Ctrl+C is 2 past A, so it gives 3.
    if (ctrl && sdl >= SDL_SCANCODE_A && sdl <= SDL_SCANCODE_Z)
        return 1 + (sdl - SDL_SCANCODE_A);
    return -1;
}

// The cursor and editing keys and the function keys F1-F10 give 0 and their
// scan code.  The keypad's keys count only without Num Lock; with it they
// type digits.
int keymap_extended(SDL_Scancode sdl, int numlock)
{
    int pc = keymap_scan(sdl);
    // SDL numbers the keypad keys from KP_1 to KP_PERIOD in one run, holding the digits and the
    // point. Divide, multiply, minus, plus and Enter fall outside that run and are not affected by
    // Num Lock here.
    int keypad = sdl >= SDL_SCANCODE_KP_1 && sdl <= SDL_SCANCODE_KP_PERIOD;
    if (keypad && numlock)
        return 0;
    // 59 to 68 are F1 to F10. 71 to 83 are the cursor and editing keys, except 74 and 78, which
    // are keypad minus and plus and type text instead. For example, Up gives 72 and is returned,
    // while F11 gives 87 and so gives 0.
    if ((pc >= 59 && pc <= 68) || (pc >= 71 && pc <= 83 && pc != 74 && pc != 78))
        return pc;
    return 0;
}

unsigned keymap_utf8(const unsigned char **p)
{
    const unsigned char *s = *p;
    unsigned u = *s++;
    // The lead byte's top bits say how many continuation bytes follow, and the mask keeps only its
    // payload bits. For example, C3 A9 gives more = 1 and u = 3, then (3 << 6) | 0x29 = 0xE9.
    int more = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
    u &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
    // Decoding stops at the first byte that is not a continuation byte. A cut-short sequence
    // therefore leaves the next character, or the terminating NUL, in place for the next call.
    for (; more && (*s & 0xC0) == 0x80; more--)
        u = (u << 6) | (*s++ & 0x3F);
    *p = s;
    return u;
}

int keymap_cp437(unsigned u)
{
    if (u >= 32 && u < 127)
        return int(u);
    // Outside printable ASCII, the result is the first code from 128 to 255 whose table entry
    // equals u.
    for (int c = 128; c < 256; c++)
        if (cp437_unicode[c] == u)
            return c;
    return -1;
}

int keymap_text(const char *utf8, unsigned char *out, int room)
{
    const unsigned char *p = (const unsigned char *)utf8;
    int n = 0;
    // Stops at the NUL or when room is used up. A character with no code page 437 code still
    // consumes its input but adds nothing, so the count can be lower than the number of characters
    // read.
    while (*p && n < room) {
        int c = keymap_cp437(keymap_utf8(&p));
        if (c >= 0)
            out[n++] = (unsigned char)c;
    }
    return n;
}
