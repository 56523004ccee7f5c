// The file half of saving a level: "KAZ_<name>.WAD" in the current directory,
// replaced whole and only by a file that was written completely.
#include <cstring>
#include <unistd.h>

#include "wad/wad.h"

// Swapped by tests for a call that fails part-way, as a full disk would.
size_t (*pwadwrite)(const void *data, size_t size, size_t count, FILE *f) = fwrite;

// The ten lumps as they stand in map, in directory order.
struct lumpout {
    const void *data;
    long long size;
};

static void levelout(lumpout *lumps)
{
    for (int k = 0; k < 10; k++)
        lumps[k] = {levellumps[k].data(map), lumpsize(levellumps[k])};
}

// Lays the lumps back to back from byte 12 and fills the directory; 0 when a
// lump has no data or the file would outgrow its 32-bit offsets.
static int layout(const char *name, const lumpout *lumps, wadhdr_struct *hdr, dir_struct *dir)
{
    long long pos = 12;
    memset(dir, 0, 11 * sizeof(dir_struct));
    dir[0].offset = 12;
    strncpy(dir[0].name, name, 4);
    for (int k = 0; k < 10; k++) {
        if (lumps[k].size < 0 || (lumps[k].size > 0 && !lumps[k].data))
            return 0;
        dir[k + 1].offset = (int32_t)pos;
        dir[k + 1].size = (int32_t)lumps[k].size;
        memcpy(dir[k + 1].name, levellumps[k].name, 8);
        pos += lumps[k].size;
        if (pos > INT32_MAX - 11 * (long long)sizeof(dir_struct))
            return 0;
    }
    memcpy(hdr->magic, "PWAD", 4);
    hdr->numlumps = 11;
    hdr->diroffset = (int32_t)pos;
    return 1;
}

static int writeall(FILE *f, const void *data, long long size)
{
    return size == 0 || pwadwrite(data, 1, (size_t)size, f) == (size_t)size;
}

// Every byte written, flushed and on the disk before the rename may happen.
static int writefile(FILE *f, const wadhdr_struct &hdr, const lumpout *lumps, const dir_struct *dir)
{
    int ok = writeall(f, &hdr, sizeof hdr);
    for (int k = 0; k < 10 && ok; k++)
        ok = writeall(f, lumps[k].data, lumps[k].size);
    ok = ok && writeall(f, dir, 11 * sizeof(dir_struct));
    ok = ok && fflush(f) == 0 && fsync(fileno(f)) == 0;
    return (fclose(f) == 0) && ok;
}

int savepwad(const char *name)
{
    char filename[64], tempname[64];
    if (!pwadname(filename, sizeof filename, name, "WAD") ||
        !pwadname(tempname, sizeof tempname, name, "TMP"))
        return 0;
    lumpout lumps[10];
    wadhdr_struct hdr;
    dir_struct dir[11];
    levelout(lumps);
    if (!layout(name, lumps, &hdr, dir))
        return 0;
    FILE *f = fopen(tempname, "wb");
    if (!f)
        return 0;
    if (!writefile(f, hdr, lumps, dir) || rename(tempname, filename) != 0) {
        remove(tempname);
        return 0;
    }
    return 1;
}
