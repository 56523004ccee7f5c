// What a window showed last, so that it shows again only what may look
// different.  The text screen is written directly by the program, so it is
// compared, not flagged.  It blinks its characters at about 2 Hz and its
// cursor twice as fast, like the VGA.
#include "platform/model.h"
#include <cstring>

namespace {

enum { CURSOR_BLINK_MS = 233, CHAR_BLINK_MS = 466 };

unsigned char shown_cells[TEXT_COLS * TEXT_ROWS * 2];
int shown_blink = -1, shown_curx = -1, shown_cury = -1;

} // namespace

int shown_mode = -1;

int blink_phase(unsigned long ms)
{
    return int((ms / CURSOR_BLINK_MS) & 1) | int(((ms / CHAR_BLINK_MS) & 1) << 1);
}

// The graphics mode has nothing that blinks.
int blink_wait(unsigned long ms)
{
    if (vid_mode != MODE_TEXT)
        return -1;
    return int(CURSOR_BLINK_MS - ms % CURSOR_BLINK_MS);
}

int shown_differs(int phase)
{
    if (vid_changed || vid_mode != shown_mode)
        return 1;
    if (vid_mode != MODE_TEXT)
        return 0;
    return phase != shown_blink || text_curx != shown_curx || text_cury != shown_cury ||
           std::memcmp(shown_cells, text_cells, sizeof shown_cells) != 0;
}

// A row's cells changed, the cursor is or was on it, or it holds blinking
// characters and their blink turned.  Everything counts after a mode change.
int shown_row_differs(int row, int phase)
{
    const int bytes = TEXT_COLS * 2;
    if (shown_mode != MODE_TEXT)
        return 1;
    if (std::memcmp(shown_cells + row * bytes, text_cells + row * bytes, bytes) != 0)
        return 1;
    if ((row == shown_cury || row == text_cury) &&
        ((phase ^ shown_blink) & 1 || text_curx != shown_curx || text_cury != shown_cury))
        return 1;
    if ((phase ^ shown_blink) & 2)
        for (int c = 0; c < TEXT_COLS; c++)
            if (text_cells[row * bytes + c * 2 + 1] & 0x80)
                return 1;
    return 0;
}

void shown_now(int phase)
{
    std::memcpy(shown_cells, text_cells, sizeof shown_cells);
    shown_mode = vid_mode;
    shown_blink = phase;
    shown_curx = text_curx;
    shown_cury = text_cury;
    vid_changed = 0;
}
