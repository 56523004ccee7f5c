// The level editing loop: opens a level, shows it in the 256-colour mode and
// polls the mouse and the keyboard until the user leaves through Esc.
#include <cstdio>

#include "editor/colors.h"
#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/mapview.h"
#include "editor/recordeditors.h"
#include "editor/scancodes.h"
#include "editor/testplay.h"
#include "platform/fg.h"
#include "platform/terminate.h"
#include "resources/catalog.h"
#include "wad/wad.h"

// Shared with every dialog while a level is open (see editor.h).
int16_t topx, topy;
int16_t wadchanged;
int16_t ctrl_key, alt_key;
int16_t last_above = -1, last_norml = -1, last_below = -1;

// The cross-hair: screen mask rows, then cursor mask rows.  The centre pixel
// (the hot spot) is left transparent so the pixel clicked stays visible.
static const unsigned short cursor[32] = {
    0xFC7F, 0xFC7F, 0xFC7F, 0xF83F, 0xC287, 0xC107, 0xC287, 0xF83F, 0xFC7F, 0xFC7F, 0xFC7F,
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x0000, 0x0100, 0x0100, 0x0100, 0x0100, 0x1EF0,
    0x0100, 0x0100, 0x0100, 0x0100, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
};
static const int hotx = 7, hoty = 5;

// The video mode to come back to, and whether the window must move before
// the next mouse read.
static int oldmode;
static bool panpending;

// Everything is loaded before the mode changes, so a level that cannot be
// opened returns to the level screen untouched.
int loadlevel(const char *wadpath, const char *level)
{
    waddir = nullptr;
    wtextures = nullptr;
    ftextures = nullptr;
    pnamelist = nullptr;
    map = map_struct{};
    wadfilename = wadpath;
    if (!read_wad_dir())
        return 0;
    if (!readmap(level) || !getwalls() || !getfloors()) {
        unloadlevel();
        return 0;
    }
    return 1;
}

void unloadlevel()
{
    releasemem();
    closewad();
}

void showlevel()
{
    oldmode = fg_getmode();
    fg_setmode(20);
    fg_resize(640, 400);
    fg_erase();
    setpal();
    fg_mouseini();
    fg_mouseptr(cursor, hotx, hoty);
    fg_mousemov(160, 50);
    drawmap();
    fg_kbinit(1);
    topx = topy = 0;
    panpending = true;
    last_above = last_norml = last_below = -1;
    wadchanged = 0;
}

// The game WAD is closed last, once the screen is back as it was.
static void closelevel()
{
    fg_mousefin();
    releasemem();
    fg_kbinit(0);
    fg_setmode(oldmode);
    closewad();
}

static void pan()
{
    fg_mousevis(0);
    fg_pan(topx, topy);
    fg_mouselim(topx, topx + 319, topy, topy + 199);
    fg_mousevis(1);
    panpending = false;
}

static bool isvertex(int16_t v)
{
    return v >= 0 && v < map.numvertexes;
}

// The first linedef starting at vertex v, or with Alt held the second; a
// linedef that only ends there, or names a vertex the level lacks, is not
// taken.
static int startinglinedef(int v)
{
    for (int16_t i = 0; i < map.numlinedefs; i++) {
        const linedef_struct &l = map.linedefs[i];
        if (l.start != v || !isvertex(l.end))
            continue;
        if (!alt_key)
            return i;
        alt_key = 0;
    }
    return -1;
}

static void drawline(const linedef_struct &l, int color)
{
    fg_setcolor(color);
    fg_move(newx(map.vertexes[l.start].x), newy(map.vertexes[l.start].y));
    fg_draw(newx(map.vertexes[l.end].x), newy(map.vertexes[l.end].y));
}

