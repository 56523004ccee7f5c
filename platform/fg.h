// The graphics kit: a software model of the DOS 256-colour mode the editor was
// written for.  One 640x400 page of palette indices, a 256-entry 6-bit DAC, a
// mouse with a masked cursor, a held-key keyboard handler and the PC clock.
// The model (page, DAC, drawing, images, text) is shared; how the picture is
// shown and where input comes from is the backend's business (SDL2 for the
// real window, a scripted driver for tests), chosen at link time.
#pragma once

// Video modes: 3 is the 80x25 text screen, 20 the 320x200 256-colour mode.
int fg_getmode();
void fg_setmode(int mode);
void fg_resize(int width, int height);
void fg_erase();
void fg_pan(int x, int y);

// Palette: each byte's low 6 bits go to the DAC register.
void fg_setdacs(int start, int count, const unsigned char *values);

// Drawing, in page coordinates; nothing is ever written outside the page.
void fg_setcolor(int color);
void fg_move(int x, int y);
void fg_draw(int x, int y);
void fg_point(int x, int y);
void fg_rect(int minx, int maxx, int miny, int maxy);
int fg_getpixel(int x, int y);
void fg_setclip(int minx, int maxx, int miny, int maxy);

// Text: 8x8 characters, lower-left corner of the first one at the graphics
// position.
void fg_print(const char *text, int n);
int fg_xconvert(int chars);
int fg_yconvert(int chars);

// Images: w x h bytes, bottom row first; lower-left corner at the graphics
// position.
long fg_imagesiz(int width, int height);
void fg_getimage(unsigned char *buffer, int width, int height);
void fg_putimage(const unsigned char *buffer, int width, int height);
void fg_clpimage(const unsigned char *buffer, int width, int height);

// Mouse: page coordinates; bit 0 left button, bit 1 right button.
int fg_mouseini();
void fg_mousefin();
void fg_mousevis(int visible);
void fg_mousepos(int *x, int *y, int *buttons);
void fg_mouselim(int minx, int maxx, int miny, int maxy);
void fg_mousemov(int x, int y);
void fg_mouseptr(const unsigned short *masks, int hotx, int hoty);

// Keyboard: with the handler on, fg_kbtest(scan) is non-zero while that key
// (PC set-1 scan code) is held; with it off, keystrokes queue for fg_intkey,
// which returns the next one's ASCII code, or 0.
void fg_kbinit(int on);
int fg_kbtest(int scan);
int fg_intkey();

// Timing: waits that many ticks of the PC clock (18.2 a second).
void fg_waitfor(int ticks);
