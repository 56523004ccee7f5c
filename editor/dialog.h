// Dialog primitives: input waits, saved screen areas and panels.
#pragma once

void keywait(int scan);
void waitforrelease();
unsigned char *saveimage(int x, int y, int w, int h);
void restoreimage(int x, int y, int w, int h, unsigned char *buffer);
// Saves the area of a w by h panel at (x, y) and draws the panel over it.
// Null, with the cursor shown again, when the area cannot be saved.
unsigned char *openpanel(int x, int y, int w, int h);
void box(int x1, int y1, int x2, int y2);
void box3d(int x1, int y1, int x2, int y2);
