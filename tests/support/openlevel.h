// A level opened the way the editing loop opens it, so that a test can call
// one dialog directly and look at the records and the page afterwards.
#pragma once
#include <string>

#include "screen.h" // page copies and staged sessions, which every level test uses

// The editing loop's own opening (loadlevel, then showlevel) of a copy of
// the path that lives while the level is open.  1 when all of it loaded.
int open_level(const std::string &wadpath, const char *level);
void close_level();
