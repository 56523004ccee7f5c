// The sidedef editor: the three wall textures of one side.
#include "editor/editors.h"

void sidedefdata(int) {}
void showwalltext(int, int, int) {}
