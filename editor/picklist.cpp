// The list chooser shared by the thing, sidedef and sector dialogs.
#include "editor/picklist.h"

int picklist(char **, int, int, int, int, char, int)
{
    return -1;
}
