// The thing dialog: type, angle and flags of one thing.
#include "editor/editors.h"

void objinfo(int, int, int) {}
