// The thing dialog: one thing's type (picked by name), facing angle and five
// flags, on a panel over the top 48 rows of the visible window.  It edits the
// record in place and closes on the right mouse button, keeping every change.
#include "editor/recordeditors.h"

#include "editor/button.h"
#include "editor/colors.h"
#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/picklist.h"
#include "platform/fg.h"
#include "resources/objects.h"
#include "wad/wad.h"

#include <cstdio>
#include <cstring>

namespace {

// The five flag toggles in the order they are polled, with the bit each
// shows and its place on the panel.
struct flagtoggle {
    const char *label;
    int bit, x, y;
};
constexpr flagtoggle FLAGS[5] = {
    {" Skill 1/2 ", 1, 5, 23},  {" Skill 3 ", 2, 5, 35}, {" Skill 4 ", 4, 89, 23},
    {" Net Only ", 16, 89, 35}, {" Deaf ", 8, 173, 23},
};

// The type by name (or the number the WAD holds when the table lacks it) and
// the angle, in the value field.
void showvalues(const thing_struct &t, int pending)
{
    char text[16];
    fg_mousevis(0);
    box(topx + 61, topy + 1, topx + 269, topy + 22);
    fg_setcolor(TEXTCOLOR);
    if (pending != -1) {
        const char *name = object_list[pending].name;
        fg_move(topx + 67, topy + 11);
        fg_print(name, (int)strnlen(name, sizeof object_list[pending].name));
    } else {
        snprintf(text, sizeof text, "WAD: %4d", t.type);
        printtext(67, 11, text);
    }
    snprintf(text, sizeof text, "%03d", t.angle);
    printtext(67, 21, text);
    fg_mousevis(1);
}

// Angles step by 45; a step up past 315 wraps to 0 and a step down below 0
// to 315, whatever the angle held before.
void turnup(thing_struct &t)
{
    int angle = t.angle + 45;
    t.angle = (int16_t)(angle > 315 ? 0 : angle);
}

void turndown(thing_struct &t)
{
    int angle = t.angle - 45;
    t.angle = (int16_t)(angle < 0 ? 315 : angle);
}

// The three command buttons and the five flag toggles, which live in
// objinfo's frame; the toggles in the order of FLAGS.
struct thingbuttons {
    CmdButton &ask, &plus, &minus;
    ToggleButton *toggles[5];
};

void drawpanel(thingbuttons &b, const thing_struct &t)
{
    box3d(topx, topy, topx + 319, topy + 47);
    fg_setcolor(TEXTCOLOR);
    printtext(5, 11, "Object:");
    printtext(5, 21, " Angle:");
    b.ask.setsize(14, -1);
    b.plus.setsize(14, -1);
    b.minus.setsize(14, -1);
    for (ToggleButton *toggle : b.toggles)
        toggle->setsize(80, -1);
    b.ask.draw();
    b.plus.draw();
    b.minus.draw();
    for (ToggleButton *toggle : b.toggles)
        toggle->draw();
    for (int i = 0; i < 5; i++)
        if (t.flags & FLAGS[i].bit)
            b.toggles[i]->push();
}

// Polls until the right button closes the dialog.  The angle changes in the
// record at once; the type picked only becomes the pending one.
void edit(thingbuttons &b, thing_struct &t, int &pending, char **names)
{
    for (;;) {
        int mx, my, mb;
        fg_mousepos(&mx, &my, &mb);
        int asked = b.ask.mousecheck(mx, my, mb), plused = b.plus.mousecheck(mx, my, mb),
            minused = b.minus.mousecheck(mx, my, mb);
        for (ToggleButton *toggle : b.toggles)
            toggle->mousecheck(mx, my, mb);
        if (mb & 2) {
            waitforrelease();
            return;
        }
        if (!asked && !plused && !minused)
            continue;
        if (asked) {
            int picked = picklist(names, NUMOBJECTS, topx, topy + 49, 200, ' ', pending);
            if (picked != -1)
                pending = picked;
        }
        if (plused)
            turnup(t);
        if (minused)
            turndown(t);
        showvalues(t, pending);
    }
}

// Only the five flags of the low byte are the dialog's; the high byte
// belongs to nobody here and is kept.
void writeflags(const thingbuttons &b, thing_struct &t)
{
    int low = 0;
    for (int i = 0; i < 5; i++)
        if (b.toggles[i]->pushed())
            low |= FLAGS[i].bit;
    t.flags = (int16_t)((t.flags & 0xFF00) | low);
}

// The open dialog, for writing its edits before the program ends.
const thingbuttons *openbuttons;
thing_struct *openthing;
const int *openpending;

void committhing()
{
    writeflags(*openbuttons, *openthing);
    if (*openpending != -1)
        openthing->type = object_list[*openpending].type;
}

} // namespace

void objinfo(int index, int px, int py)
{
    if (index < 0 || index >= map.numthings)
        return;
    thing_struct &t = map.things[index];
    CmdButton ask(topx + 272, topy + 2, " ? "), plus(topx + 272, topy + 14, " + "),
        minus(topx + 298, topy + 14, " - ");
    ToggleButton s12(topx + FLAGS[0].x, topy + FLAGS[0].y, FLAGS[0].label),
        s3(topx + FLAGS[1].x, topy + FLAGS[1].y, FLAGS[1].label),
        s4(topx + FLAGS[2].x, topy + FLAGS[2].y, FLAGS[2].label),
        net(topx + FLAGS[3].x, topy + FLAGS[3].y, FLAGS[3].label),
        deaf(topx + FLAGS[4].x, topy + FLAGS[4].y, FLAGS[4].label);
    thingbuttons b{ask, plus, minus, {&s12, &s3, &s4, &net, &deaf}};

    unsigned char *saved = saveimage(topx, topy, 320, 48);
    if (!saved)
        return;
    const thing_struct before = t;
    drawpanel(b, t);
    int pending = object_idx(t.type);
    // The list shows 25 characters of each name from 30-byte slots; they
    // live on the stack, so building them cannot fail.
    char text[NUMOBJECTS][30] = {};
    char *names[NUMOBJECTS];
    for (int i = 0; i < NUMOBJECTS; i++) {
        strncpy(text[i], object_list[i].name, 29);
        names[i] = text[i];
    }
    showvalues(t, pending);
    openbuttons = &b;
    openthing = &t;
    openpending = &pending;
    opencommit = committhing;
    edit(b, t, pending, names);
    opencommit = nullptr;

    writeflags(b, t);
    fg_mousevis(0);
    restoreimage(topx, topy, 320, 48, saved);
    if (pending != -1) {
        t.type = object_list[pending].type;
        fg_setcolor(objcolor(t.type));
        fg_point(px, py);
    }
    if (memcmp(&t, &before, sizeof t) != 0)
        wadchanged = 1;
}
