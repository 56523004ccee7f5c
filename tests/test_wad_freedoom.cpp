// Freedoom's IWAD as the real-world case: every level of E1-E3 loads, saves
// byte for byte, reloads equal from its PWAD, and the IWAD never changes.
#include <cctype>
#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "resources/catalog.h"
#include "support/fixture.h"
#include "support/gamewad.h"
#include "support/wadimage.h"
#include "wad/wad.h"

namespace {

// The ten lumps after a marker, read from the file's bytes independently of
// the code under test.
std::vector<std::vector<unsigned char>> level_lumps(const std::vector<unsigned char> &file,
                                                    const std::string &marker)
{
    // The file is parsed with WadImage, not with the code under test. When find gives a negative
    // index, the loop adds nothing, so a missing marker yields an empty list; the caller's
    // ten-lump assertion then catches it.
    std::vector<std::vector<unsigned char>> lumps;
    WadImage wad(file);
    int32_t i = wad.find(marker);
    for (int k = 1; i >= 0 && k <= 10; k++)
        lumps.push_back(wad.lump(i + k));
    return lumps;
}

// The ten arrays of map, as lumps.
std::vector<std::vector<unsigned char>> map_lumps()
{
    // Walks the levellumps table in order, taking each entry's bytes from map through its data
    // accessor and lumpsize. The result lines up lump for lump with level_lumps, so the two
    // vectors can be compared whole.
    std::vector<std::vector<unsigned char>> lumps;
    for (const levellump_struct &lump : levellumps) {
        const unsigned char *data = (const unsigned char *)lump.data(map);
        lumps.emplace_back(data, data + lumpsize(lump));
    }
    return lumps;
}

class Freedoom : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips rather than fails, so machines without Freedoom still pass the suite.
        if (freedoom_path().empty())
            GTEST_SKIP() << "Freedoom is not installed";
    }
    // Runs even when an assertion stops the level loop half-way, so a WAD left open mid-level
    // never leaks into the next test.
    void TearDown() override { close_game_wad(); }
};

TEST_F(Freedoom, EveryLevelLoadsSavesAndReloadsByteForByte)
{
    ScratchDir scratch(false);
    const std::string iwad = freedoom_path();
    struct stat before, after;
    // The timestamp and the whole file are taken before any load, so the checks after the loop
    // prove that no step of any level wrote to the IWAD.
    ASSERT_EQ(stat(iwad.c_str(), &before), 0);
    const std::vector<unsigned char> wad = read_file(iwad);
    for (int e = 1; e <= 3; e++)
        for (int m = 1; m <= 9; m++) {
            char level[8];
            // The longest name, "E3M9", takes five bytes with its NUL, well inside the eight.
            snprintf(level, sizeof level, "E%dM%d", e, m);
            const auto lumps = level_lumps(wad, level);
            ASSERT_EQ(lumps.size(), 10u) << level;

            // First pass: load from the IWAD, compare with the raw lumps, then write the level's
            // PWAD.
            ASSERT_EQ(open_game_wad(iwad), 1) << level;
            ASSERT_EQ(readmap(level), 1) << level;
            EXPECT_EQ(map_lumps(), lumps) << level;
            ASSERT_EQ(savepwad(level), 1) << level;
            const std::string pwad = std::string("KAZ_") + level + ".WAD";
            const std::vector<unsigned char> saved = read_file(pwad);
            // Only the four name characters are passed as the marker, and the PWAD's ten lumps
            // must match the IWAD's exactly.
            EXPECT_EQ(level_lumps(saved, std::string(level, 4)), lumps) << level;
            close_game_wad();

            // Second pass: the IWAD is reopened but pwadexists loads the level from the PWAD just
            // written. Saving that again must reproduce the first PWAD byte for byte.
            ASSERT_EQ(open_game_wad(iwad), 1) << level;
            ASSERT_EQ(pwadexists(level), 1) << level;
            EXPECT_EQ(map_lumps(), lumps) << level;
            ASSERT_EQ(savepwad(level), 1) << level;
            EXPECT_EQ(read_file(pwad), saved) << level;
            close_game_wad();
        }
    ASSERT_EQ(stat(iwad.c_str(), &after), 0);
    // The nanosecond part is compared too, so a rewrite within the same second would still show.
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ(read_file(iwad), wad);
}

TEST_F(Freedoom, CatalogCounts)
{
    ASSERT_EQ(open_game_wad(freedoom_path()), 1);
    ASSERT_EQ(getwalls(), 1);
    ASSERT_EQ(getfloors(), 1);
    EXPECT_EQ(numwalls, 741 + 162);
    EXPECT_EQ(numpnames, 994);
    EXPECT_EQ(numfloors, 233);
    EXPECT_EQ(wallidx("-"), -1);
    for (int i = 0; i < numwalls; i++)
        ASSERT_GE(wtextures[i].offset, 0) << i;
    for (int i = 0; i < numpnames; i++)
        for (int c = 0; c < 8; c++)
            ASSERT_FALSE(islower((unsigned char)pnamelist[i][c])) << i;
    EXPECT_GE(flooridx("FLOOR4_8"), 0);
    EXPECT_GE(wallidx("STARTAN3"), 0);
}

} // namespace
