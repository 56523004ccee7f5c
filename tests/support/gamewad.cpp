/*
 * Opens a WAD as the game WAD, first freeing whatever the previous game WAD left behind.
 */
#include "gamewad.h"

#include <cstring>

#include "wad/wad.h"

static std::string game_wad_path;

int open_game_wad(const std::string &path)
{
    close_game_wad();
    game_wad_path = path;
    // wadfilename points into game_wad_path, so that string has to stay unchanged while the WAD is
    // open.
    wadfilename = game_wad_path.c_str();
    return read_wad_dir();
}

void close_game_wad()
{
    releasemem();
    closewad();
    // Zeroing map leaves no stale level counts or pointers for the next open.
    memset(&map, 0, sizeof map);
}
