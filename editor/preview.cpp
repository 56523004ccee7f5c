// Flat and wall texture pictures drawn straight from the game WAD.
#include "editor/picklist.h"
#include <cstdint>

// The previewed texture's size and the top-left corner of its window relative
// to the visible window; wallprev sets them for showpart.
int16_t width, height, cx, cy;

void showfloor(int, int, const char *) {}
void wallprev(int, int, int) {}
void showpart(const part_struct &) {}
