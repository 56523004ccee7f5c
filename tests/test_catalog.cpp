// The wall texture, patch name and flat catalogs and the palette, built from
// small WADs that show each rule.
#include <cstring>

#include <gtest/gtest.h>

#include "editor/picklist.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/catalog.h"
#include "support/fixture.h"
#include "support/gamewad.h"
#include "wad/wad.h"

namespace {

// A texture lump: count, offset table, then 22-byte definitions without
// patches.
std::vector<unsigned char> textures(const std::vector<std::string> &names)
{
    std::vector<unsigned char> out;
    put32(out, names.size());
    for (size_t i = 0; i < names.size(); i++)
        put32(out, 4 + 4 * names.size() + 22 * i);
    for (const std::string &n : names) {
        putname(out, n);
        // Masked 0, width 64, height 128, column directory 0 and patch count 0.
        put32(out, 0);
        put16(out, 64);
        put16(out, 128);
        put32(out, 0);
        put16(out, 0);
    }
    return out;
}

std::vector<unsigned char> pnames(const std::vector<std::string> &names)
{
    std::vector<unsigned char> out;
    put32(out, names.size());
    for (const std::string &n : names)
        putname(out, n);
    return out;
}

// Overwrites 4 bytes at `at`, little-endian, to damage a lump after it is built.
void set32(std::vector<unsigned char> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

// An 8-character name has no NUL inside its 8 bytes, so reading stops at 8.
std::string name8(const char *p)
{
    return std::string(p, strnlen(p, 8));
}

// Each test runs in a fresh scratch folder without OBJECTS.DAT and closes the game WAD afterwards,
// so no catalog carries over from one test to the next.
class Catalog : public ::testing::Test {
protected:
    ScratchDir scratch{false};
    void SetUp() override { hl_reset(); }
    void TearDown() override { close_game_wad(); }
    int open(const WadBuilder &wad)
    {
        wad.write("game.wad");
        return open_game_wad("game.wad");
    }
};

TEST_F(Catalog, WallsListTexture1ThenTexture2AndFindTheFirst)
{
    // TEXTURE2 comes first in the file, yet the expected order lists TEXTURE1's entries first, so
    // the order follows the lump names rather than the directory.
    ASSERT_TRUE(open(WadBuilder()
                         .lump("TEXTURE2", textures({"DUPTEX", "BIGDOOR1"}))
                         .lump("TEXTURE1", textures({"STARTAN3", "DUPTEX", "EIGHTCHR"}))
                         .lump("PNAMES", pnames({"wall00", "Sw1a"}))
                         .lump("WALL00", {1})));
    ASSERT_EQ(getwalls(), 1);
    ASSERT_EQ(numwalls, 5);
    const char *order[5] = {"STARTAN3", "DUPTEX", "EIGHTCHR", "DUPTEX", "BIGDOOR1"};
    std::vector<unsigned char> file = read_file("game.wad");
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(name8(wtextures[i].name), order[i]);
        // The offset is where the definition lies in the file.
        EXPECT_EQ(memcmp(&file[wtextures[i].offset], wtextures[i].name, 8), 0) << i;
    }
    // wallidx returns the first match, so TEXTURE1's DUPTEX at 1 wins over the one at 3. The match
    // is case-sensitive, so "startan3" is not found.
    EXPECT_EQ(wallidx("DUPTEX"), 1);
    EXPECT_EQ(wallidx("BIGDOOR1"), 4);
    EXPECT_EQ(wallidx("EIGHTCHR"), 2);
    EXPECT_EQ(wallidx("-"), -1);
    EXPECT_EQ(wallidx("startan3"), -1);

    // The PNAMES entries come back upper-cased, and dirnum finds WALL00 as directory entry 3,
    // after TEXTURE2, TEXTURE1 and PNAMES.
    ASSERT_EQ(numpnames, 2);
    EXPECT_EQ(name8(pnamelist[0]), "WALL00");
    EXPECT_EQ(name8(pnamelist[1]), "SW1A");
    EXPECT_EQ(dirnum(pnamelist[0]), 3);
}

TEST_F(Catalog, WallsNeedTexture1AndPnames)
{
    ASSERT_TRUE(open(WadBuilder().lump("TEXTURE1", textures({"A"})).lump("PNAMES", pnames({"P"}))));
    EXPECT_EQ(getwalls(), 1);
    EXPECT_EQ(numwalls, 1); // no TEXTURE2: TEXTURE1's alone
    close_game_wad();

    // TEXTURE2 without TEXTURE1, or TEXTURE1 without PNAMES, fails the catalog and leaves both
    // lists null.
    ASSERT_TRUE(open(WadBuilder().lump("TEXTURE2", textures({"A"})).lump("PNAMES", pnames({"P"}))));
    EXPECT_EQ(getwalls(), 0);
    EXPECT_EQ(wtextures, nullptr);
    EXPECT_EQ(pnamelist, nullptr);
    close_game_wad();

    ASSERT_TRUE(open(WadBuilder().lump("TEXTURE1", textures({"A"}))));
    EXPECT_EQ(getwalls(), 0);
    EXPECT_EQ(wtextures, nullptr);
    EXPECT_EQ(pnamelist, nullptr);
}

TEST_F(Catalog, DamagedListsAreNeverReadOutsideTheirLumps)
{
    std::vector<unsigned char> t1 = textures({"GOOD1", "OUTSIDE", "NEGATIVE", "GOOD2"});
    set32(t1, 8, t1.size() - 7); // a name would run 1 byte past the lump
    // The third offset reads as -16 when taken as a signed 32-bit value. The second offset, size -
    // 7 = 101 in the 108-byte lump, makes its name run one byte past the end.
    set32(t1, 12, 0xFFFFFFF0u);
    std::vector<unsigned char> t2 = textures({"ONLY"});
    set32(t2, 0, 1000); // only one offset follows the count
    std::vector<unsigned char> pn = pnames({"P1", "P2", "P3"});
    // PNAMES claims 2^31 - 1 names, but after the cut it holds only the count, two whole names and
    // half a third, so 2 are kept.
    set32(pn, 0, 0x7FFFFFFF);
    pn.resize(pn.size() - 4); // half of P3
    ASSERT_TRUE(open(WadBuilder().lump("TEXTURE1", t1).lump("TEXTURE2", t2).lump("PNAMES", pn)));
    ASSERT_EQ(getwalls(), 1);
    ASSERT_EQ(numwalls, 4 + 6); // TEXTURE2's count rounded down to its 26 bytes
    // The two unreadable entries keep their slots with offset -1, so GOOD2 still sits at index 3.
    EXPECT_EQ(wtextures[1].offset, -1);
    EXPECT_EQ(wtextures[2].offset, -1);
    EXPECT_EQ(wallidx("GOOD2"), 3);
    EXPECT_EQ(wallidx("ONLY"), 4);
    EXPECT_EQ(wallidx(""), -1); // the unreadable entries match nothing
    // Every readable offset, together with its 8-byte name, lies inside its own lump: directory
    // entry 0 is TEXTURE1 and entry 1 is TEXTURE2.
    for (int i = 0; i < numwalls; i++) {
        const dir_struct &lump = waddir[i < 4 ? 0 : 1];
        int32_t at = wtextures[i].offset;
        EXPECT_TRUE(at == -1 || (at >= lump.offset && at + 8 <= lump.offset + lump.size)) << i;
    }
    EXPECT_EQ(numpnames, 2);
    close_game_wad();

    std::vector<unsigned char> negative = textures({"A"});
    // A count with the top bit set is negative as a signed 32-bit value and gives no textures, yet
    // getwalls still succeeds.
    set32(negative, 0, 0x80000000u);
    ASSERT_TRUE(open(WadBuilder().lump("TEXTURE1", negative).lump("PNAMES", {1, 0})));
    ASSERT_EQ(getwalls(), 1);
    EXPECT_EQ(numwalls, 0);
    EXPECT_EQ(numpnames, 0); // a PNAMES too short for its count
}

TEST_F(Catalog, TexturesOutsideTheFileFailTheCatalog)
{
    ASSERT_TRUE(open(WadBuilder().lump("TEXTURE1", textures({"A"})).lump("PNAMES", pnames({"P"}))));
    waddir[0].size = 1 << 24;
    EXPECT_EQ(getwalls(), 0);
    EXPECT_EQ(wtextures, nullptr);
    // 30 is the real size of a one-name texture lump (4 + 4 + 22), so only the PNAMES offset is
    // wrong for the second try.
    waddir[0].size = 30;
    waddir[1].offset = -8;
    EXPECT_EQ(getwalls(), 0);
    EXPECT_EQ(pnamelist, nullptr);
}

// Flats between the two marker pairs; `missing` names a marker left out.
WadBuilder flats(int f1, int f2, const std::string &missing = "")
{
    // A left-out marker is written as XX so that the other lumps keep their places in the
    // directory.
    auto marker = [&](WadBuilder &wad, const std::string &name) {
        wad.marker(name == missing ? "XX" : name);
    };
    WadBuilder wad;
    wad.marker("F_START");
    marker(wad, "F1_START");
    for (int i = 0; i < f1; i++)
        wad.lump("FA" + std::to_string(i), std::vector<unsigned char>(64, i));
    marker(wad, "F1_END");
    marker(wad, "F2_START");
    for (int i = 0; i < f2; i++)
        wad.lump("FB" + std::to_string(i), std::vector<unsigned char>(64, i));
    marker(wad, "F2_END");
    return wad.marker("F_END");
}

// The picker addresses the wall list ("-" first) by 16-bit index: a catalog
// larger than that keeps the textures that fit and the level still opens.
TEST_F(Catalog, TexturesBeyondSixteenBitIndexesAreLeftOut)
{
    std::vector<unsigned char> big;
    const long count = 40000;
    put32(big, count);
    for (long i = 0; i < count; i++)
        put32(big, 4 + 4 * count); // every entry names the one definition
    putname(big, "SHARED");
    // The 14 zero bytes finish the 22-byte definition after its 8-byte name.
    big.resize(big.size() + 14);
    ASSERT_TRUE(open(WadBuilder()
                         .lump("TEXTURE1", big)
                         .lump("TEXTURE2", textures({"LAST"}))
                         .lump("PNAMES", pnames({"wall00"}))));
    ASSERT_EQ(getwalls(), 1);
    // The catalog stops at 32766 entries, all taken by TEXTURE1's copies, so TEXTURE2's LAST is
    // left out entirely.
    EXPECT_EQ(numwalls, 32766);
    EXPECT_EQ(name8(wtextures[32765].name), "SHARED");
    EXPECT_EQ(wallidx("LAST"), -1);
}

TEST_F(Catalog, FlatsComeFromBothMarkerPairsF1First)
{
    // F1's ten flats come before F2's twenty; the markers themselves are not entries, and names
    // match case-sensitively.
    ASSERT_TRUE(open(flats(10, 20)));
    ASSERT_EQ(getfloors(), 1);
    ASSERT_EQ(numfloors, 30);
    EXPECT_EQ(name8(ftextures[0]), "FA0");
    EXPECT_EQ(name8(ftextures[9]), "FA9");
    EXPECT_EQ(name8(ftextures[10]), "FB0");
    EXPECT_EQ(name8(ftextures[29]), "FB19");
    EXPECT_EQ(flooridx("FB3"), 13);
    EXPECT_EQ(flooridx("F1_END"), -1);
    EXPECT_EQ(flooridx("fa1"), -1);
}

TEST_F(Catalog, AMissingOrReversedMarkerPairGivesNoFlats)
{
    struct Case {
        const char *what;
        const char *missing;
        int expect;
    } cases[] = {
        {"no F2_END", "F2_END", 3},
        {"no F2_START", "F2_START", 3},
        {"no F1_START", "F1_START", 4},
        {"no F1_END", "F1_END", 4},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(open(flats(3, 4, c.missing)));
        EXPECT_EQ(getfloors(), 1) << c.what;
        EXPECT_EQ(numfloors, c.expect) << c.what;
        close_game_wad();
    }
    // F1_END before F1_START is a reversed pair and gives no flats, though getfloors still
    // succeeds.
    ASSERT_TRUE(open(WadBuilder().marker("F1_END").lump("X", {1}).marker("F1_START")));
    EXPECT_EQ(getfloors(), 1);
    EXPECT_EQ(numfloors, 0);
}

std::vector<unsigned char> playpal(int palettes)
{
    std::vector<unsigned char> out;
    for (int p = 0; p < palettes; p++)
        for (int i = 0; i < 768; i++)
            out.push_back(p == 0 ? (i * 37 + 11) & 0xFF : 0xFF - p);
    return out;
}

std::vector<unsigned char> dac()
{
    std::vector<unsigned char> out(768);
    for (int i = 0; i < 256; i++)
        hl_dac(i, &out[3 * i]);
    return out;
}

TEST_F(Catalog, TheDacHoldsTheFirstPaletteInSixBits)
{
    ASSERT_TRUE(open(WadBuilder().lump("X", {1}).lump("PLAYPAL", playpal(14))));
    // pal must equal the first 768 bytes, and the DAC must hold each byte shifted right by 2 into
    // 6 bits; e.g. 48 becomes 12.
    setpal();
    const std::vector<unsigned char> first = playpal(1);
    EXPECT_EQ(std::vector<unsigned char>(pal, pal + 768), first);
    std::vector<unsigned char> six(768);
    for (int i = 0; i < 768; i++)
        six[i] = first[i] >> 2;
    EXPECT_EQ(dac(), six);
}

TEST_F(Catalog, AFlatShowsInTheGamesColours)
{
    ASSERT_TRUE(open(tiny_wad()));
    fg_setmode(20);
    fg_resize(640, 400);
    setpal();
    showfloor(100, 50, "FLOOR4_8"); // byte n of this flat is colour n mod 256
    for (int n : {0, 77, 197, 255}) {
        int index = hl_pixel(100 + n % 64, 50 + n / 64);
        // Flat byte n is drawn at (100 + n % 64, 50 + n / 64); e.g. 197 lands at (105, 53).
        ASSERT_EQ(index, n);
        unsigned char shown[3];
        hl_rgb(index, shown);
        const int game[3] = {n, 255 - n, n / 2}; // the tiny WAD's first palette
        for (int c = 0; c < 3; c++)
            EXPECT_LE(abs(shown[c] - game[c]), 3) << n << " " << c; // 6 bits of 8
    }
    unsigned char red[3];
    hl_rgb(255, red);
    EXPECT_EQ(red[0], 255); // 63 shows as full brightness
}

TEST_F(Catalog, WithoutAWholePaletteTheDacIsLeftAlone)
{
    // Every entry is set to grey 21, so any change setpal made would show.
    const unsigned char grey[3] = {21, 21, 21};
    for (int i = 0; i < 256; i++)
        fg_setdacs(i, 1, grey);
    const std::vector<unsigned char> before = dac();
    // No PLAYPAL at all.
    ASSERT_TRUE(open(WadBuilder().lump("X", {1})));
    setpal();
    EXPECT_EQ(dac(), before);
    close_game_wad();
    // 767 bytes, one short of a whole palette, must leave the DAC alone as well.
    ASSERT_TRUE(open(WadBuilder().lump("PLAYPAL", std::vector<unsigned char>(767, 40))));
    setpal();
    EXPECT_EQ(dac(), before);
}

} // namespace
