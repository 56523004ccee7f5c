// Pointer events from a window, queued in the order they happened and handed
// to the mouse state a little at a time, so that a press and release that
// both fall between two polls are still seen: each poll sees at most one
// change of the buttons, and sees the position where it happened.
#include "platform/model.h"
#include <deque>

namespace {

struct pointer_event {
    int move; // 1: a move to (x, y); 0: button bit `bit` goes down or up
    int x, y;
    int bit, down;
};

// Events not yet handed to the mouse state.  Consecutive moves are merged, so
// the queue only grows with button changes.
std::deque<pointer_event> pending;

// A button change has been handed on that no poll has read yet.
int unseen = 0;

} // namespace

void mq_move(int x, int y)
{
    if (!pending.empty() && pending.back().move) {
        pending.back().x = x;
        pending.back().y = y;
        return;
    }
    pending.push_back({1, x, y, 0, 0});
}

void mq_button(int bit, int down)
{
    pending.push_back({0, 0, 0, bit, down});
}

// Moves are handed on until a button change, which waits until the previous
// change and the position before it have been seen; nothing follows a change
// until a poll has seen it.  Gives how many events were handed on.
int mq_apply()
{
    int moved = 0, handed = 0;
    while (!pending.empty()) {
        pointer_event e = pending.front();
        if (e.move) {
            mouse_place(e.x, e.y);
            moved = 1;
        } else {
            if (unseen || moved)
                return handed;
            if (e.down)
                mouse_buttons |= e.bit;
            else
                mouse_buttons &= ~e.bit;
            unseen = 1;
        }
        pending.pop_front();
        handed++;
        vid_changed = 1;
        if (unseen)
            return handed;
    }
    return handed;
}

void mq_seen()
{
    unseen = 0;
}

void mq_drop_moves()
{
    for (auto i = pending.begin(); i != pending.end();)
        i = i->move ? pending.erase(i) : i + 1;
}

void mq_flush()
{
    for (const pointer_event &e : pending) {
        if (e.move)
            mouse_place(e.x, e.y);
        else if (e.down)
            mouse_buttons |= e.bit;
        else
            mouse_buttons &= ~e.bit;
    }
    mq_clear();
}

void mq_clear()
{
    pending.clear();
    unseen = 0;
}

int mq_length()
{
    return int(pending.size());
}
