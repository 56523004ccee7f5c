// The browser names keys by their place on the keyboard (KeyboardEvent.code);
// SDL numbers the same places with the USB usage codes.  This table is the
// one step from the first to the second, so that the rest of the mapping to
// the PC's scan codes and keystrokes is the SDL window's own.
#include "platform/web/web.h"
#include <cstring>

namespace {

// Turns the place name a browser key event carries into an SDL scancode, so that input.cpp can
// hand it to the same keymap functions the SDL window uses. Each key_name pairs one such name with
// its scancode. The names table is the only data and never changes. web_keyplace searches it front
// to back on every key down and key up, and returns the scancode of the first exact match. There
// is no setup and no order of calls to keep.
struct key_name {
    const char *code;
    SDL_Scancode sdl;
};

// Each name appears once, so the search order decides nothing. Matching uses strcmp, so case and
// spelling must be exactly as the browser reports them: "KeyA" matches, while "keya" or "A" does
// not. Only the keys listed here reach the keymap as themselves; a browser name missing from the
// table, such as the Meta keys, falls through to SDL_SCANCODE_UNKNOWN. Adding a key means adding
// its pair here.
const key_name names[] = {
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"Digit1", SDL_SCANCODE_1},
    {"Digit2", SDL_SCANCODE_2},
    {"Digit3", SDL_SCANCODE_3},
    {"Digit4", SDL_SCANCODE_4},
    {"Digit5", SDL_SCANCODE_5},
    {"Digit6", SDL_SCANCODE_6},
    {"Digit7", SDL_SCANCODE_7},
    {"Digit8", SDL_SCANCODE_8},
    {"Digit9", SDL_SCANCODE_9},
    {"Digit0", SDL_SCANCODE_0},
    {"Minus", SDL_SCANCODE_MINUS},
    {"Equal", SDL_SCANCODE_EQUALS},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Tab", SDL_SCANCODE_TAB},
    {"KeyQ", SDL_SCANCODE_Q},
    {"KeyW", SDL_SCANCODE_W},
    {"KeyE", SDL_SCANCODE_E},
    {"KeyR", SDL_SCANCODE_R},
    {"KeyT", SDL_SCANCODE_T},
    {"KeyY", SDL_SCANCODE_Y},
    {"KeyU", SDL_SCANCODE_U},
    {"KeyI", SDL_SCANCODE_I},
    {"KeyO", SDL_SCANCODE_O},
    {"KeyP", SDL_SCANCODE_P},
    {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
    {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
    {"Enter", SDL_SCANCODE_RETURN},
    {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"ControlLeft", SDL_SCANCODE_LCTRL},
    {"ControlRight", SDL_SCANCODE_RCTRL},
    {"KeyA", SDL_SCANCODE_A},
    {"KeyS", SDL_SCANCODE_S},
    {"KeyD", SDL_SCANCODE_D},
    {"KeyF", SDL_SCANCODE_F},
    {"KeyG", SDL_SCANCODE_G},
    {"KeyH", SDL_SCANCODE_H},
    {"KeyJ", SDL_SCANCODE_J},
    {"KeyK", SDL_SCANCODE_K},
    {"KeyL", SDL_SCANCODE_L},
    {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Quote", SDL_SCANCODE_APOSTROPHE},
    {"Backquote", SDL_SCANCODE_GRAVE},
    {"ShiftLeft", SDL_SCANCODE_LSHIFT},
    {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"KeyZ", SDL_SCANCODE_Z},
    {"KeyX", SDL_SCANCODE_X},
    {"KeyC", SDL_SCANCODE_C},
    {"KeyV", SDL_SCANCODE_V},
    {"KeyB", SDL_SCANCODE_B},
    {"KeyN", SDL_SCANCODE_N},
    {"KeyM", SDL_SCANCODE_M},
    {"Comma", SDL_SCANCODE_COMMA},
    {"Period", SDL_SCANCODE_PERIOD},
    {"Slash", SDL_SCANCODE_SLASH},
    {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"ShiftRight", SDL_SCANCODE_RSHIFT},
    {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"AltLeft", SDL_SCANCODE_LALT},
    {"AltRight", SDL_SCANCODE_RALT},
    {"Space", SDL_SCANCODE_SPACE},
    {"CapsLock", SDL_SCANCODE_CAPSLOCK},
    {"F1", SDL_SCANCODE_F1},
    {"F2", SDL_SCANCODE_F2},
    {"F3", SDL_SCANCODE_F3},
    {"F4", SDL_SCANCODE_F4},
    {"F5", SDL_SCANCODE_F5},
    {"F6", SDL_SCANCODE_F6},
    {"F7", SDL_SCANCODE_F7},
    {"F8", SDL_SCANCODE_F8},
    {"F9", SDL_SCANCODE_F9},
    {"F10", SDL_SCANCODE_F10},
    {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
    {"Home", SDL_SCANCODE_HOME},
    {"Numpad7", SDL_SCANCODE_KP_7},
    {"ArrowUp", SDL_SCANCODE_UP},
    {"Numpad8", SDL_SCANCODE_KP_8},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"Numpad9", SDL_SCANCODE_KP_9},
    {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
    {"ArrowLeft", SDL_SCANCODE_LEFT},
    {"Numpad4", SDL_SCANCODE_KP_4},
    {"Numpad5", SDL_SCANCODE_KP_5},
    {"ArrowRight", SDL_SCANCODE_RIGHT},
    {"Numpad6", SDL_SCANCODE_KP_6},
    {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
    {"End", SDL_SCANCODE_END},
    {"Numpad1", SDL_SCANCODE_KP_1},
    {"ArrowDown", SDL_SCANCODE_DOWN},
    {"Numpad2", SDL_SCANCODE_KP_2},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"Numpad3", SDL_SCANCODE_KP_3},
    {"Insert", SDL_SCANCODE_INSERT},
    {"Numpad0", SDL_SCANCODE_KP_0},
    {"Delete", SDL_SCANCODE_DELETE},
    {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
    {"F11", SDL_SCANCODE_F11},
    {"F12", SDL_SCANCODE_F12},
};

} // namespace

SDL_Scancode web_keyplace(const char *code)
{
    // A linear pass over about a hundred entries, each checked with strcmp. This runs once per key
    // event, which is rare enough that no index or hash is kept.
    for (const key_name &k : names)
        if (std::strcmp(k.code, code) == 0)
            return k.sdl;
    // Reached when no entry matches. key_event passes this value on to keymap_scan, keymap_code
    // and keymap_extended like any other scancode, and still counts the event through web_arrived.
    return SDL_SCANCODE_UNKNOWN;
}
