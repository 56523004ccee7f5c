// The poll rule, the same behind every backend.  The program polls: its loops
// call fg_mousepos, or fg_kbtest of one key again and again, until something
// happens.  A poll is a call of fg_mousepos, or a repeated fg_kbtest of the
// same key with no other input read in between (a busy wait on that key); the
// reads of several keys in one pass of a loop see the state that pass's poll
// brought, as does fg_intkey.
//
// A poll that brings nothing new waits for the next input.  When the pass
// before it changed nothing that shows, nothing can change until input comes,
// so the wait has no limit (the backend still wakes for what changes on its
// own, such as the text screen's blink); a pass that changed the picture may
// be a loop that moves something by itself each pass (a list scrolling while
// its arrow is held), so it gets only a short pause.
#include "platform/backend.h"
#include "platform/model.h"
#include "platform/terminate.h"
#include <cstring>

namespace {

// A pass that changed the picture waits no longer than this for input.
enum { PASS_PAUSE_MS = 1 };

// The previous input read, to tell a busy wait on one key from the reads of
// several keys in one pass of a loop.
int prev_call = -1, prev_arg = 0;

// What showed at the last poll that found nothing new: the mode, the window
// on the page and its pixels, the DAC, the text screen and the pointer.
struct shown_state {
    int mode, panx, pany, curx, cury;
    int mx, my, mvisible, hotx, hoty;
    unsigned short masks[32];
    unsigned char dac[256][3];
    unsigned char cells[TEXT_COLS * TEXT_ROWS * 2];
    unsigned char view[VIEW_W * VIEW_H];
};
shown_state last_shown;
int have_shown = 0;

void take(shown_state &s)
{
    std::memset(&s, 0, sizeof s);
    s.mode = vid_mode;
    s.curx = text_curx;
    s.cury = text_cury;
    std::memcpy(s.dac, dac_regs, sizeof s.dac);
    if (vid_mode == MODE_TEXT) {
        std::memcpy(s.cells, text_cells, sizeof s.cells);
        return;
    }
    s.panx = pan_x;
    s.pany = pan_y;
    s.mx = mouse_x;
    s.my = mouse_y;
    s.mvisible = mouse_visible;
    s.hotx = mouse_hotx;
    s.hoty = mouse_hoty;
    std::memcpy(s.masks, mouse_masks, sizeof s.masks);
    for (int y = 0; y < VIEW_H; y++)
        std::memcpy(s.view + y * VIEW_W, page_pixels + (pan_y + y) * PAGE_MAXW + pan_x, VIEW_W);
}

} // namespace

int kit_still()
{
    static shown_state now;
    take(now);
    int same = have_shown && std::memcmp(&now, &last_shown, sizeof now) == 0;
    last_shown = now;
    have_shown = 1;
    return same;
}

void kit_poll(be_read call, int arg)
{
    key_age_latches();
    if (!be_pump(call, arg)) {
        term_check();
        be_wait(kit_still() ? -1 : PASS_PAUSE_MS);
        be_pump(call, arg);
    }
    term_check();
}

void kit_read(be_read call, int arg)
{
    int repeated = call == BE_KBTEST && prev_call == BE_KBTEST && prev_arg == arg;
    prev_call = call;
    prev_arg = arg;
    if (call == BE_MOUSEPOS || repeated) {
        kit_poll(call, arg);
        return;
    }
    be_peek(call, arg);
    term_check();
}

void kit_waitkey()
{
    while (!key_waiting())
        kit_poll(BE_GETKEY, 0);
}

void kit_waitfor(int ticks)
{
    be_waitfor(ticks);
    term_check();
}

void poll_reset()
{
    prev_call = -1;
    prev_arg = 0;
    have_shown = 0;
}
