// The list chooser shared by the thing, sidedef and sector dialogs: ten rows
// of names, scroll buttons, OK / Preview / Cancel, and a letter search.  Its
// whole state lives in one call; the caller gets back an entry index or -1.
#include "editor/picklist.h"

#include "editor/button.h"
#include "editor/colors.h"
#include "editor/dialog.h"
#include "platform/fg.h"

#include <cctype>

namespace {

// The widest row the page can show (640 pixels of 8-pixel cells).
constexpr int MAXCHARS = 80;

// Prints `chars` cells of an entry, every byte in its cell as the dialogs'
// name fields show it: a NUL is a blank cell, and bytes after it still show.
// Callers hold at least that many bytes per entry.
void printentry(const char *text, int chars)
{
    if (chars > MAXCHARS)
        chars = MAXCHARS;
    if (chars > 0)
        fg_print(text, chars);
}

// The state of one open list: where it is, what it shows and what the user
// did.  Kept together so the drawing and the controls can share it.
struct listview {
    char **names;
    int count, x, y, w;
    char kind;
    int start; // the entry opened on, -1 for one the list lacks
    int top, row;
    int redraw, done, result;
    unsigned char *flatarea; // saved 64 x 64 area under the flat, or null
    // Set once the user acts on the list: a scroll button, a click on a row
    // or a letter that finds an entry.  Until then OK gives back start.
    int picked;
};

void drawlist(listview &v, const ToggleButton &preview)
{
    fg_mousevis(0);
    box(v.x + 5, v.y + 5, v.x + v.w + 5, v.y + 85);
    fg_setcolor(TEXTCOLOR);
    for (int i = 0; i < 10; i++) {
        fg_move(v.x + 5, v.y + 13 + 8 * i);
        if (v.top + i < v.count)
            printentry(v.names[v.top + i], v.w / 8);
    }
    fg_rect(v.x + 5, v.x + v.w + 5, v.y + 5 + 8 * v.row, v.y + 13 + 8 * v.row);
    fg_move(v.x + 5, v.y + 13 + 8 * v.row);
    fg_setcolor(PANELCOLOR);
    printentry(v.names[v.top + v.row], v.w / 8);
    v.redraw = 0;
    if (v.kind == 'F') {
        int fx = v.x + v.w + 97;
        if (preview.pushed()) {
            if (!v.flatarea)
                v.flatarea = saveimage(fx, v.y, 64, 64);
            // Without a saved area there is nothing to put back later, so
            // nothing may be drawn there.
            if (v.flatarea)
                showfloor(fx, v.y, v.names[v.top + v.row]);
        } else if (v.flatarea) {
            restoreimage(fx, v.y, 64, 64, v.flatarea);
            v.flatarea = nullptr;
        }
    }
    fg_mousevis(1);
}

// A letter jumps to the next entry after the current one that begins with
// it, wrapping to the start; the current entry itself never matches.
void letter(listview &v, int key)
{
    if (key > 96)
        key -= 32;
    if (key < 'A' || key > 'Z')
        return;
    int cur = v.top + v.row;
    auto starts = [&](int i) { return toupper((unsigned char)v.names[i][0]) == key; };
    int found = -1;
    for (int i = cur + 1; i < v.count && found < 0; i++)
        if (starts(i))
            found = i;
    for (int i = 0; i < cur && found < 0; i++)
        if (starts(i))
            found = i;
    if (found >= 0) {
        v.top = found;
        v.row = 0;
        v.redraw = 1;
        v.picked = 1;
    }
}

// A left click alone on the list area moves the cursor to that row; a row
// past the last entry puts it on the first row.
void listclick(listview &v, int mx, int my, int mb)
{
    if (mx < v.x + 5 || mx > v.x + v.w + 5 || my < v.y + 5 || my >= v.y + 85 || mb != 1)
        return;
    v.row = (my - (v.y + 5)) / 8;
    if (v.top + v.row > v.count - 1)
        v.row = 0;
    v.redraw = 1;
    v.picked = 1;
    int b;
    do
        fg_mousepos(&mx, &my, &b);
    while (b != 0);
}

// Every scroll is a pick, even one that cannot move (Line up on the first
// entry): the user has acted on the list.
void lineup(listview &v)
{
    fg_waitfor(3);
    v.picked = 1;
    if (v.row > 0) {
        v.row--;
        v.redraw = 1;
    } else if (v.top > 0) {
        v.top--;
        v.redraw = 1;
    }
}

void linedown(listview &v)
{
    fg_waitfor(3);
    v.picked = 1;
    if (v.row != 9) {
        if (v.top + v.row < v.count - 1)
            v.row++;
        v.redraw = 1;
    } else if (v.top < v.count - 10) {
        v.top++;
        v.redraw = 1;
    }
}

void pageup(listview &v)
{
    fg_waitfor(3);
    v.picked = 1;
    v.row = 0;
    v.top = v.top - 10 < 0 ? 0 : v.top - 10;
    v.redraw = 1;
}

void pagedown(listview &v)
{
    fg_waitfor(3);
    v.picked = 1;
    v.row = 0;
    v.top = v.top + 10 > v.count - 1 ? v.count - 1 : v.top + 10;
    v.redraw = 1;
}

// "B": the last ten entries with the cursor on the last; a shorter list
// shows from its first entry.
void tolast(listview &v)
{
    if (v.count >= 10) {
        v.top = v.count - 10;
        v.row = 9;
    } else {
        v.top = 0;
        v.row = v.count - 1;
    }
    v.redraw = 1;
    v.picked = 1;
}

// The nine buttons of the panel, which live in picklist's frame.
struct listbuttons {
    PushButton &first, &pgup, &lnup, &lndown, &pgdown, &last;
    CmdButton &ok;
    ToggleButton &preview;
    CmdButton &cancel;
};

void drawbuttons(listbuttons &b, char kind)
{
    b.first.draw();
    b.pgup.draw();
    b.lnup.draw();
    b.lndown.draw();
    b.pgdown.draw();
    b.last.draw();
    b.ok.draw();
    if (kind != ' ') {
        b.preview.draw();
        if (kind == 'F')
            b.preview.push();
    }
    b.cancel.draw();
}

// In kind 'F' a change of the Preview button redraws the list, which shows
// or takes away the flat.  In kind 'W' each click shows the current entry's
// texture once ("-" has none) and the button pops back up.
void previewcheck(listview &v, ToggleButton &preview, int mx, int my, int mb)
{
    if (v.kind == 'F') {
        int was = preview.pushed();
        preview.mousecheck(mx, my, mb);
        if (preview.pushed() != was)
            v.redraw = 1;
    } else if (v.kind == 'W') {
        preview.mousecheck(mx, my, mb);
        if (preview.pushed()) {
            if (v.top + v.row > 0)
                wallprev(v.x, v.y, v.top + v.row - 1);
            preview.release();
        }
    }
}

// One mouse reading goes to every control in a fixed order, then one
// keystroke to the letter search.
void poll(listview &v, listbuttons &b)
{
    int mx, my, mb;
    fg_mousepos(&mx, &my, &mb);
    if (b.first.mousecheck(mx, my, mb)) {
        v.top = 0;
        v.row = 0;
        v.redraw = 1;
        v.picked = 1;
    }
    if (b.last.mousecheck(mx, my, mb))
        tolast(v);
    if (b.lnup.mousecheck(mx, my, mb))
        lineup(v);
    if (b.lndown.mousecheck(mx, my, mb))
        linedown(v);
    if (b.pgup.mousecheck(mx, my, mb))
        pageup(v);
    if (b.pgdown.mousecheck(mx, my, mb))
        pagedown(v);
    if (b.ok.mousecheck(mx, my, mb)) {
        v.result = v.picked ? v.top + v.row : v.start;
        v.done = 1;
    }
    previewcheck(v, b.preview, mx, my, mb);
    if (b.cancel.mousecheck(mx, my, mb)) {
        v.result = -1;
        v.done = 1;
    }
    listclick(v, mx, my, mb);
    letter(v, fg_intkey());
}

} // namespace

