// The folder KAZ works in.  Started from a folder that holds OBJECTS.DAT, KAZ
// works there.  Started anywhere else (the desktop menu, a terminal in the
// home folder) it works in a folder of the user's own, $XDG_DATA_HOME/kaz
// (~/.local/share/kaz by default), made on the first start with a copy of
// the installed OBJECTS.DAT and a kaz.inf naming a game WAD found on the
// system.  The program's own location tells where OBJECTS.DAT was installed,
// so an installed package, a `cmake --install` prefix and a package unpacked
// anywhere all work.
#pragma once
#include <cstddef>

// Moves into the working folder; called before anything is read.  When the
// working folder cannot be made ready, the current folder stays, and the
// start-up goes on as it would there.
void workdir();

// $XDG_DATA_HOME/kaz, or $HOME/.local/share/kaz when XDG_DATA_HOME is unset,
// empty or not absolute.  0 when neither gives an absolute folder.
int userfolder(char *buf, size_t size);

// The OBJECTS.DAT that belongs to the program at exe: ../share/kaz beside
// the folder (bin, games) the program is in.  0 when exe has no folder.
int objectsbeside(const char *exe, char *buf, size_t size);

// Makes folder (and its parents) ready to work in: OBJECTS.DAT copied from
// objects (may be null) unless one is there, and kaz.inf naming the first
// of the nwads game WADs that is a readable file unless one is there.
// Nothing there is ever replaced.  1 when folder holds an OBJECTS.DAT.
int prepareworkdir(const char *folder, const char *objects, const char *const wads[], int nwads);
