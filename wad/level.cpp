// The open level: its ten lumps held in map from loading to releasemem.
#include <cstdlib>
#include <type_traits>

#include "resources/catalog.h"
#include "wad/lumpio.h"
#include "wad/wad.h"

// The level being edited; the editors change its records in place and the
// writer saves them back.
map_struct map;

// One entry of the table: the lump's count and its array in map, the array
// reached through its own type.
template <int32_t map_struct::*count, auto data>
static constexpr levellump_struct lump(const char *name, int record)
{
    using record_struct = std::remove_pointer_t<std::remove_reference_t<decltype(map.*data)>>;
    levellump_struct entry{{},
                           record,
                           count,
                           [](const map_struct &m) -> void * { return m.*data; },
                           [](map_struct &m, void *p) { m.*data = (record_struct *)p; }};
    for (int i = 0; i < 8 && name[i]; i++)
        entry.name[i] = name[i];
    return entry;
}

const levellump_struct levellumps[10] = {
    lump<&map_struct::numthings, &map_struct::things>("THINGS", 10),
    lump<&map_struct::numlinedefs, &map_struct::linedefs>("LINEDEFS", 14),
    lump<&map_struct::numsidedefs, &map_struct::sidedefs>("SIDEDEFS", 30),
    lump<&map_struct::numvertexes, &map_struct::vertexes>("VERTEXES", 4),
    lump<&map_struct::numsegs, &map_struct::segs>("SEGS", 12),
    lump<&map_struct::numssectors, &map_struct::ssectors>("SSECTORS", 4),
    lump<&map_struct::numnodes, &map_struct::nodes>("NODES", 28),
    lump<&map_struct::numsectors, &map_struct::sectors>("SECTORS", 26),
    lump<&map_struct::rejectsize, &map_struct::reject>("REJECT", 0),
    lump<&map_struct::blockmapsize, &map_struct::blockmap>("BLOCKMAP", 0),
};

long long lumpsize(const levellump_struct &lump)
{
    return (long long)(lump.record ? lump.record : 1) * (map.*lump.count);
}

// One lump into a block of its own: whole records only, never more than a
// signed 16-bit index can address, and never a byte beyond the file.
static void *readlump(FILE *f, long filesize, const dir_struct &entry, int record, int32_t *count)
{
    if (!entryinside(entry, filesize))
        return nullptr;
    int32_t n = record ? entry.size / record : entry.size;
    if (n == 0 || (record && n > MAXRECORDS))
        return nullptr;
    size_t bytes = (size_t)n * (record ? record : 1);
    void *data = malloc(bytes);
    if (!data)
        return nullptr;
    if (fseek(f, entry.offset, SEEK_SET) != 0 || fread(data, 1, bytes, f) != bytes) {
        free(data);
        return nullptr;
    }
    *count = n;
    return data;
}

int readlevel(FILE *f, long filesize, const dir_struct *entries)
{
    void *data[10] = {};
    int32_t count[10] = {};
    for (int k = 0; k < 10; k++) {
        data[k] = readlump(f, filesize, entries[k], levellumps[k].record, &count[k]);
        if (!data[k]) {
            // A level half loaded would be saved later as if it were whole.
            for (int j = 0; j < k; j++)
                free(data[j]);
            return 0;
        }
    }
    for (int k = 0; k < 10; k++) {
        levellumps[k].setdata(map, data[k]);
        map.*levellumps[k].count = count[k];
    }
    return 1;
}

char levelname[9];

int readmap(const char *name)
{
    snprintf(levelname, sizeof levelname, "%s", name);
    if (pwadexists(name))
        return 1;
    int32_t marker = dirnum(name);
    // The ten lumps are taken by position, so all ten must be in the directory.
    if (marker < 0 || (uint32_t)marker + 10 >= wad_hdr.numlumps)
        return 0;
    return readlevel(wadfile, wadfilesize, waddir + marker + 1);
}

void releasemem()
{
    // Nothing freed may be reached again, whoever clears map next.
    for (const levellump_struct &lump : levellumps) {
        free(lump.data(map));
        lump.setdata(map, nullptr);
        map.*lump.count = 0;
    }
    releasecatalogs();
}
