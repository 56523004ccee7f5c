// Shared inside the SDL backend.
#pragma once
#include <SDL.h>

extern SDL_Window *sdl_window;

// The picture's rectangle in the window: the largest 4:3 one, centred.
SDL_Rect sdl_picture();

// Shows the picture again if it changed, at most once per display refresh.
void sdl_present_if_due();

// Milliseconds until a changed picture may be shown; -1 when unchanged.
int sdl_until_present();

// Makes the next sdl_present_if_due draw even if the model did not change.
void sdl_force_redraw();

// Milliseconds until the blinking text or cursor next changes; -1 when
// nothing blinks.
int sdl_until_blink();

// Listens for termination requests and wakes a wait when one comes.
void sdl_watch_termination();

// Handles one window event; the pump handles all that are pending and says
// how many there were.
void sdl_handle(const SDL_Event &e);
int sdl_pump();

// Hides the system pointer while it is over the picture in the graphics mode.
void sdl_pointer_shape(int wx, int wy);

// Closes the audio device once the bell has played out; called by the waits.
void sdl_audio_idle();
// Milliseconds until the device may be closed; -1 when it is not open.
int sdl_audio_due();
