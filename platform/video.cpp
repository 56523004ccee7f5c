// Video modes, the virtual page and the window on it that shows.
#include "platform/backend.h"
#include "platform/fg.h"
#include "platform/model.h"
#include <cstring>

// The mode shows either the text screen or the page's window; DOS starts in
// the 80x25 colour text mode.
int vid_mode = MODE_TEXT;

// One page of palette indices, always PAGE_MAXW wide in memory; page_w and
// page_h say how much of it the program sized with fg_resize.
unsigned char page_pixels[PAGE_MAXW * PAGE_MAXH];
int page_w = VIEW_W, page_h = VIEW_H;

// Top-left corner of the 320x200 window that shows.
int pan_x = 0, pan_y = 0;

// Set whenever something that may show changed, so that a window presents
// only when it must.
int vid_changed = 1;

// Set by the backend once its display is open.
int kit_ready = 0;

void kit_enter()
{
    if (!kit_ready)
        be_open();
}

void model_reset()
{
    vid_mode = MODE_TEXT;
    std::memset(page_pixels, 0, sizeof page_pixels);
    page_w = VIEW_W;
    page_h = VIEW_H;
    pan_x = pan_y = 0;
    vid_changed = 1;
    draw_reset();
    dac_reset();
    mouse_reset();
    mq_clear();
    key_reset();
    text_reset();
    poll_reset();
}

int fg_getmode()
{
    kit_enter();
    return vid_mode;
}

// Setting a mode clears its screen and loads the power-on palette, as the
// BIOS does; modes other than the two the program uses are ignored.  A window
// closed in the graphics mode was answered there: back on the text screen it
// must not leave the next level as soon as it opens.
void fg_setmode(int mode)
{
    kit_enter();
    if (mode != MODE_TEXT && mode != MODE_GRAPHICS)
        return;
    vid_mode = mode;
    dac_reset();
    mq_flush();
    if (mode == MODE_TEXT) {
        text_reset();
        key_close_esc = 0;
    } else {
        page_w = VIEW_W;
        page_h = VIEW_H;
        std::memset(page_pixels, 0, sizeof page_pixels);
        pan_x = pan_y = 0;
        draw_reset();
    }
    vid_changed = 1;
}

void fg_resize(int width, int height)
{
    kit_enter();
    page_w = width < VIEW_W ? VIEW_W : width > PAGE_MAXW ? PAGE_MAXW : width;
    page_h = height < VIEW_H ? VIEW_H : height > PAGE_MAXH ? PAGE_MAXH : height;
    std::memset(page_pixels, 0, sizeof page_pixels);
    pan_x = pan_y = 0;
    draw_reset();
    vid_changed = 1;
}

void fg_erase()
{
    kit_enter();
    std::memset(page_pixels, 0, sizeof page_pixels);
    vid_changed = 1;
}

// The window always lies inside the page.
void fg_pan(int x, int y)
{
    kit_enter();
    pan_x = x < 0 ? 0 : x > page_w - VIEW_W ? page_w - VIEW_W : x;
    pan_y = y < 0 ? 0 : y > page_h - VIEW_H ? page_h - VIEW_H : y;
    vid_changed = 1;
    be_viewmoved();
}

void fg_waitfor(int ticks)
{
    kit_enter();
    if (ticks > 0)
        kit_waitfor(ticks);
}
