// The page the dialogs' tests draw on and read back, and the scripted input
// that drives a dialog while it waits.
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "platform/headless.h"

// One scripted step; -1 keeps the pointer or the buttons as they are.
hl_step step(int x, int y, int buttons, int polls = 1);

// Power-on, then the 256-colour mode with the 640x400 page and the mouse.
void graphics();

// A copy of the whole page, to compare before and after a dialog.
std::vector<unsigned char> page_copy();

// The pixels of a rectangle, both corners included, row by row.
std::vector<unsigned char> region(int x1, int y1, int x2, int y2);

// Stages run one by one whenever the script runs dry; each may look at the
// page and the records, queue the steps that follow and add stages.  Running
// out of stages ends the process as a dry script does.
extern std::deque<std::function<void()>> stages;
void run_stages(std::vector<std::function<void()>> list);

// graphics(), the visible window at (tx, ty), a pattern over the whole page
// so that anything a dialog does not put back shows, the keyboard handler on
// and an empty stage queue run whenever the script runs dry.
void dialog_screen(int tx = 0, int ty = 0);
