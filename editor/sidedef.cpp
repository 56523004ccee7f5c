// The sidedef editor: the upper, middle and lower wall textures of one side,
// each chosen from the wall texture list.  The names are written into the
// record when the right mouse button closes the dialog.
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

// The names behind the KEPTNAME entries of last_above, last_norml and
// last_below, so that "Use Last   " repeats a kept name too.
char last_kept[3][8];

namespace {

// The three textures, in the order the dialog shows them.
enum { ABOVE, NORML, BELOW };

// The side open in the dialog, and for each texture held as KEPTNAME the
// name the dialog holds because the wall catalog lacks it.  Such a name is
// shown and written back as it stands until the user picks another texture,
// so that opening a side never loses a texture of the level.
sidedef_struct *side;
char keptname[3][8];

// Entry 0 of the wall list: no texture.
char notexture[8] = {'-'};

char *recordname(sidedef_struct &s, int slot)
{
    return slot == ABOVE ? s.above : slot == NORML ? s.norml : s.below;
}

// The catalog index of a stored name; a name the catalog lacks (other than
// "-" itself) is kept as it stands.
int16_t readslot(int slot)
{
    const char *name = recordname(*side, slot);
    int16_t index = static_cast<int16_t>(wallidx(name));
    if (index != -1 || memcmp(name, notexture, 8) == 0)
        return index;
    memcpy(keptname[slot], name, 8);
    return KEPTNAME;
}

void printname(int y, int slot, int index)
{
    fg_move(topx + 69, topy + y);
    if (index >= 0)
        fg_print(wtextures[index].name, 8);
    else if (index == KEPTNAME)
        fg_print(keptname[slot], 8);
    else
        fg_print("-", 1);
}

// The list the picker shows: "-" first, then every wall catalog name.
char **makewalllist()
{
    char **list = static_cast<char **>(malloc((numwalls + 1) * sizeof(char *)));
    if (!list)
        return nullptr;
    list[0] = notexture;
    for (int32_t i = 0; i < numwalls; i++)
        list[i + 1] = wtextures[i].name;
    return list;
}

// Opens the wall list on the current texture and takes what the user chose;
// Cancel leaves the texture as it was.  A kept name is not in the list, so
// the list opens at its top and OK before a pick keeps the name.
void choose(char **list, int16_t textures[3], int slot)
{
    if (list) {
        int start = textures[slot] == KEPTNAME ? -1 : textures[slot] + 1;
        int r = picklist(list, numwalls + 1, topx, topy + 53, 64, 'W', start);
        if (r != -1)
            textures[slot] = static_cast<int16_t>(r - 1);
    }
    showwalltext(textures[ABOVE], textures[NORML], textures[BELOW]);
}

void writeback(const int16_t textures[3])
{
    for (int slot = ABOVE; slot <= BELOW; slot++) {
        int16_t index = textures[slot];
        if (index == KEPTNAME)
            memcpy(recordname(*side, slot), keptname[slot], 8);
        else
            strncpy(recordname(*side, slot), index == -1 ? "-" : wtextures[index].name, 8);
    }
}

// The open dialog's textures, for writing its edits before the program ends.
const int16_t *opentextures;

void commitside()
{
    writeback(opentextures);
}

} // namespace

void showwalltext(int above, int norml, int below)
{
    box(topx + 69, topy + 4, topx + 133, topy + 36);
    fg_setcolor(TEXTCOLOR);
    printname(12, ABOVE, above);
    printname(24, NORML, norml);
    printname(36, BELOW, below);
}

void sidedefdata(int index)
{
    // A linedef of a damaged level may name a side the level lacks.
    if (index < 0 || index >= map.numsidedefs)
        return;
    CmdButton abovebutton(topx + 141, topy + 3, "?");
    CmdButton normlbutton(topx + 141, topy + 15, "?");
    CmdButton belowbutton(topx + 141, topy + 27, "?");
    CmdButton sectorbutton(topx + 5, topy + 39, "Edit Sector");
    CmdButton restorebutton(topx + 101, topy + 39, "Restore");
    CmdButton lastbutton(topx + 5, topy + 52, "Use Last   ");

    unsigned char *background = openpanel(topx, topy, 166, 66);
    if (!background)
        return;
    side = &map.sidedefs[index];
    const sidedef_struct before = *side;
    fg_setcolor(TEXTCOLOR);
    printtext(5, 12, "T-above ");
    printtext(5, 24, "T-norml ");
    printtext(5, 36, "T-below ");
    int16_t textures[3] = {readslot(ABOVE), readslot(NORML), readslot(BELOW)};
    // A sector dialog opened from here runs inside this one, so the commit
    // stays this dialog's until it closes.
    opentextures = textures;
    opencommit = commitside;
    showwalltext(textures[ABOVE], textures[NORML], textures[BELOW]);
    char **list = makewalllist();
    abovebutton.draw();
    normlbutton.draw();
    belowbutton.draw();
    sectorbutton.draw();
    restorebutton.draw();
    lastbutton.draw();
    fg_mousevis(1);

    for (;;) {
        int x, y, buttons;
        fg_mousepos(&x, &y, &buttons);
        ctrl_key = static_cast<int16_t>(fg_kbtest(KEY_CTRL));
        if (sectorbutton.mousecheck(x, y, buttons))
            sectordata(side->sector);
        if (lastbutton.mousecheck(x, y, buttons)) {
            textures[ABOVE] = last_above;
            textures[NORML] = last_norml;
            textures[BELOW] = last_below;
            memcpy(keptname, last_kept, sizeof keptname);
            showwalltext(textures[ABOVE], textures[NORML], textures[BELOW]);
        }
        if (restorebutton.mousecheck(x, y, buttons)) {
            for (int slot = ABOVE; slot <= BELOW; slot++)
                textures[slot] = readslot(slot);
            showwalltext(textures[ABOVE], textures[NORML], textures[BELOW]);
        }
        if (abovebutton.mousecheck(x, y, buttons))
            choose(list, textures, ABOVE);
        if (normlbutton.mousecheck(x, y, buttons))
            choose(list, textures, NORML);
        if (belowbutton.mousecheck(x, y, buttons))
            choose(list, textures, BELOW);
        if (buttons & 2)
            break;
    }

    waitforrelease();
    opencommit = nullptr;
    writeback(textures);
    restoreimage(topx, topy, 166, 66, background);
    free(list);
    last_above = textures[ABOVE];
    last_norml = textures[NORML];
    last_below = textures[BELOW];
    memcpy(last_kept, keptname, sizeof last_kept);
    if (memcmp(side, &before, sizeof before) != 0)
        wadchanged = 1;
    side = nullptr;
}
