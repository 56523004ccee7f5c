// The PC's view of SDL's keys.
#pragma once
#include <SDL.h>

// The set-1 scan code of a key, 0 for keys the PC did not have.
int keymap_scan(SDL_Scancode sdl);

// The character code a key types outside text input (Esc, Enter, Backspace,
// Tab, Ctrl with a letter), or -1.
int keymap_code(SDL_Scancode sdl, int ctrl);

// The scan code an extended keystroke (0, scan) carries, or 0.
int keymap_extended(SDL_Scancode sdl, int numlock);

// The next character of UTF-8 text, moving *p past it.
unsigned keymap_utf8(const unsigned char **p);

// The code page 437 character that types a Unicode character, or -1 for
// control characters and characters the code page lacks.
int keymap_cp437(unsigned u);

// The keystrokes typed text makes, in order, at most room of them: code page
// 437 characters; what the code page lacks types nothing.  Gives how many.
int keymap_text(const char *utf8, unsigned char *out, int room);
