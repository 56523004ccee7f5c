#include "menu/levelscreen.h"

int main()
{
    return kazmain();
}
