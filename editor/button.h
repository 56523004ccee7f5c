// Labelled buttons that dialogs poll with the mouse state.  No virtual
// operations: each kind has its own mousecheck, bound at the call site.
#pragma once
#include <cstdint>

class Button {
public:
    Button(int x, int y, const char *label);
    ~Button();
    Button(const Button &) = delete;
    Button &operator=(const Button &) = delete;

    void setsize(int w, int h);
    void draw();
    void push();
    void release();
    int pushed() const { return state; }

    int16_t state = 0; // 0 raised, 1 pushed
    int16_t x, y;
    int16_t w, h; // -1: derived at the first draw
    int16_t textx, texty;
    int16_t len;
    char *label; // the button's own copy
};

class CmdButton : public Button {
public:
    using Button::Button;
    int mousecheck(int mx, int my, int buttons);
    int pushed() const { return state; }
};

class ToggleButton : public Button {
public:
    using Button::Button;
    void mousecheck(int mx, int my, int buttons);
    int pushed() const { return state; } // on or off
};

class PushButton : public Button {
public:
    using Button::Button;
    int mousecheck(int mx, int my, int buttons);
};
