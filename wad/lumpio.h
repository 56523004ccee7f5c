// What the WAD layer's files share among themselves.  Lumps are read from any
// WAD stream by the same rules, the game WAD's and a level's PWAD's, so a
// saved level loads back exactly as it was written.
#pragma once
#include <cstdio>

#include "wad/wad.h"

// The stream's length in bytes, or -1.  The position is left at the start.
long streamlength(FILE *f);

// 1 when the entry's bytes lie wholly inside a file of filesize bytes.
int entryinside(const dir_struct &entry, long filesize);

// Loads the ten level lumps described by entries[0..9] (THINGS to BLOCKMAP,
// by position) from f into map.  On 0 nothing of the level stays in map.
int readlevel(FILE *f, long filesize, const dir_struct *entries);

// The open level's name, as readmap was given it; the marker of a PWAD
// written to another path carries it.
extern char levelname[9];

// The level's PWAD that KAZ loaded or wrote (null: none), so that a save can
// tell it from a file somebody else put there.
struct fileid;
void knowpwad(const char *level, const fileid *id);
