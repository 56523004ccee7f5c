// Dialog primitives: input waits, saved screen areas and panels.
#pragma once

void keywait(int scan);
void waitforrelease();
unsigned char *saveimage(int x, int y, int w, int h);
void restoreimage(int x, int y, int w, int h, unsigned char *buffer);
void box(int x1, int y1, int x2, int y2);
void box3d(int x1, int y1, int x2, int y2);