// The line shows in the vertex colour while its editor is open, and is then
// drawn back the way the map view draws it.
static void editlinedef(int index)
{
    const linedef_struct &l = map.linedefs[index];
    fg_mousevis(0);
    drawline(l, VERTEXCOLOR);
    waitforrelease();
    getsidedef(index, l.right, l.left);
    fg_mousevis(0);
    drawline(l, LINECOLOR);
    fg_setcolor(VERTEXCOLOR);
    fg_point(newx(map.vertexes[l.start].x), newy(map.vertexes[l.start].y));
    fg_point(newx(map.vertexes[l.end].x), newy(map.vertexes[l.end].y));
}

// The cursor is hidden so the pixel reads see the map.  A thing on a vertex
// hides the vertex colour, so only its own editor opens.
static void leftclick(int x, int y)
{
    fg_mousevis(0);
    int t = findthing(x, y);
    if (t != -1) {
        waitforrelease();
        objinfo(t, x, y);
    }
    if (fg_getpixel(x, y) == VERTEXCOLOR) {
        int v = findvertex(x, y);
        int l = v != -1 ? startinglinedef(v) : -1;
        if (l != -1)
            editlinedef(l);
    }
    fg_mousevis(1);
}

// The colour is looked at before any search, and only the draggable colours
// start one.
static void rightclick(int x, int y)
{
    fg_mousevis(0);
    int c = fg_getpixel(x, y);
    for (int d : DRAGCOLORS)
        if (c == d) {
            int t = findthing(x, y);
            if (t != -1)
                movething(t);
            break;
        }
    fg_mousevis(1);
}

// One axis of the window: `top` its first page pixel, `size` its width or
// height, `room` where the page ends.  The window steps 20 pixels towards the
// edge the pointer is at, while the page goes on that way.
static void edgepanaxis(int16_t &top, int at, int size, int room)
{
    if (at == top && top > 0) {
        top -= 20;
        panpending = true;
    }
    if (at == top + size - 1 && top < room - size) {
        top += 20;
        panpending = true;
    }
}

// The mouse is held inside the window, so it reaches an edge only by being
// pushed against it; after a pan it is 20 pixels inside again.
static void edgepan(int x, int y)
{
    edgepanaxis(topy, y, 200, 400);
    edgepanaxis(topx, x, 320, 640);
}

// One pass: both buttons are acted on with the same mouse reading, left
// first.  Returns true when the user chose to leave.
static bool pass(const char *level)
{
    if (panpending)
        pan();
    int x, y, buttons;
    fg_mousepos(&x, &y, &buttons);
    ctrl_key = fg_kbtest(KEY_CTRL);
    alt_key = fg_kbtest(KEY_ALT);
    if (buttons & 1)
        leftclick(x, y);
    if (buttons & 2)
        rightclick(x, y);
    edgepan(x, y);
    bool leave = fg_kbtest(KEY_ESC) && verifyexit(level);
    if (fg_kbtest(KEY_W)) {
        writepwad(level);
        keywait(KEY_W);
    }
    if (!leave && fg_kbtest(KEY_F9)) {
        testplay(level);
        keywait(KEY_F9);
    }
    return leave;
}

// The level open, for the termination hook.
static const char *openlevel;

// A termination request (the session ending, Ctrl+C) loses no edit: unsaved
// changes, and an open dialog's edits already in the records, are written
// before the program ends, the PWAD that was there kept as .BAK.  Nobody is
// left to see a notice, so a failure goes to the console and the exit code.
static int savebeforeend()
{
    endtestplay();
    if (opencommit)
        opencommit();
    if ((wadchanged || openareas) && !savepwadbak(openlevel)) {
        std::fprintf(stderr, "KAZ: the changes to %s could not be saved.\n", openlevel);
        return 0;
    }
    return 1;
}

void runkaz(const char *wadpath, const char *level)
{
    if (!loadlevel(wadpath, level))
        return;
    showlevel();
    openlevel = level;
    term_sethook(savebeforeend);
    while (!pass(level))
        ;
    term_sethook(nullptr);
    closelevel();
}
