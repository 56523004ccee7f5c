// A level's PWAD read back: the input is KAZ_E1M1.WAD.  Whatever loads must
// save and load again to the same bytes.
#include <cstdlib>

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
    fuzz_write("KAZ_E1M1.WAD", data, size);
    if (pwadexists("E1M1")) {
        std::vector<unsigned char> loaded = fuzz_level_bytes();
        if (!savepwad("E1M1"))
            abort();
        close_game_wad();
        if (!pwadexists("E1M1") || fuzz_level_bytes() != loaded)
            abort();
    }
    close_game_wad();
    return 0;
}
