// The sector editor: heights, flats, light, special and trigger of one sector.
#include "editor/editors.h"

void sectordata(int) {}
void showsdata(int, int, int, int, int) {}
