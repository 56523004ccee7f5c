// The save as the user sees it: a notice in the middle of the visible window
// while the PWAD is written, and a failure the user must acknowledge.
#include "editor/colors.h"
#include "editor/dialog.h"
#include "editor/editor.h"
#include "platform/console.h"
#include "platform/fg.h"
#include "wad/wad.h"

// Both texts are 17 characters, so the failure replaces the notice in the
// same box.
static void notice(const char *text)
{
    box3d(topx + 84, topy + 92, topx + 235, topy + 107);
    fg_setcolor(TEXTCOLOR);
    printtext(92, 103, text);
}

int writepwad(const char *name)
{
    int x = topx + 84, y = topy + 92;
    unsigned char *area = saveimage(x, y, 152, 16);
    notice("Writing PWAD File");
    int ok = savepwad(name);
    if (ok) {
        fg_waitfor(15);
        // The kept file's text is longer than the other two: it gets a box
        // of its own, and stays until the user has seen it.
        if (pwadkeptbak)
            alertbox("Old PWAD Kept as .BAK", 0);
    } else {
        notice("PWAD Write Failed");
        con_write("\a");
        fg_mousevis(1);
        waitforpress();
    }
    if (area)
        restoreimage(x, y, 152, 16, area);
    if (ok)
        wadchanged = 0;
    return ok;
}
