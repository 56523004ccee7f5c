// The open level: its ten lumps held in map from loading to releasemem.
#include <cstdlib>

#include "resources/catalog.h"
#include "wad/lumpio.h"
#include "wad/wad.h"

// The level being edited; the editors change its records in place and the
// writer saves them back.
map_struct map;

// Record sizes of the ten lumps after a level marker, in directory order; 0
// marks REJECT and BLOCKMAP, which are held as plain bytes.
static const int lumprecord[10] = {10, 14, 30, 4, 12, 4, 28, 26, 0, 0};

// One lump into a block of its own: whole records only, never more than a
// signed 16-bit index can address, and never a byte beyond the file.
static void *readlump(FILE *f, long filesize, const dir_struct &entry, int record,
                      int32_t *count)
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
        data[k] = readlump(f, filesize, entries[k], lumprecord[k], &count[k]);
        if (!data[k]) {
            // A level half loaded would be saved later as if it were whole.
            for (int j = 0; j < k; j++)
                free(data[j]);
            return 0;
        }
    }
    map.numthings = count[0];    map.things = (thing_struct *)data[0];
    map.numlinedefs = count[1];  map.linedefs = (linedef_struct *)data[1];
    map.numsidedefs = count[2];  map.sidedefs = (sidedef_struct *)data[2];
    map.numvertexes = count[3];  map.vertexes = (vertex_struct *)data[3];
    map.numsegs = count[4];      map.segs = (seg_struct *)data[4];
    map.numssectors = count[5];  map.ssectors = (ssector_struct *)data[5];
    map.numnodes = count[6];     map.nodes = (node_struct *)data[6];
    map.numsectors = count[7];   map.sectors = (sector_struct *)data[7];
    map.rejectsize = count[8];   map.reject = (unsigned char *)data[8];
    map.blockmapsize = count[9]; map.blockmap = (unsigned char *)data[9];
    return 1;
}

int readmap(const char *name)
{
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
    free(waddir);
    waddir = nullptr;
    free(map.things);
    free(map.linedefs);
    free(map.sidedefs);
    free(map.vertexes);
    free(map.segs);
    free(map.ssectors);
    free(map.nodes);
    free(map.sectors);
    free(map.reject);
    free(map.blockmap);
    // Nothing freed may be reached again, whoever clears map next.
    map.numthings = 0;    map.things = nullptr;
    map.numlinedefs = 0;  map.linedefs = nullptr;
    map.numsidedefs = 0;  map.sidedefs = nullptr;
    map.numvertexes = 0;  map.vertexes = nullptr;
    map.numsegs = 0;      map.segs = nullptr;
    map.numssectors = 0;  map.ssectors = nullptr;
    map.numnodes = 0;     map.nodes = nullptr;
    map.numsectors = 0;   map.sectors = nullptr;
    map.rejectsize = 0;   map.reject = nullptr;
    map.blockmapsize = 0; map.blockmap = nullptr;
    releasecatalogs();
}
