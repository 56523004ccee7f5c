// Reading a level back from its own PWAD, "KAZ_<name>.WAD" in the current
// directory, which the writer made.
#include <cstring>

#include "platform/files.h"
#include "wad/lumpio.h"
#include "wad/wad.h"

// Only the shape the writer gives is accepted: "PWAD", eleven entries, the
// directory inside the file.  The marker's name is not looked at: the file
// name alone says which level it holds.
static int pwadshape(FILE *f, long filesize, dir_struct *entries)
{
    wadhdr_struct hdr;
    if (filesize < 0 || fread(&hdr, 1, sizeof hdr, f) != sizeof hdr)
        return 0;
    if (memcmp(hdr.magic, "PWAD", 4) != 0 || hdr.numlumps != 11)
        return 0;
    if (hdr.diroffset < 0 ||
        (long long)hdr.diroffset + 11LL * (long long)sizeof(dir_struct) > filesize)
        return 0;
    return fseek(f, hdr.diroffset, SEEK_SET) == 0 &&
           fread(entries, sizeof(dir_struct), 11, f) == 11;
}

int pwadname(char *buf, size_t size, const char *level, const char *ext)
{
    int n = snprintf(buf, size, "KAZ_%s.%s", level, ext);
    return n >= 0 && (size_t)n < size;
}

int pwadexists(const char *name)
{
    char filename[64];
    if (!pwadname(filename, sizeof filename, name, "WAD"))
        return 0;
    // A FIFO or a device in the PWAD's place is refused like any other
    // file that is no PWAD, without waiting on it.
    knowpwad(name, nullptr);
    FILE *f = openregular(filename, "rb");
    if (!f)
        return 0;
    dir_struct entries[11];
    fileid id;
    long filesize = streamlength(f);
    int ok = pwadshape(f, filesize, entries) && fdid(fileno(f), &id) &&
             readlevel(f, filesize, entries + 1);
    fclose(f);
    if (ok)
        knowpwad(name, &id);
    return ok;
}
