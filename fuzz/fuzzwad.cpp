/*
 * Shared fuzz helpers: a scratch folder kept for the whole run, the input written there, and the
 * loaded level's arrays joined into one byte vector.
 */
#include "fuzzwad.h"

#include <cstdlib>

#include "support/fixture.h"
#include "wad/wad.h"

void fuzz_enter_scratch()
{
    // Removed by its destructor when the fuzzer exits.
    static ScratchDir scratch(false, true);
}

void fuzz_write(const char *name, const uint8_t *data, size_t size)
{
    if (!write_file(name, data, size))
        abort();
}

std::vector<unsigned char> fuzz_level_bytes()
{
    std::vector<unsigned char> out;
    for (const levellump_struct &lump : levellumps) {
        const unsigned char *data = (const unsigned char *)lump.data(map);
        int32_t count = map.*lump.count;
        // Aborting makes the fuzzer report a missing or empty array, or a record count past
        // MAXRECORDS.
        if (count < 1 || (lump.record && count > MAXRECORDS) || !data)
            abort();
        out.insert(out.end(), data, data + lumpsize(lump));
    }
    return out;
}
