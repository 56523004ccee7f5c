// The sector editor: heights, flats, light, special and trigger of one sector.
// Every step and every chosen flat goes straight into the record; the right
// mouse button closes the dialog.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/button.h"
#include "editor/colors.h"
#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/picklist.h"
#include "editor/recordeditors.h"
#include "editor/scancodes.h"
#include "platform/fg.h"
#include "resources/catalog.h"
#include "wad/wad.h"

namespace {

// Prints one value into its field.  Text is not clipped by the kit, so a
// value wider than its field is cut to the cells that fit, never running
// over the buttons beside it.
void printvalue(const char *format, int16_t value, int x, int y, int cells)
{
    char text[8];
    int n = snprintf(text, sizeof text, format, value);
    fg_move(topx + x, topy + y);
    fg_print(text, n < cells ? n : cells);
}

// The "+" and "-" buttons of the ceiling, floor, light, special and trigger,
// in the order they are polled.
struct step_struct {
    int16_t x, y;
    const char *label;
};

const step_struct steps[10] = {
    {179, 4, "+"},  {199, 4, "-"}, {179, 16, "+"}, {199, 16, "-"}, {99, 28, "+"},
    {119, 28, "-"}, {99, 40, "+"}, {119, 40, "-"}, {99, 52, "+"},  {119, 52, "-"},
};

CmdButton stepbutton(int i)
{
    return CmdButton(topx + steps[i].x, topy + steps[i].y, steps[i].label);
}

int16_t atmost(int v, int limit)
{
    return static_cast<int16_t>(v > limit ? limit : v);
}
int16_t atleast(int v, int limit)
{
    return static_cast<int16_t>(v < limit ? limit : v);
}

// The light and the special step within 0 to 255; a button does not act on a
// value already at the end it moves towards.
int byteup(int16_t &value, int s)
{
    if (value >= 255)
        return 0;
    value = atmost(value + s, 255);
    return 1;
}

int bytedown(int16_t &value, int s)
{
    if (value == 0)
        return 0;
    value = atleast(value - s, 0);
    return 1;
}

// Carries out button i of the table above with step s; 1 when it acted.
// The heights clamp only on the side a button moves them to, so a height
// loaded out of range steps back into it one click at a time.
int step(sector_struct &sector, int i, int s)
{
    switch (i) {
    case 0: sector.ceilh = atmost(sector.ceilh + s, 512); return 1;
    case 1: sector.ceilh = atleast(sector.ceilh - s, -264); return 1;
    case 2: sector.floorh = atmost(sector.floorh + s, 264); return 1;
    case 3: sector.floorh = atleast(sector.floorh - s, -264); return 1;
    case 4: return byteup(sector.light, s);
    case 5: return bytedown(sector.light, s);
    case 6: return byteup(sector.special, s);
    case 7: return bytedown(sector.special, s);
    // The trigger steps by one whatever Ctrl says and has no limit of its
    // own; it only stops at the ends of the 16-bit range instead of wrapping.
    case 8: sector.trigger = atmost(sector.trigger + 1, 32767); return 1;
    default:
        if (sector.trigger == 0)
            return 0;
        sector.trigger = atleast(sector.trigger - 1, -32768);
        return 1;
    }
}

// The list the picker shows: every flat catalog name.
char **makeflatlist()
{
    if (numfloors < 1)
        return nullptr;
    char **list = static_cast<char **>(malloc(numfloors * sizeof(char *)));
    if (!list)
        return nullptr;
    for (int32_t i = 0; i < numfloors; i++)
        list[i] = ftextures[i];
    return list;
}

// A flat button shows the name its record holds; the button's label copy is
// as long as the eight blanks it was made with.
void makeflatbutton(CmdButton &button, const char *name)
{
    strncpy(button.label, name, 8);
    button.setsize(70, -1);
    button.draw();
}

// Opens the flat list on the current flat and writes a chosen flat into the
// record and the button.  A flat the catalog lacks stays until one is
// picked.  Without a flat list the button stays as it is: pushing it would
// draw it again at every poll while the pointer rests on it.
void chooseflat(char **list, CmdButton &button, char *name)
{
    if (!list)
        return;
    button.push();
    int r = picklist(list, numfloors, topx, topy + 68, 64, 'F', flooridx(button.label));
    if (r == -1)
        return;
    strncpy(name, ftextures[r], 8);
    strncpy(button.label, name, 8);
    button.draw();
}

} // namespace

void showsdata(int ceilh, int floorh, int light, int special, int trigger)
{
    box(topx + 141, topy + 4, topx + 175, topy + 25);
    box(topx + 69, topy + 28, topx + 93, topy + 61);
    fg_setcolor(TEXTCOLOR);
    fg_mousevis(0);
    printvalue("%4d", static_cast<int16_t>(ceilh), 144, 13, 4);
    printvalue("%4d", static_cast<int16_t>(floorh), 144, 25, 4);
    printvalue("%3d", static_cast<int16_t>(light), 69, 37, 3);
    printvalue("%3d", static_cast<int16_t>(special), 69, 49, 3);
    printvalue("%3d", static_cast<int16_t>(trigger), 69, 61, 3);
    fg_mousevis(1);
}

void sectordata(int index)
{
    // A side of a damaged level may name a sector the level lacks.
    if (index < 0 || index >= map.numsectors)
        return;
    sector_struct &sector = map.sectors[index];
    CmdButton stepbuttons[10] = {stepbutton(0), stepbutton(1), stepbutton(2), stepbutton(3),
                                 stepbutton(4), stepbutton(5), stepbutton(6), stepbutton(7),
                                 stepbutton(8), stepbutton(9)};
    const sector_struct before = sector;

    unsigned char *background = openpanel(topx, topy, 218, 67);
    if (!background)
        return;
    fg_setcolor(TEXTCOLOR);
    printtext(5, 12, "Ceiling");
    printtext(5, 24, "  Floor");
    printtext(5, 36, "  Light");
    printtext(5, 48, "Special");
    printtext(5, 60, "Trigger");
    for (CmdButton &button : stepbuttons)
        button.draw();
    CmdButton ceilbutton(topx + 69, topy + 4, "        ");
    CmdButton floorbutton(topx + 69, topy + 16, "        ");
    makeflatbutton(ceilbutton, sector.ceilt);
    makeflatbutton(floorbutton, sector.floort);
    showsdata(sector.ceilh, sector.floorh, sector.light, sector.special, sector.trigger);
    char **list = makeflatlist();
    fg_mousevis(1);

    for (;;) {
        int x, y, buttons;
        fg_mousepos(&x, &y, &buttons);
        ctrl_key = static_cast<int16_t>(fg_kbtest(KEY_CTRL));
        int s = ctrl_key ? 10 : 1;
        if (ceilbutton.mousecheck(x, y, buttons))
            chooseflat(list, ceilbutton, sector.ceilt);
        if (floorbutton.mousecheck(x, y, buttons))
            chooseflat(list, floorbutton, sector.floort);
        for (int i = 0; i < 10; i++)
            if (stepbuttons[i].mousecheck(x, y, buttons) && step(sector, i, s))
                showsdata(sector.ceilh, sector.floorh, sector.light, sector.special,
                          sector.trigger);
        if (buttons & 2)
            break;
    }

    waitforrelease();
    restoreimage(topx, topy, 218, 67, background);
    free(list);
    if (memcmp(&sector, &before, sizeof before) != 0)
        wadchanged = 1;
}
