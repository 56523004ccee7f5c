/*
 * Enters the working folder before kazmain reads OBJECTS.DAT and kaz.inf.
 */
#include "menu/levelscreen.h"
#include "menu/workdir.h"

int main()
{
    workdir();
    return kazmain();
}
