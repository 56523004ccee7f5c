// Loading a level's ten lumps from the game WAD into map: counts, the lumps
// taken by position, and the lumps that must be refused.
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/gamewad.h"
#include "wad/wad.h"

namespace {

// Bytes per record, 1 for the two plain lumps.
int recordsize(int k)
{
    return levellumps[k].record ? levellumps[k].record : 1;
}

// A level whose lumps are given by size, each byte of lump k holding k + 1.
struct Level {
    size_t size[10] = {10, 14, 30, 4, 12, 4, 28, 26, 1, 8};
    std::vector<unsigned char> bytes(int lumps = 10) const
    {
        WadBuilder wad;
        wad.lump("PLAYPAL", {0}).marker("E1M1");
        for (int k = 0; k < lumps; k++)
            wad.lump(levellumps[k].name, std::vector<unsigned char>(size[k], k + 1));
        return wad.bytes();
    }
};

bool map_is_empty()
{
    map_struct zero{};
    return memcmp(&map, &zero, sizeof map) == 0;
}

class LevelLoad : public ::testing::Test {
protected:
    ScratchDir scratch{false};
    void TearDown() override { close_game_wad(); }
    int load(const std::vector<unsigned char> &bytes, const char *level = "E1M1")
    {
        write_file("game.wad", bytes);
        if (!open_game_wad("game.wad"))
            return -1;
        return readmap(level);
    }
};

TEST_F(LevelLoad, TinyLevelLoadsEveryLumpAndLeavesTheViewAlone)
{
    ASSERT_EQ(load(tiny_wad().bytes()), 1);
    EXPECT_EQ(map.numthings, 2);
    EXPECT_EQ(map.numlinedefs, 4);
    EXPECT_EQ(map.numsidedefs, 4);
    EXPECT_EQ(map.numvertexes, 4);
    EXPECT_EQ(map.numsegs, 1);
    EXPECT_EQ(map.numssectors, 1);
    EXPECT_EQ(map.numnodes, 1);
    EXPECT_EQ(map.numsectors, 1);
    EXPECT_EQ(map.rejectsize, 1);
    EXPECT_EQ(map.blockmapsize, 8);
    EXPECT_EQ(map.things[1].type, 3004);
    EXPECT_EQ(map.things[1].x, 64);
    EXPECT_EQ(map.linedefs[3].left, -1);
    EXPECT_EQ(std::string(map.sidedefs[0].norml, 8), std::string("STARTAN3", 8));
    EXPECT_EQ(map.vertexes[2].y, 128);
    EXPECT_EQ(std::string(map.sectors[0].ceilt), "CEIL3_5");
    EXPECT_EQ(map.sectors[0].light, 160);
    EXPECT_EQ(map.blockmap[7], 4);
    EXPECT_EQ(map.orgx, 0);
    EXPECT_EQ(map.orgy, 0);
    EXPECT_EQ(map.scalex, 0.0f);
    EXPECT_EQ(map.scaley, 0.0f);
}

TEST_F(LevelLoad, CountsAreRoundedDownAndNothingIsStoredPastAnArray)
{
    Level level;
    level.size[0] = 105;       // 10 things and 5 spare bytes
    level.size[2] = 61;        // 2 sidedefs and 1 spare byte
    level.size[3] = 4000;      // 1,000 vertexes
    level.size[1] = 14 * 6951; // far beyond one 64K block
    ASSERT_EQ(load(level.bytes()), 1);
    EXPECT_EQ(map.numthings, 10);
    EXPECT_EQ(map.numsidedefs, 2);
    EXPECT_EQ(map.numvertexes, 1000);
    EXPECT_EQ(map.numlinedefs, 6951);
    EXPECT_EQ(map.linedefs[6950].left, 0x0202);
}

TEST_F(LevelLoad, LumpsAreTakenByPositionNotByName)
{
    WadBuilder wad;
    wad.marker("E1M1").lump("VERTEXES", std::vector<unsigned char>(40, 9));
    for (int k = 1; k < 10; k++)
        wad.lump(levellumps[k].name, std::vector<unsigned char>(recordsize(k) * 2, k + 1));
    ASSERT_EQ(load(wad.bytes()), 1);
    EXPECT_EQ(map.numthings, 4); // 40 bytes of vertexes read as things
    EXPECT_EQ(map.things[0].x, 0x0909);
}

TEST_F(LevelLoad, RefusedLevelsLeaveNothingInMap)
{
    struct Case {
        const char *what;
        int lump;
        size_t size;
    } cases[] = {
        {"THINGS shorter than one record", 0, 9},
        {"empty LINEDEFS", 1, 0},
        {"SECTORS shorter than one record", 7, 25},
        {"empty REJECT", 8, 0},
        {"empty BLOCKMAP", 9, 0},
        {"32,768 sidedefs", 2, 30 * 32768},
        {"32,768 vertexes", 3, 4 * 32768},
    };
    for (const Case &c : cases) {
        Level level;
        level.size[c.lump] = c.size;
        EXPECT_EQ(load(level.bytes()), 0) << c.what;
        EXPECT_TRUE(map_is_empty()) << c.what;
        close_game_wad();
    }
    Level most;
    most.size[3] = 4 * 32767;
    EXPECT_EQ(load(most.bytes()), 1);
    EXPECT_EQ(map.numvertexes, 32767);
}

TEST_F(LevelLoad, MissingLevelsAndShortDirectoriesAreRefused)
{
    EXPECT_EQ(load(Level().bytes(), "E1M2"), 0);
    EXPECT_TRUE(map_is_empty());
    close_game_wad();
    EXPECT_EQ(load(Level().bytes(9)), 0); // the marker has nine entries after it
    EXPECT_TRUE(map_is_empty());
}

TEST_F(LevelLoad, LumpsReachingOutsideTheFileAreRefused)
{
    struct Case {
        const char *what;
        int32_t offset, size;
    } cases[] = {
        {"size past the end", 12, 1 << 30},
        {"negative size", 12, -10},
        {"negative offset", -4, 10},
        {"offset past the end", 1 << 30, 10},
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> bytes = Level().bytes();
        write_file("game.wad", bytes);
        ASSERT_TRUE(open_game_wad("game.wad"));
        int32_t things = dirnum("THINGS");
        waddir[things].offset = c.offset;
        waddir[things].size = c.size;
        EXPECT_EQ(readmap("E1M1"), 0) << c.what;
        EXPECT_TRUE(map_is_empty()) << c.what;
        close_game_wad();
    }
}

TEST_F(LevelLoad, AShortReadFailsTheLoad)
{
    // The file loses its end after the directory was read: the last lump no
    // longer comes whole from the disk.
    Level level;
    level.size[9] = 100000; // beyond what the stream holds in its buffer
    write_file("game.wad", level.bytes());
    ASSERT_TRUE(open_game_wad("game.wad"));
    std::filesystem::resize_file("game.wad", waddir[dirnum("BLOCKMAP")].offset + 50000);
    EXPECT_EQ(readmap("E1M1"), 0);
    EXPECT_TRUE(map_is_empty());
}

} // namespace
