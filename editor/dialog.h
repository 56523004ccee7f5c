// Dialog primitives: input waits, saved screen areas, panels and text.
#pragma once

void keywait(int scan);
void waitforrelease();
// 1 while a mouse button or any key is held.
int anyinput();
// Waits for every key and button to be let go, then for a press and its
// release.
void waitforpress();
unsigned char *saveimage(int x, int y, int w, int h);
void restoreimage(int x, int y, int w, int h, unsigned char *buffer);
// Areas saved and not yet put back: while there are any, a dialog is open.
extern int openareas;
// The thing and sidedef dialogs write their record when they close; while one
// is open, this writes its edits into the record now, so that a save on a
// termination request has them.  Null while neither is open.
extern void (*opencommit)();
// Saves the area of a w by h panel at (x, y) and draws the panel over it.
// Null, with the cursor shown again, when the area cannot be saved.
unsigned char *openpanel(int x, int y, int w, int h);
void box(int x1, int y1, int x2, int y2);
void box3d(int x1, int y1, int x2, int y2);
// Prints text with the lower-left corner of its first character at (x, y)
// from the visible window's corner (topx, topy).
void printtext(int x, int y, const char *text);
// A one-line notice of the save's look, as wide as its text, in the middle of
// the visible window, with the bell when asked; it stays until the next key
// or click, which does not reach the map.
void alertbox(const char *text, int bell);
