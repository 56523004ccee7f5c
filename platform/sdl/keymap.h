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
