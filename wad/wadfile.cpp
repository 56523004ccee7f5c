// The game WAD: the open file, its header and its lump directory, and reads
// at an offset in it.
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "wad/lumpio.h"
#include "wad/wad.h"

// The header exactly as read; numlumps bounds every directory index.
wadhdr_struct wad_hdr;
// The whole directory, kept for the level's lifetime so lookups never seek.
dir_struct *waddir = nullptr;
// The open game WAD.  readat asks where it stands before every read (the
// level reader seeks it too), so no reader depends on where another one left
// it.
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
    return wad_hdr.numlumps > 0 && wad_hdr.numlumps <= INT32_MAX && wad_hdr.diroffset >= 0 &&
           end <= wadfilesize;
}

void closewad()
{
    free(waddir);
    waddir = nullptr;
    if (wadfile)
        fclose(wadfile);
    wadfile = nullptr;
    wadfilesize = 0;
}

static int failwad()
{
    closewad();
    return 0;
}

int read_wad_dir()
{
    // Read only: the game WAD is never written, and a package installs it
    // read-only.  A FIFO or a device there is no WAD and must not block.
    wadfile = wadfilename ? openregular(wadfilename, "rb") : nullptr;
    if (!wadfile)
        return 0;
    wadfilesize = streamlength(wadfile);
    if (wadfilesize < 0 || !readat(0, &wad_hdr, sizeof wad_hdr) || !directoryfits())
        return failwad();
    waddir = (dir_struct *)calloc(wad_hdr.numlumps, sizeof(dir_struct));
    if (!waddir ||
        !readat(wad_hdr.diroffset, waddir, (long)wad_hdr.numlumps * (long)sizeof(dir_struct)))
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

int readat(long offset, void *buf, long n)
{
    if (!wadfile || offset < 0 || n < 0 || offset > wadfilesize || n > wadfilesize - offset)
        return 0;
    // A seek empties the stream's buffer, and the previews read a picture's
    // posts one after another: reading on from where the stream stands keeps
    // them in the buffer.
    if (ftell(wadfile) != offset && fseek(wadfile, offset, SEEK_SET) != 0)
        return 0;
    return fread(buf, 1, (size_t)n, wadfile) == (size_t)n;
}

int lumpinwad(int32_t index)
{
    return waddir && index >= 0 && (uint32_t)index < wad_hdr.numlumps &&
           entryinside(waddir[index], wadfilesize);
}

unsigned char *lumpdata(int32_t index)
{
    if (!lumpinwad(index))
        return nullptr;
    unsigned char *data = (unsigned char *)malloc((size_t)waddir[index].size + 1);
    if (data && !readat(waddir[index].offset, data, waddir[index].size)) {
        free(data);
        return nullptr;
    }
    return data;
}
