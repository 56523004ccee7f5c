// Shared inside the browser backend: a canvas on the page shows the picture,
// the page's key and pointer events feed the modelled devices, and every wait
// yields to the browser, which only then delivers events and shows the canvas.
#pragma once
#include "platform/sdl/keymap.h"

// The key at a KeyboardEvent.code, as the SDL window numbers it.
SDL_Scancode web_keyplace(const char *code);

// Registers the page's key and pointer callbacks.
void web_input_init();

// Input events that arrived since the last call.
int web_events();

// Something arrived: counted for the next poll, and a sleep ends.
void web_arrived();

// Shows the picture again if it changed, at most once per display refresh.
void web_present_if_due();

// Milliseconds until a changed picture may be shown; -1 when unchanged.
int web_until_present();

// Milliseconds until the blinking text or cursor next changes; -1 when
// nothing blinks.
int web_until_blink();

// The system pointer shows over the canvas on the text screen only.
void web_pointer_shape();

// Types a WAD location the page asked for, once the level screen reads keys.
void web_type_location();
