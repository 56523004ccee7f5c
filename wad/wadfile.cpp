// The game WAD: its header, its lump directory and the shared read position.
#include <cstdlib>
#include <cstring>

#include "wad/lumpio.h"
#include "wad/wad.h"

// The header exactly as read; numlumps bounds every directory index.
wadhdr_struct wad_hdr;
// The whole directory, kept for the level's lifetime so lookups never seek.
dir_struct *waddir = nullptr;
// One stream with one position: every reader positions it before reading.
FILE *wadfile = nullptr;
// The path the level screen chose; the string belongs to the level screen.
const char *wadfilename = nullptr;
// The WAD's real length: no count, offset or size read from it may reach past
// this, so a damaged file is refused before anything is allocated for it.
long wadfilesize = 0;

long streamlength(FILE *f)
{
    if (fseek(f, 0, SEEK_END) != 0)
        return -1;
    long size = ftell(f);
    if (fseek(f, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

// Offsets in a WAD are 32-bit: a lump must also end within their reach, so
// that a position inside it never overflows.
int entryinside(const dir_struct &entry, long filesize)
{
    long long end = (long long)entry.offset + entry.size;
    return entry.offset >= 0 && entry.size >= 0 && end <= filesize && end <= INT32_MAX;
}

// The directory must lie inside the file; a huge count is refused here,
// before the table is allocated.
static int directoryfits()
{
    long long end = (long long)wad_hdr.diroffset + 16LL * wad_hdr.numlumps;
    return wad_hdr.numlumps > 0 && wad_hdr.numlumps <= INT32_MAX &&
           wad_hdr.diroffset >= 0 && end <= wadfilesize;
}

static int failwad()
{
    free(waddir);
    waddir = nullptr;
    if (wadfile)
        fclose(wadfile);
    wadfile = nullptr;
    return 0;
}

int read_wad_dir()
{
    // Read only: the game WAD is never written, and a package installs it
    // read-only.
    wadfile = wadfilename ? fopen(wadfilename, "rb") : nullptr;
    if (!wadfile)
        return 0;
    wadfilesize = streamlength(wadfile);
    if (wadfilesize < 0 || !readbytes(&wad_hdr, sizeof wad_hdr) || !directoryfits())
        return failwad();
    waddir = (dir_struct *)calloc(wad_hdr.numlumps, sizeof(dir_struct));
    if (!waddir || fseek(wadfile, wad_hdr.diroffset, SEEK_SET) != 0)
        return failwad();
    if (!readbytes(waddir, (long)wad_hdr.numlumps * (long)sizeof(dir_struct)))
        return failwad();
    return 1;
}

int32_t dirnum(const char *name)
{
    if (!waddir)
        return -1;
    // The first byte rules out nearly every entry before the full comparison.
    for (uint32_t i = 0; i < wad_hdr.numlumps; i++)
        if (waddir[i].name[0] == name[0] && strncmp(waddir[i].name, name, 8) == 0)
            return (int32_t)i;
    return -1;
}

void position_at(int32_t index)
{
    if (waddir && index >= 0 && (uint32_t)index < wad_hdr.numlumps)
        fseek(wadfile, waddir[index].offset, SEEK_SET);
}

int readbytes(void *buffer, long size)
{
    if (size < 0 || !wadfile)
        return 0;
    return fread(buffer, 1, (size_t)size, wadfile) == (size_t)size;
}

int lumpinwad(int32_t index)
{
    return waddir && index >= 0 && (uint32_t)index < wad_hdr.numlumps &&
           entryinside(waddir[index], wadfilesize);
}
