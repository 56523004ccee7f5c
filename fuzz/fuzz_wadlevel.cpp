// The game WAD's header and directory, then a level from it: the input is a
// whole WAD file, and the level is the first marker in its directory.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzzwad.h"
#include "support/gamewad.h"
#include "wad/wad.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_scratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write("game.wad", data, size);
    wadfilename = "game.wad";
    if (read_wad_dir()) {
        char level[9] = "E1M1";
        for (uint32_t i = 0; i < wad_hdr.numlumps; i++)
            if (waddir[i].size == 0 && waddir[i].name[0]) {
                memcpy(level, waddir[i].name, 8);
                if (dirnum(level) < 0 || (uint32_t)dirnum(level) > i)
                    abort();
                break;
            }
        for (uint32_t i = 0; i < wad_hdr.numlumps; i++)
            if (lumpinwad(i) && (long)waddir[i].offset + waddir[i].size > (long)size)
                abort();
        if (readmap(level))
            fuzz_level_bytes();
    }
    close_game_wad();
    return 0;
}
