#include "fuzzwad.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "wad/wad.h"

namespace fs = std::filesystem;

// The scratch folder, removed at exit.
static std::string scratch;

static void leave_scratch()
{
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

void fuzz_enter_scratch()
{
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::temp_directory_path().string();
    std::string templ = base + "/kazfuzz.XXXXXX";
    if (!mkdtemp(templ.data()) || chdir(templ.c_str()) != 0)
        abort();
    scratch = templ;
    atexit(leave_scratch);
}

void fuzz_write(const char *name, const uint8_t *data, size_t size)
{
    FILE *f = fopen(name, "wb");
    if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0)
        abort();
}

void fuzz_close_wad()
{
    releasemem();
    closewad();
    memset(&map, 0, sizeof map);
}

std::vector<unsigned char> fuzz_level_bytes()
{
    std::vector<unsigned char> out;
    for (const levellump_struct &lump : levellumps) {
        const unsigned char *data = (const unsigned char *)lump.data(map);
        int32_t count = map.*lump.count;
        if (count < 1 || (lump.record && count > MAXRECORDS) || !data)
            abort();
        out.insert(out.end(), data, data + lumpsize(lump));
    }
    return out;
}
