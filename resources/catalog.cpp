// The palette and the wall texture, patch name and flat catalogs, built from
// the open game WAD when a level is opened and freed when it is left.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/fg.h"
#include "resources/catalog.h"
#include "wad/wad.h"

// Wall textures of TEXTURE1 then TEXTURE2, with where each definition lies
// so the preview can seek to it.
wtexture_struct *wtextures = nullptr;
int32_t numwalls = 0;
// Flat names of the F1 then the F2 marker pair, in directory order.
char (*ftextures)[8] = nullptr;
int32_t numfloors = 0;
// Patch names in upper case, so dirnum finds the patch lumps.
char (*pnamelist)[8] = nullptr;
int32_t numpnames = 0;
// The game's normal palette exactly as stored: 256 colours of 8-bit RGB.
unsigned char pal[768];

// The count at the start of a list lump, rounded down to the items that
// really follow it.
static int32_t listcount(const unsigned char *data, int32_t size, int32_t item)
{
    if (size < 4)
        return 0;
    int32_t n = le32(data);
    int32_t room = (size - 4) / item;
    return n < 0 ? 0 : n > room ? room : n;
}

// The first n names of one texture lump into wtextures from entry first on.
// A definition outside its lump gives an entry without name or offset, which
// no lookup matches and no preview draws.
static void addtextures(int32_t index, const unsigned char *data, int32_t first, int32_t n)
{
    int32_t size = waddir[index].size;
    for (int32_t i = 0; i < n; i++) {
        wtexture_struct &t = wtextures[first + i];
        int32_t at = le32(data + 4 + 4 * i);
        if (at < 0 || at > size - 8) {
            memset(t.name, 0, 8);
            t.offset = -1;
            continue;
        }
        memcpy(t.name, data + at, 8);
        t.offset = waddir[index].offset + at;
    }
}

static int readpnames(int32_t index)
{
    unsigned char *data = lumpdata(index);
    if (!data)
        return 0;
    int32_t m = listcount(data, waddir[index].size, 8);
    pnamelist = (char(*)[8])calloc(m ? m : 1, 8);
    if (pnamelist) {
        for (int32_t i = 0; i < m * 8; i++)
            pnamelist[i / 8][i % 8] = (char)toupper(data[4 + i]);
        numpnames = m;
    }
    free(data);
    return pnamelist != nullptr;
}

int getwalls()
{
    int32_t t1 = dirnum("TEXTURE1"), t2 = dirnum("TEXTURE2"), pn = dirnum("PNAMES");
    if (t1 < 0 || pn < 0)
        return 0;
    unsigned char *d1 = lumpdata(t1), *d2 = t2 < 0 ? nullptr : lumpdata(t2);
    int32_t n1 = d1 ? listcount(d1, waddir[t1].size, 4) : 0;
    int32_t n2 = d2 ? listcount(d2, waddir[t2].size, 4) : 0;
    // The wall list adds "-" in front and is addressed by 16-bit index, as
    // the flats are: textures beyond that are left out.
    if (n1 > MAXRECORDS - 1)
        n1 = MAXRECORDS - 1;
    if (n2 > MAXRECORDS - 1 - n1)
        n2 = MAXRECORDS - 1 - n1;
    int ok = d1 && (t2 < 0 || d2);
    if (ok) {
        wtextures = (wtexture_struct *)calloc(n1 + n2 ? n1 + n2 : 1, sizeof(wtexture_struct));
        ok = wtextures != nullptr;
    }
    if (ok) {
        addtextures(t1, d1, 0, n1);
        if (d2)
            addtextures(t2, d2, n1, n2);
        numwalls = n1 + n2;
        ok = readpnames(pn);
    }
    free(d1);
    free(d2);
    if (!ok) {
        free(wtextures);
        wtextures = nullptr;
        numwalls = 0;
    }
    return ok;
}

// The flats strictly between a start and an end marker; a pair with either
// marker missing, or in the wrong order, holds none.
static void flatrange(const char *start, const char *end, int32_t *first, int32_t *count)
{
    int32_t s = dirnum(start), e = dirnum(end);
    *first = s + 1;
    *count = s >= 0 && e > s ? e - s - 1 : 0;
}

int getfloors()
{
    int32_t first[2], count[2];
    flatrange("F1_START", "F1_END", &first[0], &count[0]);
    flatrange("F2_START", "F2_END", &first[1], &count[1]);
    // The picker addresses flats by 16-bit index: any beyond are left out.
    if (count[0] > MAXRECORDS)
        count[0] = MAXRECORDS;
    if (count[1] > MAXRECORDS - count[0])
        count[1] = MAXRECORDS - count[0];
    int32_t total = count[0] + count[1];
    ftextures = (char(*)[8])calloc(total ? total : 1, 8);
    if (!ftextures)
        return 0;
    int32_t k = 0;
    for (int pair = 0; pair < 2; pair++)
        for (int32_t i = 0; i < count[pair]; i++)
            memcpy(ftextures[k++], waddir[first[pair] + i].name, 8);
    numfloors = total;
    return 1;
}

void setpal()
{
    int32_t index = dirnum("PLAYPAL");
    if (index < 0 || !lumpinwad(index) || waddir[index].size < 768)
        return;
    unsigned char colours[768], dac[768];
    if (!readat(waddir[index].offset, colours, sizeof colours))
        return;
    memcpy(pal, colours, sizeof pal);
    // The DAC holds 6 bits a component, the palette 8.
    for (int i = 0; i < 768; i++)
        dac[i] = colours[i] >> 2;
    fg_setdacs(0, 256, dac);
}

int wallidx(const char *name)
{
    for (int32_t i = 0; i < numwalls; i++)
        if (wtextures[i].offset >= 0 && strncmp(wtextures[i].name, name, 8) == 0)
            return i;
    return -1;
}

int flooridx(const char *name)
{
    for (int32_t i = 0; i < numfloors; i++)
        if (strncmp(ftextures[i], name, 8) == 0)
            return i;
    return -1;
}

void releasecatalogs()
{
    free(wtextures);
    free(ftextures);
    free(pnamelist);
    wtextures = nullptr;
    ftextures = nullptr;
    pnamelist = nullptr;
    numwalls = numfloors = numpnames = 0;
}
