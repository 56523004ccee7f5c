// The file half of saving a level: "KAZ_<name>.WAD" in the current directory,
// replaced whole and only by a file that was written completely, with the
// file it replaces kept when that was not KAZ's own.
#include <cstring>

#include "platform/files.h"
#include "wad/lumpio.h"
#include "wad/wad.h"

int pwadkeptbak = 0;

// The PWAD the open level was loaded from or last written to, by level name
// and identity.  Any other file in that place is somebody else's: another
// tool's WAD, or one KAZ refused to load, which a save must not destroy.
static char knownlevel[9];
static fileid knownid;
static int known = 0;
// A save since the level was opened kept somebody else's file as the .BAK.
// Only a save that finds somebody else's file may replace that .BAK again:
// the save on a termination request keeps KAZ's own earlier save otherwise.
static int keptforeign = 0;

void knowpwad(const char *level, const fileid *id)
{
    snprintf(knownlevel, sizeof knownlevel, "%s", level);
    known = id != nullptr;
    if (id)
        knownid = *id;
    keptforeign = 0;
}

// Swapped by tests for a call that fails part-way, as a full disk would.
size_t (*pwadwrite)(const void *data, size_t size, size_t count, FILE *f) = fwrite;

// The header and directory of the file; the lumps come from map.
struct pwadout {
    wadhdr_struct hdr;
    dir_struct dir[11];
};

// Lays the lumps back to back from byte 12 and fills the directory; 0 when a
// lump has no data or the file would outgrow its 32-bit offsets.
static int layout(const char *name, pwadout *out)
{
    long long pos = 12;
    dir_struct *dir = out->dir;
    memset(dir, 0, sizeof out->dir);
    dir[0].offset = 12;
    strncpy(dir[0].name, name, 4);
    for (int k = 0; k < 10; k++) {
        long long size = lumpsize(levellumps[k]);
        if (size < 0 || (size > 0 && !levellumps[k].data(map)))
            return 0;
        dir[k + 1].offset = (int32_t)pos;
        dir[k + 1].size = (int32_t)size;
        memcpy(dir[k + 1].name, levellumps[k].name, 8);
        pos += size;
        if (pos > INT32_MAX - 11 * (long long)sizeof(dir_struct))
            return 0;
    }
    memcpy(out->hdr.magic, "PWAD", 4);
    out->hdr.numlumps = 11;
    out->hdr.diroffset = (int32_t)pos;
    return 1;
}

static int writeall(FILE *f, const void *data, long long size)
{
    return size == 0 || pwadwrite(data, 1, (size_t)size, f) == (size_t)size;
}

static int fillpwad(FILE *f, void *arg)
{
    const pwadout *out = (const pwadout *)arg;
    // Each lump lies whole in memory and goes out in one write, not copied
    // through the stream's small buffer a piece at a time.
    setvbuf(f, nullptr, _IONBF, 0);
    int ok = writeall(f, &out->hdr, sizeof out->hdr);
    for (int k = 0; k < 10 && ok; k++)
        ok = writeall(f, levellumps[k].data(map), lumpsize(levellumps[k]));
    return ok && writeall(f, out->dir, sizeof out->dir);
}

// The save in the level's own place; keepalways keeps whatever file stands
// there, KAZ's own included.
static int saveplace(const char *name, int keepalways)
{
    char filename[64], bakname[64];
    pwadout out;
    pwadkeptbak = 0;
    if (!pwadname(filename, sizeof filename, name, "WAD") ||
        !pwadname(bakname, sizeof bakname, name, "BAK") || !layout(name, &out))
        return 0;
    fileid there, written;
    int exists = pathid(filename, &there);
    int ours = exists && known && strcmp(knownlevel, name) == 0 && sameid(there, knownid);
    int keep = exists && (!ours || (keepalways && !keptforeign));
    if (!replacefile(filename, fillpwad, &out, keep ? bakname : nullptr, &written))
        return 0;
    int foreign = keptforeign || (keep && !ours);
    pwadkeptbak = keep;
    knowpwad(name, &written);
    keptforeign = foreign;
    return 1;
}

int savepwad(const char *name)
{
    return saveplace(name, 0);
}

int savepwadbak(const char *name)
{
    return saveplace(name, 1);
}

int savepwadfile(const char *path)
{
    pwadout out;
    return layout(levelname, &out) && replacefile(path, fillpwad, &out, nullptr, nullptr);
}
