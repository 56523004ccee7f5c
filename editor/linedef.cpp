// The linedef editor: attribute bits, special type and trigger of one linedef.
#include "editor/editors.h"

void getsidedef(int, int, int) {}
void showldefdata(int) {}
