// The level editing loop and the state every dialog shares while a level is
// open.
#pragma once
#include <cstdint>

// Top-left corner of the visible 320x200 window on the page; dialogs place
// themselves relative to it.
extern int16_t topx, topy;
// 1 when the open level differs from what was last loaded or written.
extern int16_t wadchanged;
// Held modifier keys, refreshed by the loop and the number-stepping dialogs.
extern int16_t ctrl_key, alt_key;
// Wall catalog indexes of the textures of the sidedef dialog closed last, -1
// for none, or KEPTNAME for a name the catalog lacks that the dialog kept:
// that name is in last_kept (above, norml, below).
extern int16_t last_above, last_norml, last_below;
constexpr int16_t KEPTNAME = -2;
extern char last_kept[3][8];

void runkaz(const char *wadpath, const char *level);
// The game WAD's directory, the level (its PWAD when there is one) and the
// catalogs, all or nothing: 1 when everything loaded, 0 with nothing left
// open.  wadpath must outlive the open level (wadfilename points at it).
// The tests and benchmarks open levels through this pair as well, so that
// what they check and time is the editor's own opening.
int loadlevel(const char *wadpath, const char *level);
// Frees the level, the directory and the catalogs and closes the game WAD.
void unloadlevel();
// The loaded level shown as the loop starts it: the 256-colour mode with the
// 640x400 page, the palette, the cross-hair, the map, the keyboard handler on,
// the window at the page's corner and nothing changed yet.
void showlevel();
int verifyexit(const char *level);
