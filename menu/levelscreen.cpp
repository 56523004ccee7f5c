// The program's entry and the text-mode level screen: the 27 levels, the
// game WAD's location and the hand-over of a level to the editor.
#include "menu/levelscreen.h"

#include <cstdio>
#include <cstring>

#include "editor/editor.h"
#include "platform/console.h"
#include "platform/fg.h"
#include "platform/files.h"
#include "resources/objects.h"

// The level screen writes its cells straight into the text video memory.
unsigned char *screen;

// The highlighted level, episode 1-3 and mission 1-9; the highlight starts on
// E1M1 at every start.
int ep, miss;

// The game WAD's location as typed; the editor keeps pointing at it while a
// level is open.  It never holds more than the field shows.
char wadloc[50];

namespace {

constexpr int ROWBYTES = 160;
constexpr int FIELDROW = 18, FIELDCOL = 25, FIELDLEN = 45;
constexpr int HILITELEN = 20;
constexpr int ERRROW = 22;
constexpr int ESC = 27, ENTER = 13, BACKSPACE = 8;
constexpr int UP = 72, DOWN = 80, LEFT = 75, RIGHT = 77;

} // namespace

void movecursor(int x, int y)
{
    con_setcursor(x, y);
}

int xc()
{
    return (ep - 1) * 26 + 4;
}

int yc()
{
    return miss + 4;
}

// Each byte of the location goes into its own cell, control characters
// included, so a carriage return read from kaz.inf shows as its glyph instead
// of sending the rest over the field's label.  Only the characters change: the
// location takes the field's colours.
void showwadloc()
{
    unsigned char *field = screen + FIELDROW * ROWBYTES + FIELDCOL * 2;
    size_t n = strlen(wadloc);
    for (size_t i = 0; i < FIELDLEN; i++)
        field[i * 2] = i < n ? static_cast<unsigned char>(wadloc[i]) : ' ';
    movecursor(FIELDCOL + static_cast<int>(n), FIELDROW);
}

void dispscr()
{
    memcpy(screen, KAZMENU, sizeof KAZMENU);
    showwadloc();
}

void clrscr()
{
    for (int i = 0; i < 2000; i++) {
        screen[i * 2] = ' ';
        screen[i * 2 + 1] = 0x07;
    }
}

// The highlight shows exactly while the program waits for a key.
int hilite()
{
    unsigned char *cell = screen + yc() * ROWBYTES + xc() * 2;
    unsigned char saved[HILITELEN];
    for (int i = 0; i < HILITELEN; i++) {
        saved[i] = cell[i * 2 + 1];
        cell[i * 2 + 1] = 0x0F;
    }
    int k = con_getkey();
    for (int i = 0; i < HILITELEN; i++)
        cell[i * 2 + 1] = saved[i];
    return k;
}

void errorbox()
{
    unsigned char *help = screen + ERRROW * ROWBYTES;
    unsigned char saved[sizeof BADWADLOC];
    memcpy(saved, help, sizeof saved);
    memcpy(help, BADWADLOC, sizeof BADWADLOC);
    con_write("\a");
    // The whole key is taken, so an arrow's scan code does not come back as
    // a typed letter.
    if (con_getkey() == 0)
        con_getkey();
    memcpy(help, saved, sizeof saved);
}

void getwadloc()
{
    memset(wadloc, 0, sizeof wadloc);
    // Anything but a regular file (a FIFO would wait for a writer) counts as
    // no kaz.inf.
    FILE *f = openregular("kaz.inf", "r");
    if (!f)
        return;
    if (fgets(wadloc, FIELDLEN + 1, f)) {
        // A line saved by hand with CR LF reads the same as one with LF.
        size_t n = strlen(wadloc);
        if (n > 0 && wadloc[n - 1] == '\n')
            wadloc[--n] = 0;
        if (n > 0 && wadloc[n - 1] == '\r')
            wadloc[--n] = 0;
    }
    fclose(f);
}

namespace {

int putwadloc(FILE *f, void *)
{
    return fprintf(f, "%s\n", wadloc) >= 0;
}

void openlevel()
{
    // A folder, a FIFO or a device is no game WAD: only a regular file opens,
    // and without waiting.
    if (!isregular(wadloc)) {
        errorbox();
        return;
    }
    // Written whole or not at all, so a full disk keeps the old location;
    // a failure goes unmentioned and editing goes on.
    replacesetting("kaz.inf", putwadloc, nullptr);
    char level[10];
    snprintf(level, sizeof level, "E%dM%d", ep, miss);
    runkaz(wadloc, level);
    dispscr();
}

void extendedkey(int scan)
{
    if (scan == UP && miss > 1)
        miss--;
    else if (scan == DOWN && miss < 9)
        miss++;
    else if (scan == LEFT && ep > 1)
        ep--;
    else if (scan == RIGHT && ep < 3)
        ep++;
}

// Typing stops at the field's width, so the whole location shows and kaz.inf
// gives all of it back at the next start.
void typekey(int k)
{
    size_t n = strlen(wadloc);
    if (k >= 32 && k <= 126 && n < FIELDLEN) {
        wadloc[n] = static_cast<char>(k);
        wadloc[n + 1] = 0;
        showwadloc();
    } else if (k == BACKSPACE && n > 0) {
        wadloc[n - 1] = 0;
        showwadloc();
    }
}

} // namespace

int kazmain()
{
    if (fg_mouseini() == -1) {
        printf("Mouse driver not found.\n");
        return 1;
    }
    if (!loadobjects())
        return 1;
    screen = con_textmem();
    getwadloc();
    dispscr();
    ep = 1;
    miss = 1;
    for (;;) {
        int k = hilite();
        if (k == 0)
            extendedkey(con_getkey());
        else if (k == ENTER)
            openlevel();
        else if (k == ESC)
            break;
        else
            typekey(k);
    }
    clrscr();
    return 0;
}
