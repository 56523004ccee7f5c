// The text-mode level screen: the program's entry and the level selection.
#pragma once

extern unsigned char *screen;                 // the text video memory
extern int ep, miss;                          // the highlighted level
extern char wadloc[50];                       // the game WAD's location
extern const unsigned char (&KAZMENU)[4000];  // the level screen's image
extern const unsigned char (&BADWADLOC)[480]; // the error box, rows 22-24

int kazmain(); // the program; main() only calls it
void dispscr();
void showwadloc();
void movecursor(int x, int y);
int xc();
int yc();
int hilite();
void getwadloc();
void errorbox();
void clrscr();
