// The scripted driver behind the kit and the console in tests.  Tests queue
// input steps; every input poll consumes them in order.  A poll is a call of
// fg_mousepos, or a repeated fg_kbtest of the same key with no other input
// call in between (a busy wait on a key).  fg_kbtest otherwise reads the keys
// held in the current step; fg_intkey and con_getkey take typed keystrokes
// (con_getkey advances through steps until one is there).
//
// When a poll needs a step and none is queued, the idle callback runs (it may
// look at the screen and queue more); without one, or when it queues nothing,
// the driver reports which call polled, how many polls ran and the last step,
// then ends the process with exit code 86 -- a failed test, never a hang.
// The same happens to a program that makes 100000 input reads or waits in a
// row that consume no step (fg_intkey, fg_waitfor, fg_kbtest of changing keys).
#pragma once
#include <functional>
#include <string>

struct hl_step {
    int x = -1, y = -1; // pointer position; -1 keeps the current one
    int buttons = -1;   // button bits; -1 keeps the current ones
    int keydown = 0;    // scan code pressed and held from this step on
    int keyup = 0;      // scan code let go at this step
    std::string typed;  // keystrokes made at this step (0 + scan for extended)
    int polls = 1;      // how many polls the step lasts
};

// Back to power-on: text mode, empty script, no callback, default DAC, page
// cleared, mouse present, display present, clock 0.
void hl_reset();

void hl_queue(const hl_step &step);
void hl_on_idle(std::function<void()> callback); // nullptr removes it
int hl_pending();                                // steps still queued

// Helpers that read like a user.
void hl_move(int x, int y, int polls = 1);
void hl_buttons(int buttons, int polls = 1);
void hl_click(int x, int y);                               // move, left press, release
void hl_rightclick(int x, int y);                          // move, right press, release
void hl_drag(int x0, int y0, int x1, int y1, int buttons); // press at 0, move, release at 1
void hl_hold(int scan);
void hl_release(int scan);
void hl_press_key(int scan);    // held for one poll, then let go
void hl_type(const char *text); // typed characters, one keystroke each
void hl_type_ext(int scan);     // an extended key: 0, then its scan code

// What the program shows and holds.
const unsigned char *hl_page(); // 640 x 400 palette indices, row by row
int hl_pixel(int x, int y);
void hl_panpos(int *x, int *y);
void hl_dac(int index, unsigned char rgb6[3]);
void hl_rgb(int index, unsigned char rgb8[3]); // as shown: (v * 255 + 31) / 63
void hl_mouselimits(int *minx, int *maxx, int *miny, int *maxy);
void hl_pointer(int *x, int *y);
int hl_cursor_visible();
int hl_kbhandler();             // 1 while fg_kbinit(1) is in force
long hl_ticks();                // clock ticks waited so far
int hl_bells();                 // bells sounded so far
long hl_polls();                // polls consumed so far
const unsigned char *hl_text(); // the 4000 text cells
void hl_textcursor(int *x, int *y);

// Simulated absences.
void hl_set_nomouse(int absent);
void hl_set_nodisplay(int absent);

// Writes the shown picture (text screen or the 320x200 window, with the
// cursor) as a PNG; returns 1 on success.  With a width and height, the
// picture is scaled as a window of that size shows it: nearest neighbour,
// into the largest 4:3 rectangle centred in it, black around.
int hl_save_png(const char *path, int width = 0, int height = 0);
// Writes w x h 8-bit RGB triples, row by row, as a PNG; 1 on success.
int hl_write_png(const char *path, const unsigned char *rgb, int w, int h);
