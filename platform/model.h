// The modelled display hardware and input devices behind the kit and the
// console: the state both backends show and feed.  Only platform code
// includes this.
#pragma once
#include "platform/backend.h"
#include <cstdint>

enum {
    PAGE_MAXW = 640,
    PAGE_MAXH = 400, // the largest page fg_resize makes
    VIEW_W = 320,
    VIEW_H = 200, // the window of the page that shows
    TEXT_COLS = 80,
    TEXT_ROWS = 25,
    TEXT_PIXW = TEXT_COLS * 8,
    TEXT_PIXH = TEXT_ROWS * 16, // the text screen drawn
    MODE_TEXT = 3,
    MODE_GRAPHICS = 20,
};

// Video (video.cpp).
extern int vid_mode;                                     // MODE_TEXT or MODE_GRAPHICS
extern unsigned char page_pixels[PAGE_MAXW * PAGE_MAXH]; // row stride PAGE_MAXW
extern int page_w, page_h;                               // the page's size; drawing stays inside it
extern int pan_x, pan_y;                                 // top-left corner of the shown window
extern int vid_changed;                                  // set by every change of what may show
void model_reset();                                      // power-on state of every device
void kit_enter(); // every kit call starts here (the driver check)

// The poll rule (poll.cpp): every input read and wait of the kit and the
// console goes through these.
void kit_read(be_read call, int arg); // a poll or not, as the rule says
void kit_waitkey();                   // polls until the keystroke buffer holds something
void kit_waitfor(int ticks);
int kit_still(); // what shows is as at the last call
void poll_reset();

// Drawing state (draw.cpp).
extern int draw_color, draw_x, draw_y;
extern int clip_minx, clip_maxx, clip_miny, clip_maxy;
void draw_reset();
// Positions are 64-bit so that callers can add offsets to any int.
inline void page_put(int64_t x, int64_t y, int color)
{
    if (x >= 0 && x < page_w && y >= 0 && y < page_h)
        page_pixels[y * PAGE_MAXW + x] = (unsigned char)color;
}

// Palette (dac.cpp).
extern unsigned char dac_regs[256][3]; // 6-bit values
void dac_reset();
int dac_level(int value6); // the 8-bit level a 6-bit value shows as

// Mouse (mouse.cpp).
extern int mouse_present; // 0: fg_mouseini reports no pointing device
extern int mouse_x, mouse_y, mouse_buttons;
extern int mouse_minx, mouse_maxx, mouse_miny, mouse_maxy;
extern int mouse_visible;
extern unsigned short mouse_masks[32]; // 16 AND rows, then 16 XOR rows
extern int mouse_hotx, mouse_hoty;
void mouse_reset();
void mouse_place(int x, int y); // moves the pointer, kept within the limits

// Window input queue (mouseq.cpp): pointer events in the order they happened,
// handed to the mouse state so that every press is seen by a poll.
void mq_move(int x, int y);
void mq_button(int bit, int down);
int mq_apply();       // as far as the polls so far allow; how many went
void mq_seen();       // a poll has read the buttons
void mq_drop_moves(); // the program placed the pointer itself
void mq_flush();      // hands everything on at once (a mode change)
void mq_clear();
int mq_length();

// Keyboard (keyboard.cpp).
extern unsigned char key_held[128];    // by PC set-1 scan code
extern unsigned char key_latched[128]; // pressed lately, not yet tested
extern int key_handler;                // fg_kbinit(1) in force
extern int key_close_esc;              // the window was closed: Esc reads as held until seen
void key_reset();
void key_down(int scan);
void key_age_latches(); // a poll starts: older presses are forgotten
void key_up(int scan);
void key_stroke(int code, int scan); // code, or 0 and scan for an extended key
int key_waiting();                   // bytes in the keystroke buffer
int key_take();                      // next byte of the buffer, -1 when empty
void key_push_front(int code);       // goes ahead of everything typed but a pending scan code
void key_forget();                   // keys held, pressed or typed so far go unseen

// Text screen (console.cpp).
extern unsigned char text_cells[TEXT_COLS * TEXT_ROWS * 2];
extern int text_curx, text_cury;
extern long text_bells;
void text_reset();

// Window geometry (geometry.cpp): the picture is the largest 4:3 rectangle
// (px, py, pw, ph) centred in the window.
void fit_picture(int win_w, int win_h, int *x, int *y, int *w, int *h);
void window_to_page(int wx, int wy, int px, int py, int pw, int ph, int *x, int *y);
int page_to_window(int x, int y, int px, int py, int pw, int ph, int *wx, int *wy);

// What a window showed last (shown.cpp), so that it shows again only what may
// look different.  A phase is blink_phase of a clock in milliseconds: bit 0
// set while the cursor is off, bit 1 while blinking characters are.
extern int shown_mode; // the mode last shown; -1: nothing counts as shown
int blink_phase(unsigned long ms);
int blink_wait(unsigned long ms);          // until the cursor's blink turns; -1 off the text screen
int shown_differs(int phase);              // the picture may look different from the one shown
int shown_row_differs(int row, int phase); // that row of the text screen may
void shown_now(int phase);                 // the picture of that phase is what shows

// Shown picture (render.cpp), 8-bit RGB triples row by row; with bpp 4, RGBA
// quadruples (opaque), as a browser's canvas holds them.
void render_text(unsigned char *rgb, int blink_on, int cursor_on); // TEXT_PIXW x TEXT_PIXH
// The same for the text rows first to last only (the rest of out is kept).
void render_text_rows(unsigned char *out, int blink_on, int cursor_on, int first, int last,
                      int bpp = 3);
void render_view(unsigned char *out, int bpp = 3); // VIEW_W x VIEW_H, with the cursor
