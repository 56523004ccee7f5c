// A level opened the way the editing loop opens it, so that a test can call
// one dialog directly and look at the records and the page afterwards.
#pragma once
#include <string>

#include "screen.h"  // page copies and staged sessions, which every level test uses

// Loads the WAD's directory, the level and the catalogs, sets the 256-colour
// mode with the 640x400 page and the palette, draws the map, switches the
// keyboard handler on and clears the dialogs' shared state (window at the
// page's corner, nothing changed, no last textures).  1 when all of it
// loaded.
int open_level(const std::string &wadpath, const char *level);
void close_level();
