// The keyboard: which keys are held (for the kit's held-key handler) and the
// buffer of keystrokes (for fg_intkey and the console's key reads).
#include "platform/backend.h"
#include "platform/fg.h"
#include "platform/model.h"
#include <cstring>
#include <deque>

// Keys held down now, by PC set-1 scan code.
unsigned char key_held[128];

// Keys pressed while the handler was on that fg_kbtest has not reported yet,
// so that a press shorter than one poll still reads as held once: 1 from the
// poll that delivered the press, 2 after the next poll, forgotten at the one
// after.  A key tapped inside a loop that never tests it (a dialog tests only
// Ctrl) must not act later in a loop that does.
unsigned char key_latched[128];

// 1 while the program's held-key handler is installed; keystrokes then do
// not reach the buffer, as on the PC.
int key_handler = 0;

// The window was closed in the graphics mode.  Esc then reads as held until
// the program has seen it, whatever the handler did meanwhile, so that the
// editor leaves through its usual question.
int key_close_esc = 0;

// The keystroke buffer: a character code, or 0 followed by a scan code.
static std::deque<unsigned char> strokes;

// The 0 of an extended key has been read and its scan code has not: the two
// belong together, and nothing may come between them.
static int scan_next = 0;

// A window close is no key of the user's, so it stays.
void key_forget()
{
    std::memset(key_held, 0, sizeof key_held);
    std::memset(key_latched, 0, sizeof key_latched);
    strokes.clear();
    scan_next = 0;
}

void key_reset()
{
    key_forget();
    key_handler = 0;
    key_close_esc = 0;
}

void key_down(int scan)
{
    if (scan <= 0 || scan >= 128)
        return;
    key_held[scan] = 1;
    if (key_handler)
        key_latched[scan] = 1;
}

void key_age_latches()
{
    for (unsigned char &l : key_latched)
        l = l == 1 ? 2 : 0;
}

void key_up(int scan)
{
    if (scan > 0 && scan < 128)
        key_held[scan] = 0;
}

void key_stroke(int code, int scan)
{
    if (key_handler)
        return;
    strokes.push_back((unsigned char)code);
    if (code == 0)
        strokes.push_back((unsigned char)scan);
}

int key_waiting()
{
    return int(strokes.size());
}

int key_take()
{
    if (strokes.empty())
        return -1;
    int c = strokes.front();
    strokes.pop_front();
    scan_next = !scan_next && c == 0 && !strokes.empty();
    return c;
}

void key_push_front(int code)
{
    strokes.insert(strokes.begin() + (scan_next ? 1 : 0), (unsigned char)code);
}

// Switching the handler either way forgets presses the program has not seen:
// a key pressed on the text screen must not act in the editor.
void fg_kbinit(int on)
{
    kit_enter();
    key_handler = on != 0;
    std::memset(key_latched, 0, sizeof key_latched);
}

int fg_kbtest(int scan)
{
    kit_enter();
    kit_read(BE_KBTEST, scan);
    if (!key_handler || scan <= 0 || scan >= 128)
        return 0;
    int held = key_held[scan] || key_latched[scan];
    key_latched[scan] = 0;
    if (scan == 1 && key_close_esc) {
        key_close_esc = 0;
        held = 1;
    }
    return held;
}

// An extended keystroke is taken whole and reads as 0.
int fg_intkey()
{
    kit_enter();
    kit_read(BE_INTKEY, 0);
    int c = key_take();
    if (c == 0)
        key_take();
    return c < 0 ? 0 : c;
}
