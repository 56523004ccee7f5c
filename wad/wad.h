// The game WAD, its lump directory and the open level.  The record structs
// are the file layouts byte for byte (little-endian hosts), so lumps are read
// and written straight into and out of the arrays.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Lumps are read straight into the record structs and written straight out
// of them, so the structs' integers must have the files' byte order.
static_assert(std::endian::native == std::endian::little);

struct wadhdr_struct {
    char magic[4];
    uint32_t numlumps;
    int32_t diroffset;
};

struct dir_struct {
    int32_t offset;
    int32_t size;
    char name[8];
};

struct thing_struct {
    int16_t x, y;
    int16_t angle;
    int16_t type;
    int16_t flags;
};

struct linedef_struct {
    int16_t start, end;
    int16_t flags;
    int16_t type;
    int16_t trigger;
    int16_t right;
    int16_t left;
};

struct sidedef_struct {
    int16_t xoff, yoff;
    char above[8];
    char below[8];
    char norml[8];
    int16_t sector;
};

struct vertex_struct {
    int16_t x, y;
};

struct sector_struct {
    int16_t floorh, ceilh;
    char floort[8];
    char ceilt[8];
    int16_t light;
    int16_t special;
    int16_t trigger;
};

// Carried through unchanged; only their sizes matter.
struct seg_struct {
    unsigned char bytes[12];
};
struct ssector_struct {
    unsigned char bytes[4];
};
struct node_struct {
    unsigned char bytes[28];
};

static_assert(sizeof(wadhdr_struct) == 12);
static_assert(sizeof(dir_struct) == 16);
static_assert(sizeof(thing_struct) == 10);
static_assert(sizeof(linedef_struct) == 14);
static_assert(sizeof(sidedef_struct) == 30);
static_assert(sizeof(vertex_struct) == 4);
static_assert(sizeof(sector_struct) == 26);
static_assert(sizeof(seg_struct) == 12 && sizeof(ssector_struct) == 4 && sizeof(node_struct) == 28);

struct map_struct {
    int32_t numthings;
    thing_struct *things;
    int32_t numlinedefs;
    linedef_struct *linedefs;
    int32_t numsidedefs;
    sidedef_struct *sidedefs;
    int32_t numvertexes;
    vertex_struct *vertexes;
    int32_t numsegs;
    seg_struct *segs;
    int32_t numssectors;
    ssector_struct *ssectors;
    int32_t numnodes;
    node_struct *nodes;
    int32_t numsectors;
    sector_struct *sectors;
    int32_t rejectsize;
    unsigned char *reject;
    int32_t blockmapsize;
    unsigned char *blockmap;
    int16_t orgx, orgy;   // the map view's origin (set by drawmap)
    float scalex, scaley; // page pixels per map unit (set by drawmap)
};

// The ten lumps after a level marker, in directory order, and where each
// lives in map.  Loading, freeing and writing a level all go by this table.
struct levellump_struct {
    char name[9];
    int record;                 // bytes per record; 0 for REJECT and BLOCKMAP, held as plain bytes
    int32_t map_struct::*count; // its records, or its bytes for the plain two
    void *(*data)(const map_struct &m);
    void (*setdata)(map_struct &m, void *data);
};
extern const levellump_struct levellumps[10];
// The lump's length in bytes as it stands in map.
long long lumpsize(const levellump_struct &lump);

// Integers inside lumps (texture lists, patch pictures) are little-endian.
inline int16_t le16(const unsigned char *p)
{
    return (int16_t)(p[0] | p[1] << 8);
}

inline int32_t le32(const unsigned char *p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 |
                     (uint32_t)p[3] << 24);
}

// Records are addressed by signed 16-bit indexes.
constexpr int32_t MAXRECORDS = 32767;

// The game WAD, open for reading while a level is open.
extern wadhdr_struct wad_hdr;   // header bytes as read
extern dir_struct *waddir;      // wad_hdr.numlumps entries, or null
extern FILE *wadfile;           // the open game WAD, or null; read it with readat
extern const char *wadfilename; // its path, owned by the level screen
extern long wadfilesize;        // its length, which every count and offset is checked against

// The open level.
extern map_struct map;

// Opens the game WAD at wadfilename (a regular file only) and reads its
// directory; 1, or 0 with nothing open.
int read_wad_dir();
// Closes the game WAD and frees its directory; the one place that does.
void closewad();
int32_t dirnum(const char *name);
// Reads n bytes at offset in the game WAD; 1 only when all of them lie in
// the file and came.
int readat(long offset, void *buf, long n);
// 1 when the entry's bytes lie wholly inside the game WAD; test it before
// reading a lump found with dirnum.
int lumpinwad(int32_t index);
// A whole lump of the game WAD in a block of its own (one spare byte past
// its end), or null; the caller frees it.
unsigned char *lumpdata(int32_t index);

int readmap(const char *name);
void releasemem();

// "KAZ_<level>.<ext>", the name of the level's PWAD ("WAD") and of the files
// beside it; 1, or 0 when it does not fit in size bytes.
int pwadname(char *buf, size_t size, const char *level, const char *ext);
// PWAD "KAZ_<name>.WAD" in the current directory.
int pwadexists(const char *name);
// The file half of the save: the PWAD is written to a temporary file beside
// it and renamed over it only when every byte went out (1; on 0 any earlier
// PWAD is untouched).  A file in its place that the level was not loaded
// from, nor written by KAZ, is kept as KAZ_<name>.BAK first.
int savepwad(const char *name);
// 1 when the last save kept the file it replaced as KAZ_<name>.BAK.
extern int pwadkeptbak;
// The save made when the program is told to end: the PWAD that was there is
// always kept as KAZ_<name>.BAK, replacing an older one.
int savepwadbak(const char *name);
// The open level's PWAD, byte for byte as savepwad writes it, at path.
int savepwadfile(const char *path);
// The writer's output call, fwrite unless a test makes a write fail part-way.
extern size_t (*pwadwrite)(const void *data, size_t size, size_t count, FILE *f);
// The save with its on-screen notice; 1 on success.  Clears wadchanged only
// on success.
int writepwad(const char *name);
