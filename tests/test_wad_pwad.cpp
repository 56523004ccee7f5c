// The level's own PWAD: the file the writer makes, reading it back, the
// shapes refused, and saves that fail without harming an earlier PWAD.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/gamewad.h"
#include "wad/wad.h"

namespace fs = std::filesystem;

namespace {

void set32(std::vector<unsigned char> &b, size_t at, uint32_t v)
{
    // Stores v little-endian at byte offset at, overwriting a header or directory field in place.
    // b must already hold at + 4 bytes.
    for (int i = 0; i < 4; i++)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

template <typename T> T *filled(int32_t count, int seed)
{
    // The bytes are i * 7 + seed truncated to a byte, so seed 1 gives 1, 8, 15, ...; a different
    // seed per array makes each array's contents distinct.
    unsigned char *p = (unsigned char *)malloc(count * sizeof(T));
    for (size_t i = 0; i < count * sizeof(T); i++)
        p[i] = (unsigned char)(i * 7 + seed);
    return (T *)p;
}

// What a level holds in map, for comparing two loads.
std::vector<unsigned char> level_bytes()
{
    std::vector<unsigned char> out;
    // Each lump's bytes are followed by its size, so two maps whose bytes agree but are split
    // differently among the lumps still compare unequal.
    auto add = [&](const void *p, size_t n) {
        out.insert(out.end(), (const unsigned char *)p, (const unsigned char *)p + n);
        put32(out, n);
    };
    for (const levellump_struct &lump : levellumps)
        add(lump.data(map), lumpsize(lump));
    return out;
}

// Temporary files of E1M1's saves in the current folder.
int temporaries()
{
    int n = 0;
    for (auto &e : fs::directory_iterator("."))
        n += e.path().filename().string().rfind("KAZ_E1M1.TMP.", 0) == 0;
    return n;
}

bool map_is_empty()
{
    map_struct zero{};
    return memcmp(&map, &zero, sizeof map) == 0;
}

class Pwad : public ::testing::Test {
protected:
    ScratchDir scratch{false};
    void TearDown() override
    {
        // Restores the real write even when a test's assertion aborts after swapping in a failing
        // one, so later tests write normally.
        pwadwrite = fwrite;
        close_game_wad();
    }
    // The tiny level opened from game.wad, as the editor opens it.
    int open_tiny()
    {
        // game.wad is written only when absent, so a test that wrote its own copy first keeps
        // those exact bytes. The result is 1 only when both the open and readmap succeed.
        if (!fs::exists("game.wad"))
            tiny_wad().write("game.wad");
        return open_game_wad("game.wad") && readmap("E1M1");
    }
};

TEST_F(Pwad, TheWriterLaysOutTheFileToTheByte)
{
    // map is filled directly, with no WAD open; the save needs nothing but map's counts and
    // arrays.
    map.numthings = 138;
    map.things = filled<thing_struct>(138, 1);
    map.numlinedefs = 475;
    map.linedefs = filled<linedef_struct>(475, 2);
    map.numsidedefs = 648;
    map.sidedefs = filled<sidedef_struct>(648, 3);
    map.numvertexes = 467;
    map.vertexes = filled<vertex_struct>(467, 4);
    map.numsegs = 3;
    map.segs = filled<seg_struct>(3, 5);
    map.numssectors = 2;
    map.ssectors = filled<ssector_struct>(2, 6);
    map.numnodes = 1;
    map.nodes = filled<node_struct>(1, 7);
    map.numsectors = 5;
    map.sectors = filled<sector_struct>(5, 8);
    map.rejectsize = 4;
    map.reject = filled<unsigned char>(4, 9);
    map.blockmapsize = 33;
    map.blockmap = filled<unsigned char>(33, 10);
    ASSERT_EQ(savepwad("E3M9"), 1);

    std::vector<unsigned char> f = read_file("KAZ_E3M9.WAD");
    // Counts times record sizes: 138 × 10 = 1380, 475 × 14 = 6650, 648 × 30 = 19440, 467 × 4 =
    // 1868, 3 × 12 = 36, 2 × 4 = 8, 1 × 28 = 28, 5 × 26 = 130. REJECT and BLOCKMAP are counted in
    // bytes.
    const int32_t sizes[10] = {1380, 6650, 19440, 1868, 36, 8, 28, 130, 4, 33};
    const char *names[11] = {"E3M9",     "THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                             "SSECTORS", "NODES",  "SECTORS",  "REJECT",   "BLOCKMAP"};
    // The lumps follow the 12-byte header, so the directory starts at 12 + 29577 = 29589. Its 11
    // entries of 16 bytes add the 176.
    int32_t d = 12;
    for (int32_t s : sizes)
        d += s;
    ASSERT_EQ(f.size(), (size_t)d + 176);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "PWAD");
    EXPECT_EQ(le32(&f[4]), 11);
    EXPECT_EQ(le32(&f[8]), d);
    EXPECT_EQ(le32(&f[d]), 12); // the marker: offset 12, size 0
    EXPECT_EQ(le32(&f[d + 4]), 0);
    // Running sums: 12, 12 + 1380 = 1392, 1392 + 6650 = 8042, 8042 + 19440 = 27482.
    const int32_t expect_offset[4] = {12, 1392, 8042, 27482};
    int32_t at = 12;
    // Each entry is offset, size, then an eight-byte name padded with NULs; strncpy into a zeroed
    // buffer builds that padding. The marker's offset and size are checked above, so entry 0
    // checks only its name.
    for (int e = 0; e < 11; e++) {
        char name[8] = {};
        strncpy(name, names[e], 8);
        EXPECT_EQ(memcmp(&f[d + 16 * e + 8], name, 8), 0) << "entry " << e;
        if (e == 0)
            continue;
        EXPECT_EQ(le32(&f[d + 16 * e]), at) << "entry " << e;
        EXPECT_EQ(le32(&f[d + 16 * e + 4]), sizes[e - 1]) << "entry " << e;
        if (e <= 4) {
            EXPECT_EQ(at, expect_offset[e - 1]);
        }
        at += sizes[e - 1];
    }
    EXPECT_EQ(memcmp(&f[12], map.things, 1380), 0);
    EXPECT_EQ(memcmp(&f[27482], map.vertexes, 1868), 0);
    // BLOCKMAP is the last lump, so it ends exactly where the directory begins.
    EXPECT_EQ(memcmp(&f[d - 33], map.blockmap, 33), 0);
}

TEST_F(Pwad, ASavedLevelLoadsBackFromItsPwadAndSavesIdentically)
{
    ASSERT_TRUE(open_tiny());
    map.things[0].x = 1234;
    strncpy(map.sectors[0].floort, "NUKAGE1", 8);
    // The snapshot is taken after the edits and before the save; the reload must reproduce it.
    const std::vector<unsigned char> saved = level_bytes();
    ASSERT_EQ(savepwad("E1M1"), 1);
    const std::vector<unsigned char> first = read_file("KAZ_E1M1.WAD");
    EXPECT_EQ(temporaries(), 0);

    close_game_wad();
    ASSERT_TRUE(open_tiny()); // the game WAD still holds x = 0
    // readmap here takes the level from KAZ_E1M1.WAD rather than the game WAD's lumps, which is
    // what 1234 shows.
    EXPECT_EQ(map.things[0].x, 1234);
    EXPECT_EQ(level_bytes(), saved);
    ASSERT_EQ(savepwad("E1M1"), 1);
    EXPECT_EQ(read_file("KAZ_E1M1.WAD"), first);
}

TEST_F(Pwad, PwadShapesAreCheckedBeforeAnythingIsLoaded)
{
    ASSERT_TRUE(open_tiny());
    ASSERT_EQ(savepwad("E1M1"), 1);
    close_game_wad();
    const std::vector<unsigned char> good = read_file("KAZ_E1M1.WAD");
    // The directory offset is read from header bytes 8 to 11. Entry e then sits at d + 16 * e, its
    // size 4 bytes further on: entry 1 is THINGS, 4 VERTEXES, 9 REJECT, 10 BLOCKMAP.
    const size_t d = le32(&good[8]);
    struct Case {
        const char *what;
        std::function<void(std::vector<unsigned char> &)> damage;
    } cases[] = {
        {"IWAD", [](auto &b) { memcpy(b.data(), "IWAD", 4); }},
        {"lower-case pwad", [](auto &b) { memcpy(b.data(), "pwad", 4); }},
        {"12 entries", [](auto &b) { set32(b, 4, 12); }},
        {"10 entries", [](auto &b) { set32(b, 4, 10); }},
        {"four billion entries", [](auto &b) { set32(b, 4, 0xFFFFFFFFu); }},
        {"directory past the end", [](auto &b) { set32(b, 8, b.size() - 175); }},
        {"directory offset negative", [](auto &b) { set32(b, 8, 0xFFFFFF00u); }},
        {"file cut short", [](auto &b) { b.resize(b.size() - 1); }},
        {"only a magic", [](auto &b) { b.resize(4); }},
        {"THINGS past the end", [d](auto &b) { set32(b, d + 16 + 4, 1 << 20); }},
        {"THINGS at a negative offset", [d](auto &b) { set32(b, d + 16, 0xFFFFFFFFu); }},
        {"THINGS shorter than a record", [d](auto &b) { set32(b, d + 16 + 4, 9); }},
        {"empty REJECT", [d](auto &b) { set32(b, d + 16 * 9 + 4, 0); }},
        {"empty BLOCKMAP", [d](auto &b) { set32(b, d + 16 * 10 + 4, 0); }},
        {"32,768 vertexes", [d](auto &b) { set32(b, d + 16 * 4 + 4, 4 * 32768); }},
    };
    // Every case starts from the good bytes with one field damaged. Besides the refusal, map must
    // stay all zero, so nothing may be loaded before the check fails.
    for (const Case &c : cases) {
        std::vector<unsigned char> bytes = good;
        c.damage(bytes);
        write_file("KAZ_E1M1.WAD", bytes);
        EXPECT_EQ(pwadexists("E1M1"), 0) << c.what;
        EXPECT_TRUE(map_is_empty()) << c.what;
    }
    EXPECT_EQ(pwadexists("E1M2"), 0); // no file at all
    EXPECT_TRUE(map_is_empty());
    // Restoring the good file and seeing it accepted shows that each refusal came from its damage
    // alone.
    write_file("KAZ_E1M1.WAD", good);
    EXPECT_EQ(pwadexists("E1M1"), 1);
}

TEST_F(Pwad, ARefusedPwadLeavesTheLevelToTheGameWad)
{
    ASSERT_TRUE(open_tiny());
    // The game WAD's level is captured before the edit, so the refused PWAD's x = 99 must not
    // appear after the reopen.
    const std::vector<unsigned char> game = level_bytes();
    map.things[0].x = 99;
    ASSERT_EQ(savepwad("E1M1"), 1);
    close_game_wad();
    std::vector<unsigned char> bytes = read_file("KAZ_E1M1.WAD");
    memcpy(bytes.data(), "pwad", 4);
    write_file("KAZ_E1M1.WAD", bytes);
    ASSERT_TRUE(open_tiny());
    EXPECT_EQ(level_bytes(), game);
}

TEST_F(Pwad, OtherMarkersAndOtherOrdersAreAcceptedByPosition)
{
    std::vector<unsigned char> things, verts;
    // Five 16-bit values, ten bytes: one thing record with x = 5 and y = 6.
    put16(things, 5);
    put16(things, 6);
    put16(things, 0);
    put16(things, 1);
    put16(things, 7);
    // Five x, y pairs (11..15, 12): twenty bytes.
    for (int i = 0; i < 5; i++) {
        put16(verts, 11 + i);
        put16(verts, 12);
    }
    // The marker names another level and the lumps are shuffled. pwadexists must still take the
    // ten entries after the marker by position.
    WadBuilder pwad("PWAD");
    pwad.marker("E2M3")
        .lump("VERTEXES", verts)
        .lump("LINEDEFS", std::vector<unsigned char>(14, 1))
        .lump("SIDEDEFS", std::vector<unsigned char>(30, 1))
        .lump("THINGS", things)
        .lump("SEGS", std::vector<unsigned char>(12, 1))
        .lump("SSECTORS", {1, 2, 3, 4})
        .lump("NODES", std::vector<unsigned char>(28, 1))
        .lump("SECTORS", std::vector<unsigned char>(26, 1))
        .lump("REJECT", {0})
        .lump("BLOCKMAP", {1, 2});
    pwad.write("KAZ_E1M1.WAD");
    ASSERT_EQ(pwadexists("E1M1"), 1);
    EXPECT_EQ(map.numthings, 2); // 20 bytes of vertexes, read as things
    EXPECT_EQ(map.things[0].x, 11);
    // things[1] begins at byte 10, the y of the third pair, so its y is the next pair's x, 14.
    EXPECT_EQ(map.things[1].y, 14);
    // The fourth lump is the ten-byte THINGS: two four-byte vertexes, with the last two bytes
    // dropped.
    EXPECT_EQ(map.numvertexes, 2); // 10 bytes of one thing, read as vertexes
    EXPECT_EQ(map.vertexes[0].x, 5);
    EXPECT_EQ(map.blockmapsize, 2);
}

// A write call that lets through only so many bytes, as a disk filling up.
long write_budget;
// Has fwrite's signature so it can be put in pwadwrite. The budget is shared across calls; once
// spent, every call writes nothing. A partly written item is not counted, so a budget of 11
// against one 12-byte item returns 0.
size_t failing_write(const void *data, size_t size, size_t count, FILE *f)
{
    size_t want = size * count;
    size_t give = write_budget <= 0 ? 0 : std::min<size_t>(want, write_budget);
    write_budget -= give;
    return fwrite(data, 1, give, f) / size;
}

TEST_F(Pwad, AFailedSaveLeavesTheEarlierPwadAndNoTemporaryFile)
{
    ASSERT_TRUE(open_tiny());
    ASSERT_EQ(savepwad("E1M1"), 1);
    const std::vector<unsigned char> earlier = read_file("KAZ_E1M1.WAD");
    map.things[0].x = 777;

    // 0 fails the first write. 11 and 12 straddle the 12-byte header. Size − 176 stops just before
    // the directory, and size − 1 loses only the last byte.
    for (long budget : {0L, 11L, 12L, 100L, (long)earlier.size() - 176, (long)earlier.size() - 1}) {
        write_budget = budget;
        pwadwrite = failing_write;
        EXPECT_EQ(savepwad("E1M1"), 0) << budget;
        EXPECT_EQ(read_file("KAZ_E1M1.WAD"), earlier) << budget;
        EXPECT_EQ(temporaries(), 0) << budget;
    }
    pwadwrite = fwrite;

    fs::remove("KAZ_E1M1.WAD");
    fs::create_directory("KAZ_E1M1.WAD"); // nothing can be renamed over it
    EXPECT_EQ(savepwad("E1M1"), 0);
    EXPECT_TRUE(fs::is_directory("KAZ_E1M1.WAD"));
    EXPECT_EQ(temporaries(), 0);
    // Clears the blocking folder so the save below can create the file again.
    fs::remove("KAZ_E1M1.WAD");

    // A folder under the temporary file's old fixed name is no obstacle.
    fs::create_directory("KAZ_E1M1.TMP");
    EXPECT_EQ(savepwad("E1M1"), 1); // and once the way is clear, it saves
    EXPECT_NE(read_file("KAZ_E1M1.WAD"), earlier);
}

TEST_F(Pwad, TheGameWadIsNeverChanged)
{
    tiny_wad().write("game.wad");
    const std::vector<unsigned char> before = read_file("game.wad");
    struct stat st0, st1;
    ASSERT_EQ(stat("game.wad", &st0), 0);
    ASSERT_TRUE(open_tiny());
    map.things[0].x = 5;
    ASSERT_EQ(savepwad("E1M1"), 1);
    close_game_wad();
    ASSERT_TRUE(open_tiny());
    ASSERT_EQ(savepwad("E1M1"), 1);
    close_game_wad();
    ASSERT_EQ(stat("game.wad", &st1), 0);
    EXPECT_EQ(read_file("game.wad"), before);
    EXPECT_EQ(st0.st_mtim.tv_sec, st1.st_mtim.tv_sec);
    EXPECT_EQ(st0.st_mtim.tv_nsec, st1.st_mtim.tv_nsec);
}

} // namespace

TEST(PwadName, NamesTheLevelsFilesAndRefusesABufferTooSmall)
{
    struct {
        const char *level, *ext;
        size_t size;
        const char *want; // null: refused
    } cases[] = {
        {"E1M1", "WAD", 64, "KAZ_E1M1.WAD"},
        {"E3M9", "BAK", 64, "KAZ_E3M9.BAK"},
        {"E2M5", "WAD", 13, "KAZ_E2M5.WAD"}, // exactly fits with its NUL
        {"E2M5", "WAD", 12, nullptr},
    };
    // The buffer is always 64 bytes; only the declared size varies. The 12-byte case therefore
    // tests pwadname's own length check, since "KAZ_E2M5.WAD" needs 13 with its NUL.
    for (auto &c : cases) {
        char buf[64];
        EXPECT_EQ(pwadname(buf, c.size, c.level, c.ext), c.want ? 1 : 0)
            << c.level << " " << c.size;
        if (c.want) {
            EXPECT_STREQ(buf, c.want);
        }
    }
}
