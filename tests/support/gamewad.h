// Opening a WAD as the game WAD, the way the level editing loop does it:
// map, the directory and the catalogs cleared first.
#pragma once
#include <string>

// 1 when read_wad_dir accepted the file at path.
int open_game_wad(const std::string &path);
// Frees the level, the directory and the catalogs and closes the game WAD.
void close_game_wad();
