// Dialog primitives: the busy waits for input to end or to come, the saved
// screen area under a dialog, the flat and raised panels dialogs are drawn on,
// and their text.
#include "editor/dialog.h"

#include <cstdlib>
#include <cstring>

#include "editor/colors.h"
#include "editor/editor.h"
#include "editor/scancodes.h"
#include "platform/console.h"
#include "platform/fg.h"

// A saved area is one heap block whose size the allocator takes as 16 bits.
constexpr long MAXAREA = 65535;

void keywait(int scan)
{
    while (fg_kbtest(scan))
        ;
}

void waitforrelease()
{
    int x, y, buttons;
    do
        fg_mousepos(&x, &y, &buttons);
    while (buttons);
}

int anyinput()
{
    int x, y, buttons;
    fg_mousepos(&x, &y, &buttons);
    for (int scan = 1; scan < NUMSCANS && !buttons; scan++)
        buttons = fg_kbtest(scan);
    return buttons != 0;
}

// The key or click that led here may still be held, and whatever ends the
// wait must not reach the map, so the wait is for the next press and its
// release.
void waitforpress()
{
    while (anyinput())
        ;
    while (!anyinput())
        ;
    while (anyinput())
        ;
}

// A dialog's edits are in the level's records before it closes; a save on a
// termination request must know that one is open.
int openareas = 0;
void (*opencommit)() = nullptr;

// Leaves the cursor hidden: the caller draws its dialog over the area next.
unsigned char *saveimage(int x, int y, int w, int h)
{
    fg_mousevis(0);
    long size = fg_imagesiz(w, h);
    if (size <= 0 || size > MAXAREA)
        return nullptr;
    auto *buffer = static_cast<unsigned char *>(std::malloc(size));
    if (!buffer)
        return nullptr;
    fg_move(x, y + h - 1);
    fg_getimage(buffer, w, h);
    openareas++;
    return buffer;
}

// A dialog whose area cannot be saved does not open, since nothing could put
// the screen back; the cursor returns as it would after the dialog.
unsigned char *openpanel(int x, int y, int w, int h)
{
    unsigned char *area = saveimage(x, y, w, h);
    if (!area) {
        fg_mousevis(1);
        return nullptr;
    }
    box3d(x, y, x + w - 1, y + h - 1);
    return area;
}

// Some dialogs do not test what saveimage gave them; a null area puts nothing
// back, but the cursor still comes back as after any dialog.
void restoreimage(int x, int y, int w, int h, unsigned char *buffer)
{
    fg_mousevis(0);
    if (buffer) {
        fg_move(x, y + h - 1);
        fg_putimage(buffer, w, h);
        std::free(buffer);
        openareas--;
    }
    fg_mousevis(1);
}

void box(int x1, int y1, int x2, int y2)
{
    fg_setcolor(PANELCOLOR);
    fg_rect(x1, x2, y1, y2);
}

// Light edges drawn last, so the corners they share with the dark ones are
// light; the light edge colour stays set.
void box3d(int x1, int y1, int x2, int y2)
{
    box(x1, y1, x2, y2);
    fg_setcolor(DARKEDGE);
    fg_move(x2, y1);
    fg_draw(x2, y2);
    fg_draw(x1, y2);
    fg_setcolor(LIGHTEDGE);
    fg_draw(x1, y1);
    fg_draw(x2, y1);
}

// The caller sets the colour; x and y are from the visible window's corner.
void printtext(int x, int y, const char *text)
{
    fg_move(topx + x, topy + y);
    fg_print(text, static_cast<int>(strlen(text)));
}

void alertbox(const char *text, int bell)
{
    int w = static_cast<int>(strlen(text)) * 8 + 16, left = (320 - w) / 2;
    int x = topx + left, y = topy + 92;
    unsigned char *area = saveimage(x, y, w, 16);
    box3d(x, y, x + w - 1, y + 15);
    fg_setcolor(TEXTCOLOR);
    printtext(left + 8, 103, text);
    if (bell)
        con_write("\a");
    fg_mousevis(1);
    waitforpress();
    if (area)
        restoreimage(x, y, w, 16, area);
}
