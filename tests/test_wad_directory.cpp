// The game WAD's header and directory: lookups by name, and the headers that
// must be refused before anything is allocated for them.
#include <climits>

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/gamewad.h"
#include "wad/wad.h"

namespace {

// Writes value little-endian into the four bytes from at, so 0xFFFFFFF0 becomes F0 FF FF FF; the
// vector must already hold at + 4 bytes.
void set32(std::vector<unsigned char> &bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        bytes[at + i] = (value >> (8 * i)) & 0xFF;
}

// Each test writes its bytes as game.wad and opens that as the game WAD; TearDown closes it so the
// next test starts with nothing open.
class Directory : public ::testing::Test {
protected:
    ScratchDir scratch{false};
    void TearDown() override { close_game_wad(); }
    int open(const std::vector<unsigned char> &bytes)
    {
        write_file("game.wad", bytes);
        return open_game_wad("game.wad");
    }
};

TEST_F(Directory, LookupsTakeTheFirstExactMatchOverEightCharacters)
{
    // Lumps and markers are numbered from 0 in the order added: E1M1X 0, PLAYPAL 1, marker E1M1 2,
    // the two DUPs 3 and 4, TEXTURE1 5, LINEDEFS 6.
    ASSERT_TRUE(open(WadBuilder("IWAD")
                         .lump("E1M1X", {1})
                         .lump("PLAYPAL", {2})
                         .marker("E1M1")
                         .lump("DUP", {3})
                         .lump("DUP", {4})
                         .lump("TEXTURE1", {5})
                         .lump("LINEDEFS", {6})
                         .bytes()));
    EXPECT_EQ(wad_hdr.numlumps, 7u);
    EXPECT_EQ(dirnum("E1M1"), 2); // not E1M1X: a NUL differs from X
    EXPECT_EQ(dirnum("E1M1X"), 0);
    EXPECT_EQ(dirnum("DUP"), 3);      // the lower of two
    EXPECT_EQ(dirnum("playpal"), -1); // case counts
    EXPECT_EQ(dirnum("PLAYPAL"), 1);
    EXPECT_EQ(dirnum("TEXTURE1X"), 5); // only 8 characters take part
    EXPECT_EQ(dirnum("LINEDEFS"), 6);  // a full name has no terminator
    EXPECT_EQ(dirnum("LINEDEF"), -1);
    EXPECT_EQ(dirnum("E1M"), -1);
    EXPECT_EQ(dirnum(""), -1);

    unsigned char byte = 0;
    // The directory keeps both DUP entries even though lookups return the lower, so entry 4 still
    // reads its own byte.
    ASSERT_TRUE(readat(waddir[dirnum("DUP") + 1].offset, &byte, 1));
    EXPECT_EQ(byte, 4);
}

TEST_F(Directory, AnyMagicIsReadAndTheFileIsNeverWritable)
{
    // The magic is not checked; "ABCD" opens like "IWAD".
    ASSERT_TRUE(open(WadBuilder("ABCD").lump("PLAYPAL", {7}).bytes()));
    EXPECT_EQ(dirnum("PLAYPAL"), 0);
    EXPECT_EQ(fputc('x', wadfile), EOF); // opened for reading only
}

TEST_F(Directory, LargeDirectoriesAreRead)
{
    WadBuilder wad;
    // 5000 markers then LAST, so LAST sits at index 5000 of 5001 entries.
    for (int i = 0; i < 5000; i++)
        wad.marker("M" + std::to_string(i));
    wad.lump("LAST", {9});
    ASSERT_TRUE(open(wad.bytes()));
    EXPECT_EQ(wad_hdr.numlumps, 5001u);
    EXPECT_EQ(dirnum("LAST"), 5000);
}

TEST_F(Directory, DamagedHeadersAreRefusedAndTheFileClosed)
{
    const std::vector<unsigned char> good = WadBuilder().lump("A", {1, 2, 3}).marker("B").bytes();
    // The good file is 47 bytes: a 12-byte header, 3 bytes of A, then two 16-byte entries from 15.
    // Three entries would need 15 + 48 = 63 bytes, and an offset of 16 ends the directory at 48.
    const long dir = 15; // 12 + 3 bytes of lump A
    struct Case {
        const char *what;
        // The lump count sits at 4 and the directory offset at 8; a cut to dir + 20 = 35 ends
        // inside the second entry.
        long at; // header field to overwrite, or -1 to cut the file
        uint32_t value;
    } cases[] = {
        {"no lumps", 4, 0},
        {"four billion lumps", 4, 0xFFFFFFFFu},
        {"one entry more than the file holds", 4, 3},
        {"directory offset negative", 8, 0xFFFFFFF0u},
        {"directory past the end", 8, (uint32_t)dir + 1},
        {"file cut inside the directory", -1, (uint32_t)dir + 20},
        {"file cut inside the header", -1, 10},
        {"empty file", -1, 0},
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> bytes = good;
        if (c.at >= 0)
            set32(bytes, c.at, c.value);
        else
            bytes.resize(c.value);
        EXPECT_EQ(open(bytes), 0) << c.what;
        // A refusal must leave both the stream and the directory null, not half set up.
        EXPECT_EQ(wadfile, nullptr) << c.what;
        EXPECT_EQ(waddir, nullptr) << c.what;
    }
    // The untouched bytes still open, so each refusal comes from the one field changed.
    EXPECT_EQ(open(good), 1);
}

TEST_F(Directory, NoFileNoDirectory)
{
    EXPECT_EQ(open_game_wad("missing.wad"), 0);
    EXPECT_EQ(wadfile, nullptr);
    EXPECT_EQ(dirnum("A"), -1);
}

TEST_F(Directory, LumpsReachingPastTheFileAreNotRead)
{
    ASSERT_TRUE(open(WadBuilder().lump("A", {1, 2, 3}).lump("B", {4}).bytes()));
    EXPECT_TRUE(lumpinwad(0));
    EXPECT_TRUE(lumpinwad(1));
    // The edits are made only in memory: size 1000 runs past the 47-byte file, offset -1 starts
    // before it, and indexes 2 and -1 lie outside the two entries.
    waddir[1].size = 1000;
    EXPECT_FALSE(lumpinwad(1));
    waddir[1].offset = -1;
    waddir[1].size = 1;
    EXPECT_FALSE(lumpinwad(1));
    EXPECT_FALSE(lumpinwad(2));
    EXPECT_FALSE(lumpinwad(-1));
}

TEST_F(Directory, ReadsAtAnOffsetTakeOnlyBytesInsideTheFile)
{
    ASSERT_TRUE(open(WadBuilder().lump("A", {1, 2, 3}).lump("B", {4}).bytes()));
    // 12-byte header, 4 bytes of lump data and two 16-byte entries.
    const long size = 12 + 4 + 32;
    ASSERT_EQ(wadfilesize, size);
    struct {
        long offset, n;
        int ok;
    } cases[] = {
        {12, 3, 1}, {size - 3, 3, 1}, {size - 2, 3, 0}, {size, 0, 1},     {size + 1, 0, 0},
        {-1, 1, 0}, {0, -1, 0},       {LONG_MAX, 1, 0}, {1, LONG_MAX, 0}, {LONG_MIN, 2, 0},
    };
    for (auto &c : cases) {
        unsigned char buf[8] = {};
        EXPECT_EQ(readat(c.offset, buf, c.n), c.ok) << c.offset << " " << c.n;
    }
    // Each read finds its bytes wherever the one before it left off.
    unsigned char a[3], b[1];
    ASSERT_TRUE(readat(15, b, 1));
    ASSERT_TRUE(readat(12, a, 3));
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(a[0] + a[1] + a[2], 6);

    // After closing, reads fail and both globals are null again.
    closewad();
    EXPECT_EQ(readat(12, a, 1), 0);
    EXPECT_EQ(waddir, nullptr);
    EXPECT_EQ(wadfile, nullptr);
}

} // namespace
