// The linedef editor: the nine attribute bits, the special type and the
// trigger of one linedef, and the way to the sidedef editor for its sides.
// The record is edited in place; the right mouse button closes the dialog.
#include <cstdio>
#include <cstring>

#include "editor/button.h"
#include "editor/colors.h"
#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/recordeditors.h"
#include "editor/scancodes.h"
#include "platform/fg.h"
#include "wad/wad.h"

namespace {

// An attribute bit and the place of its toggle, relative to the window's
// corner.  The order is the order in which the toggles are made and polled.
struct attrib_struct {
    int16_t bit;
    const char *label;
    int16_t x, y;
};

const attrib_struct attribs[9] = {
    {0x0001, "Impass ", 56, 2},   {0x0002, "MBlock ", 117, 2},  {0x0004, "2-Sided", 178, 2},
    {0x0040, "BlkSnd ", 239, 2},  {0x0008, "Up-Upeg", 56, 14},  {0x0010, "Lo-Upeg", 117, 14},
    {0x0080, "NoMap  ", 178, 14}, {0x0100, "StrtMap", 239, 14}, {0x0020, "Secret ", 56, 26},
};

// Prints a number into a three-cell field.  Text is not clipped by the kit,
// so a wider number is cut to the cells that fit, never running over the
// "+" button beside the field.
void printfield(int16_t value, int x, int y)
{
    char text[8];
    int n = snprintf(text, sizeof text, "%3d", value);
    fg_move(topx + x, topy + y);
    fg_print(text, n < 3 ? n : 3);
}

// The "+" step: no upper limit of its own, but it stops at the largest
// 16-bit number instead of wrapping round to a negative one.
void stepup(int16_t &value)
{
    int v = value + (ctrl_key ? 10 : 1);
    value = static_cast<int16_t>(v > 32767 ? 32767 : v);
}

// The "-" step: nothing at 0, and never below 0.  Returns 1 when it acted,
// so that the caller redraws only then.
int stepdown(int16_t &value)
{
    if (value == 0)
        return 0;
    int v = value - (ctrl_key ? 10 : 1);
    value = static_cast<int16_t>(v < 0 ? 0 : v);
    return 1;
}

ToggleButton toggle(int i)
{
    return ToggleButton(topx + attribs[i].x, topy + attribs[i].y, attribs[i].label);
}

void drawdialog(ToggleButton toggles[9], const linedef_struct &line)
{
    fg_setcolor(TEXTCOLOR);
    printtext(4, 12, "Attrib");
    printtext(5, 49, "  Type ");
    printtext(170, 49, "Trigger ");
    for (int i = 0; i < 9; i++)
        toggles[i].draw();
    for (int i = 0; i < 9; i++)
        if (line.flags & attribs[i].bit)
            toggles[i].push();
}

} // namespace

void showldefdata(int index)
{
    const linedef_struct &line = map.linedefs[index];
    fg_mousevis(0);
    box(topx + 61, topy + 40, topx + 85, topy + 50);
    box(topx + 234, topy + 40, topx + 258, topy + 50);
    fg_setcolor(TEXTCOLOR);
    printfield(line.type, 61, 49);
    printfield(line.trigger, 234, 49);
    fg_mousevis(1);
}

void getsidedef(int index, int right, int left)
{
    linedef_struct &line = map.linedefs[index];
    CmdButton rside(topx + 53, topy + 54, "Edit R Side");
    CmdButton lside(topx + 154, topy + 54, "Edit L Side");
    CmdButton typeup(topx + 93, topy + 40, "+");
    CmdButton typedown(topx + 113, topy + 40, "-");
    CmdButton trigup(topx + 266, topy + 40, "+");
    CmdButton trigdown(topx + 286, topy + 40, "-");
    ToggleButton toggles[9] = {toggle(0), toggle(1), toggle(2), toggle(3), toggle(4),
                               toggle(5), toggle(6), toggle(7), toggle(8)};

    unsigned char *background = openpanel(topx, topy, 302, 67);
    if (!background)
        return;
    const linedef_struct before = line;
    drawdialog(toggles, line);
    rside.draw();
    if (left != -1)
        lside.draw();
    typeup.draw();
    typedown.draw();
    trigup.draw();
    trigdown.draw();
    showldefdata(index);

    for (;;) {
        int x, y, buttons;
        fg_mousepos(&x, &y, &buttons);
        ctrl_key = static_cast<int16_t>(fg_kbtest(KEY_CTRL));
        if (rside.mousecheck(x, y, buttons))
            sidedefdata(right);
        if (left != -1 && lside.mousecheck(x, y, buttons))
            sidedefdata(left);
        for (ToggleButton &toggle : toggles)
            toggle.mousecheck(x, y, buttons);
        if (typeup.mousecheck(x, y, buttons)) {
            stepup(line.type);
            showldefdata(index);
        }
        if (typedown.mousecheck(x, y, buttons) && stepdown(line.type))
            showldefdata(index);
        if (trigup.mousecheck(x, y, buttons)) {
            stepup(line.trigger);
            showldefdata(index);
        }
        if (trigdown.mousecheck(x, y, buttons) && stepdown(line.trigger))
            showldefdata(index);
        if (buttons & 2)
            break;
    }

    waitforrelease();
    line.flags = 0;
    for (int i = 0; i < 9; i++)
        if (toggles[i].pushed())
            line.flags |= attribs[i].bit;
    restoreimage(topx, topy, 302, 67, background);
    if (memcmp(&line, &before, sizeof line) != 0)
        wadchanged = 1;
}
