// A level opened the way the editing loop opens it, so that a test can call
// one dialog directly and look at the records and the page afterwards.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Loads the WAD's directory, the level and the catalogs, sets the 256-colour
// mode with the 640x400 page and the palette, draws the map, switches the
// keyboard handler on and clears the dialogs' shared state (window at the
// page's corner, nothing changed, no last textures).  1 when all of it
// loaded.
int open_level(const std::string &wadpath, const char *level);
void close_level();

// A copy of the whole page, to compare before and after a dialog.
std::vector<unsigned char> page_copy();

// Runs a scripted session in stages: whenever the script runs dry, the next
// stage runs; it may look at the page and the records and queues the steps
// that follow.  Running out of stages ends the process as a dry script does.
void run_stages(std::vector<std::function<void()>> stages);
