// Leaving a level: a changed level asks "Save Changes?" before it goes.
#include "editor/button.h"
#include "editor/colors.h"
#include "editor/dialog.h"
#include "editor/editor.h"
#include "platform/fg.h"
#include "wad/wad.h"

// 1 to leave the level, 0 to go on editing.  A "  Yes " whose save failed
// keeps the user here with the changes rather than losing them.
int verifyexit(const char *level)
{
    if (!wadchanged)
        return 1;
    int x = topx + 80, y = topy + 85;
    unsigned char *area = saveimage(x, y, 164, 30);
    box3d(x, y, topx + 243, topy + 114);
    fg_setcolor(TEXTCOLOR);
    printtext(108, 95, "Save Changes?");
    CmdButton yes(topx + 84, topy + 99, "  Yes ");
    CmdButton no(topx + 136, topy + 99, "  No  ");
    CmdButton cancel(topx + 188, topy + 99, "Cancel");
    yes.draw();
    no.draw();
    cancel.draw();
    fg_mousevis(1);
    int saveit = 0, leave = 0, stay = 0;
    while (!saveit && !leave && !stay) {
        int mx, my, buttons;
        fg_mousepos(&mx, &my, &buttons);
        saveit = yes.mousecheck(mx, my, buttons);
        leave = no.mousecheck(mx, my, buttons);
        stay = cancel.mousecheck(mx, my, buttons);
    }
    restoreimage(x, y, 164, 30, area);
    if (saveit)
        return writepwad(level);
    return leave;
}
