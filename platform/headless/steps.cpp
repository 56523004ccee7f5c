// Script helpers that read like a user at the mouse and the keyboard.
#include "platform/headless.h"

// Sets only the buttons. Other steps here build on it so that a press or release comes as a poll
// of its own, apart from the move.
static hl_step buttons_step(int buttons)
{
    hl_step s;
    s.buttons = buttons;
    return s;
}

static hl_step at(int x, int y, int buttons)
{
    hl_step s;
    s.x = x;
    s.y = y;
    s.buttons = buttons;
    return s;
}

void hl_move(int x, int y, int polls)
{
    hl_step s;
    s.x = x;
    s.y = y;
    s.polls = polls;
    hl_queue(s);
}

void hl_buttons(int buttons, int polls)
{
    hl_step s = buttons_step(buttons);
    s.polls = polls;
    hl_queue(s);
}

// Queues three steps, one per poll: the move with no button down, then the left press, then the
// release. The program sees the press in one poll and the release in the next.
void hl_click(int x, int y)
{
    hl_queue(at(x, y, 0));
    hl_queue(buttons_step(1));
    hl_queue(buttons_step(0));
}

void hl_rightclick(int x, int y)
{
    hl_queue(at(x, y, 0));
    hl_queue(buttons_step(2));
    hl_queue(buttons_step(0));
}

// Queues the move to the end with the buttons still set, so the program sees them held at both
// ends before the release.
void hl_drag(int x0, int y0, int x1, int y1, int buttons)
{
    hl_queue(at(x0, y0, 0));
    hl_queue(buttons_step(buttons));
    hl_queue(at(x1, y1, buttons));
    hl_queue(buttons_step(0));
}

void hl_hold(int scan)
{
    hl_step s;
    s.keydown = scan;
    hl_queue(s);
}

void hl_release(int scan)
{
    hl_step s;
    s.keyup = scan;
    hl_queue(s);
}

// Queues two steps, so the key is held for one poll and released at the next.
void hl_press_key(int scan)
{
    hl_hold(scan);
    hl_release(scan);
}

void hl_type(const char *text)
{
    hl_step s;
    s.typed = text;
    hl_queue(s);
}

void hl_type_ext(int scan)
{
    hl_step s;
    // A 0 followed by the scan code is how apply hands an extended key to key_stroke.
    s.typed = std::string(1, '\0') + char(scan);
    hl_queue(s);
}
