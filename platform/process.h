// Other programs started from KAZ: the game engine that test-plays a level.
// The desktop builds start it as a process of its own (process/spawn.cpp);
// the browser build has none to start (process/none.cpp).
#pragma once
#include <cstddef>

// Finds a program: a name with a slash in it is taken as it stands, a bare
// name is looked for in each folder of PATH and then in /usr/games (where
// Debian puts the engines, which many users' PATH lacks).  1 with its path
// in buf when that is an executable file.
int proc_find(const char *name, char *buf, size_t size);

// Runs the program at path with the arguments argv (argv[0] first, null at
// the end, no shell in between) and waits until it exits.  The window is
// kept shown and answering the desktop meanwhile; keys and clicks made while
// the program ran are dropped when it ends.  1 when the program ran, 0 when
// it could not be started.
int proc_run(const char *path, const char *const argv[]);