int picklist(char **names, int count, int x, int y, int textwidth, char kind, int start)
{
    if (count < 1)
        return -1;
    int w = textwidth, bx = x + w + 10, cx = x + w + 23;
    // The display font's solid up triangle, up arrow, down arrow and solid
    // down triangle.
    const char up2[] = {30, 0}, up1[] = {24, 0}, down1[] = {25, 0}, down2[] = {31, 0};
    PushButton first(bx, y + 5, "T"), pgup(bx, y + 16, up2), lnup(bx, y + 27, up1),
        lndown(bx, y + 56, down1), pgdown(bx, y + 67, down2), last(bx, y + 78, "B");
    CmdButton ok(cx, y + 5, "   OK   ");
    ToggleButton preview(cx, y + 21, "Preview ");
    CmdButton cancel(cx, y + 37, " Cancel ");
    listbuttons b{first, pgup, lnup, lndown, pgdown, last, ok, preview, cancel};

    unsigned char *background = openpanel(x, y, w + 93, 91);
    if (!background)
        return -1;
    drawbuttons(b, kind);

    // A start the list lacks (a type, texture or flat not in it) opens at
    // the top, and OK before any pick then answers -1, as Cancel does, so
    // the caller keeps the value the list lacks.
    if (start < 0 || start >= count)
        start = -1;
    listview v{names, count, x, y, w, kind, start, start < 0 ? 0 : start, 0, 1, 0, -1, nullptr, 0};
    // Keystrokes must reach the BIOS buffer that the letter search reads.
    fg_kbinit(0);
    while (!v.done) {
        if (v.redraw)
            drawlist(v, b.preview);
        poll(v, b);
    }

    if (v.flatarea)
        restoreimage(x + w + 97, y, 64, 64, v.flatarea);
    restoreimage(x, y, w + 93, 91, background);
    fg_kbinit(1);
    return v.result;
}
