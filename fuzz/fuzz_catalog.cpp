// The wall texture, patch name and flat catalogs and the palette, built from
// a whole WAD file.
#include <cctype>
#include <cstdlib>

#include "fuzz/fuzzwad.h"
#include "resources/catalog.h"
#include "support/gamewad.h"
#include "wad/wad.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_scratch();
    return 0;
}

// Every texture entry is a name inside the file, or no entry at all.
static void checkwalls(size_t size)
{
    for (int32_t i = 0; i < numwalls; i++) {
        int32_t at = wtextures[i].offset;
        if (at != -1 && (at < 0 || (size_t)at + 8 > size))
            abort();
        if (at != -1 && wallidx(wtextures[i].name) > i)
            abort();
    }
    for (int32_t i = 0; i < numpnames * 8; i++)
        if (islower((unsigned char)pnamelist[i / 8][i % 8]))
            abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write("game.wad", data, size);
    wadfilename = "game.wad";
    if (read_wad_dir()) {
        if (getwalls())
            checkwalls(size);
        if (getfloors())
            for (int32_t i = 0; i < numfloors; i++)
                if (flooridx(ftextures[i]) > i)
                    abort();
        setpal();
    }
    close_game_wad();
    return 0;
}
