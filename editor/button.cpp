// Labelled buttons drawn raised or pushed, and the three ways dialogs poll
// them: a command click, an on/off toggle and an auto-repeat press.
#include "editor/button.h"

#include <cstdlib>
#include <cstring>

#include "editor/colors.h"
#include "editor/dialog.h"
#include "platform/fg.h"

// Size and label place are worked out at the first draw, once the font size
// is known.
Button::Button(int x, int y, const char *text) : x(x), y(y), w(-1), h(-1), textx(-1), texty(-1)
{
    size_t n = std::strlen(text);
    label = static_cast<char *>(std::malloc(n + 1));
    len = label ? n : 0;
    if (label)
        std::memcpy(label, text, n + 1);
}

Button::~Button()
{
    std::free(label);
}

void Button::setsize(int width, int height)
{
    w = width;
    h = height;
}

static void printlabel(const char *label, int len, int x, int y)
{
    fg_setcolor(TEXTCOLOR);
    fg_move(x, y);
    if (label)
        fg_print(label, len);
}

// The label is centred and may stick out of a button narrower than itself.
void Button::draw()
{
    if (w == -1)
        w = fg_xconvert(1) * len + 2;
    if (h == -1)
        h = fg_yconvert(1) + 2;
    if (textx == -1) {
        textx = x + w / 2 - (fg_xconvert(1) * len) / 2;
        texty = y + h / 2 + fg_yconvert(1) / 2;
    }
    fg_mousevis(0);
    fg_setcolor(BUTTONCOLOR);
    fg_rect(x, x + w, y, y + h);
    fg_setcolor(DARKEDGE);
    fg_move(x + w, y);
    fg_draw(x + w, y + h);
    fg_draw(x, y + h);
    fg_setcolor(LIGHTEDGE);
    fg_draw(x, y);
    fg_draw(x + w, y);
    printlabel(label, len, textx, texty);
    state = 0;
    fg_mousevis(1);
}

// Pushed: the face covers the raised edges, only a dark top-left edge is
// left, and the label sinks one pixel right and down.
void Button::push()
{
    fg_mousevis(0);
    fg_setcolor(BUTTONCOLOR);
    fg_rect(x, x + w, y, y + h);
    fg_setcolor(DARKEDGE);
    fg_move(x, y + h);
    fg_draw(x, y);
    fg_draw(x + w, y);
    printlabel(label, len, textx + 1, texty + 1);
    state = 1;
    fg_mousevis(1);
}

void Button::release()
{
    draw();
}

static bool over(const Button &b, int mx, int my)
{
    return mx >= b.x && mx <= b.x + b.w && my >= b.y && my <= b.y + b.h;
}

// A click is a left press over the button and every button let go while
// still over it; leaving the button cancels it.
int CmdButton::mousecheck(int mx, int my, int buttons)
{
    if (!over(*this, mx, my)) {
        if (state == 1)
            release();
        return 0;
    }
    if ((buttons & 1) && state == 0)
        push();
    if (buttons == 0 && state == 1) {
        release();
        return 1;
    }
    return 0;
}

// One press flips the toggle once however long it is held, so the wait for
// the release happens here.
void ToggleButton::mousecheck(int mx, int my, int buttons)
{
    if (!over(*this, mx, my) || !(buttons & 1))
        return;
    if (state == 1)
        release();
    else
        push();
    waitforrelease();
}

// Reports every poll the left button is held over it, so holding it repeats.
int PushButton::mousecheck(int mx, int my, int buttons)
{
    if (!over(*this, mx, my)) {
        if (state == 1)
            release();
        return 0;
    }
    if (buttons & 1) {
        if (state == 0)
            push();
        return 1;
    }
    if (buttons == 0 && state == 1)
        release();
    return 0;
}
