#include "fuzzwad.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "editor/editor.h"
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
    unloadlevel();
    memset(&map, 0, sizeof map);
}

static void add(std::vector<unsigned char> &out, const void *data, int32_t count, int record,
                int32_t most)
{
    if (count < 1 || count > most || !data)
        abort();
    const unsigned char *p = (const unsigned char *)data;
    out.insert(out.end(), p, p + (size_t)count * record);
}

std::vector<unsigned char> fuzz_level_bytes()
{
    std::vector<unsigned char> out;
    add(out, map.things, map.numthings, 10, MAXRECORDS);
    add(out, map.linedefs, map.numlinedefs, 14, MAXRECORDS);
    add(out, map.sidedefs, map.numsidedefs, 30, MAXRECORDS);
    add(out, map.vertexes, map.numvertexes, 4, MAXRECORDS);
    add(out, map.segs, map.numsegs, 12, MAXRECORDS);
    add(out, map.ssectors, map.numssectors, 4, MAXRECORDS);
    add(out, map.nodes, map.numnodes, 28, MAXRECORDS);
    add(out, map.sectors, map.numsectors, 26, MAXRECORDS);
    add(out, map.reject, map.rejectsize, 1, INT32_MAX);
    add(out, map.blockmap, map.blockmapsize, 1, INT32_MAX);
    return out;
}
