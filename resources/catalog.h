// The palette and the wall texture, patch name and flat catalogs, built from
// the open game WAD each time a level is opened.
#pragma once
#include <cstdint>

struct wtexture_struct {
    char name[8];
    int32_t offset; // file offset of the texture definition
};

extern wtexture_struct *wtextures;
extern int32_t numwalls;
extern char (*ftextures)[8];
extern int32_t numfloors;
extern char (*pnamelist)[8];
extern int32_t numpnames; // entries in pnamelist; patch numbers beyond it are left out
extern unsigned char pal[768];

int getwalls();
int getfloors();
void setpal();
int wallidx(const char *name);
int flooridx(const char *name);
// Frees the three catalogs (null ones are skipped) and clears their pointers.
void releasecatalogs();
