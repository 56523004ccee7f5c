// The list chooser with flat and wall texture previews.
#pragma once
#include <cstdint>

struct part_struct {
    int16_t xorg, yorg;
    int16_t patch;
    int16_t spare1, spare2;
};
static_assert(sizeof(part_struct) == 10);

// The chosen entry, or -1 for Cancel.  Each entry holds at least textwidth/8
// bytes.  A start outside the list (a value it lacks) opens it at the top,
// and OK before the user has acted on the list then gives -1 as well, so the
// caller keeps the value.
int picklist(char **names, int count, int x, int y, int textwidth, char kind, int start);
void showfloor(int x, int y, const char *name);
void wallprev(int x, int y, int index);
void showpart(const part_struct &part);
// The framed, centred wall texture without the wait that holds it: returns
// the saved area under the frame and its rectangle (null when nothing was
// drawn), and leaves the clip window on the texture.
unsigned char *drawwall(int index, int &ax, int &ay, int &aw, int &ah);
