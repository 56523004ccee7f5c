// The thing type table: how OBJECTS.DAT lines are read, the lookups, the
// files that must be refused, and the OBJECTS.DAT shipped with the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "resources/objects.h"
#include "support/fixture.h"
#include "support/wadimage.h"
#include "wad/wad.h"

namespace {

// One record as its three raw lines, each keeping its own line end, so a case can vary the ending
// of each line separately.
struct Record {
    std::string type, name, color;
};

std::string lines(const Record &r)
{
    // Joined in type, name, colour order, the order the loader reads a record's lines.
    return r.type + r.name + r.color;
}

// Numbered filler records of type 1000 + i, named "Thing i", colour 231.
std::string filler(int from, int to)
{
    // For example, filler(95, 96) gives "1095\r\nThing 95\r\n231\r\n"; the tests check entry 95
    // against exactly this.
    std::string s;
    for (int i = from; i < to; i++)
        s += std::to_string(1000 + i) + "\r\nThing " + std::to_string(i) + "\r\n231\r\n";
    return s;
}

void writedat(const std::string &text)
{
    // Binary mode writes the CR LF bytes as given, so the test controls every line end the loader
    // sees.
    FILE *f = fopen("OBJECTS.DAT", "wb");
    // ASSERT_TRUE returns from writedat only; the caller still runs the loader.
    ASSERT_TRUE(f);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

// Runs the loader and gives back what it printed.
std::string load(int expect)
{
    // Stdout is captured so each error message can be compared to the byte, and an empty string
    // proves a clean load.
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadobjects(), expect);
    return testing::internal::GetCapturedStdout();
}

struct LineCase {
    Record rec;
    int16_t type;
    std::string name;
    int16_t color;
};

// The numbers wrap into 16 bits: 40000 - 65536 = -25536 and 70000 - 65536 = 4464. A text with no
// leading number gives 0, and the long name keeps its first 29 characters.
const LineCase LINECASES[] = {
    {{"123\r\n", "Crate\r\n", "200\r\n"}, 123, "Crate", 200},
    {{"   42 and more text\r\n", "Leading spaces\r\n", " 177 trailing\r\n"},
     42,
     "Leading spaces",
     177},
    {{"abc\r\n", "Starts with a letter\r\n", "x1\r\n"}, 0, "Starts with a letter", 0},
    {{"40000\r\n", "Wraps to negative\r\n", "231\r\n"}, -25536, "Wraps to negative", 231},
    {{"70000\r\n", "Wraps past 65536\r\n", "231\r\n"}, 4464, "Wraps past 65536", 231},
    {{"-5\r\n", "Signed\r\n", "+200\r\n"}, -5, "Signed", 200},
    {{"7\r\n", "Line feed alone\n", "231\n"}, 7, "Line feed alone", 231},
    {{"8\r\n", "  spaces kept  \r\n", "231\r\n"}, 8, "  spaces kept  ", 231},
    {{"9\r\n", "\r\n", "231\r\n"}, 9, "", 231},
    {{"10\r\n", "\n", "231\r\n"}, 10, "", 231},
    {{"11\r\n", "A name far longer than the picker slot\r\n", "231\r\n"},
     11,
     "A name far longer than the pi",
     231},
};

TEST(Objects, ReadsEachLineAsTheTableSays)
{
    ScratchDir dir(false);
    std::string text;
    for (const LineCase &c : LINECASES)
        text += lines(c.rec);
    int n = std::size(LINECASES);
    // The filler tops the file up to exactly NUMOBJECTS records, so the count check passes.
    writedat(text + filler(n, NUMOBJECTS));
    EXPECT_EQ(load(1), "");
    for (int i = 0; i < n; i++) {
        SCOPED_TRACE(LINECASES[i].rec.type + LINECASES[i].rec.name);
        EXPECT_EQ(object_list[i].type, LINECASES[i].type);
        EXPECT_EQ(std::string(object_list[i].name), LINECASES[i].name);
        EXPECT_EQ(object_list[i].color, LINECASES[i].color);
    }
    // Entry 95 comes from the filler, so its type is 1000 + 95.
    EXPECT_EQ(object_list[95].type, 1095);
    EXPECT_STREQ(object_list[95].name, "Thing 95");
}

TEST(Objects, LookupsTakeTheFirstMatchAndKnowUnknownTypes)
{
    ScratchDir dir(false);
    // Type 500 appears at entry 0 and again at entry 40 with another colour. A further record
    // after NUMOBJECTS records should be ignored.
    writedat("500\r\nFirst\r\n177\r\n" + filler(1, 40) + "500\r\nSecond\r\n200\r\n" +
             filler(41, NUMOBJECTS) + "-1\r\nPast the end\r\n177\r\n");
    ASSERT_EQ(load(1), "");
    EXPECT_EQ(object_idx(500), 0);
    // The colour 177 is from the first record, not the second record's 200.
    EXPECT_EQ(objcolor(500), 177);
    EXPECT_EQ(object_idx(1095), 95);
    EXPECT_EQ(object_idx(4242), -1);
    // An unknown type gets colour 197 instead of failing.
    EXPECT_EQ(objcolor(4242), 197);
    // Only 96 records are read; the 97th's type is unknown.
    EXPECT_EQ(object_idx(-1), -1);
    EXPECT_EQ(objcolor(-1), 197);
}

TEST(Objects, LastRecordWithoutLineEndLoads)
{
    ScratchDir dir(false);
    // The colour line ends at end of file with no CR LF.
    writedat(filler(0, 95) + "77\r\nLast\r\n200");
    ASSERT_EQ(load(1), "");
    EXPECT_EQ(object_list[95].type, 77);
    EXPECT_EQ(object_list[95].color, 200);
}

TEST(Objects, RefusesMissingAndShortFiles)
{
    const std::string NUMBER = "Incorrect number of objects in OBJECTS.DAT\n";
    struct {
        const char *what;
        bool exists;
        std::string text;
        std::string message;
    } cases[] = {
        {"no file", false, "", "Error opening OBJECTS.DAT\n"},
        {"empty", true, "", NUMBER},
        {"95 records", true, filler(0, 95), NUMBER},
        {"ends after a type line", true, filler(0, 95) + "5\r\n", NUMBER},
        {"ends after a name line", true, filler(0, 95) + "5\r\nBlue keycard\r\n", NUMBER},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory per case, so the "no file" case sees no OBJECTS.DAT left by an earlier
        // case.
        ScratchDir dir(false);
        if (c.exists)
            writedat(c.text);
        // On refusal the loader returns 0 and prints the message.
        EXPECT_EQ(load(0), c.message);
    }
}

// DOOM's thing types of its first three episodes.
const std::set<int> DOOM1 = {
    1,    2,    3,    4,    11,   14,                                       // starts
    3004, 9,    3001, 3002, 58,   3006, 3005, 3003, 16, 7,                  // monsters
    2005, 2001, 2002, 2003, 2004, 2006,                                     // weapons
    2007, 2048, 2008, 2049, 2010, 2046, 2047, 17,   8,                      // ammunition
    2011, 2012, 2014, 2015, 2018, 2019,                                     // health, armour
    2013, 2022, 2023, 2024, 2025, 2026, 2045,                               // power-ups
    5,    6,    13,   38,   39,   40,                                       // keys
    2035, 2028, 48,   30,   32,   31,   36,   33,   37, 47, 43, 54, 41, 42, // obstacles
    44,   45,   46,   55,   56,   57,   34,   35,   49, 50, 51, 52, 53, 25, 26, 27, 28,
    29,   59,   60,   61,   62,   63,   10,   12,   15, 18, 19, 20, 21, 22, 23, 24, // decorations
};

TEST(Objects, ShippedTableHoldsDoomsThingTypes)
{
    // With true, the directory already holds the OBJECTS.DAT to read, since nothing is written
    // here.
    ScratchDir dir(true);
    ASSERT_EQ(load(1), "");
    std::set<int> types;
    for (const object_struct &obj : object_list) {
        SCOPED_TRACE(obj.type);
        EXPECT_TRUE(DOOM1.count(obj.type));
        EXPECT_TRUE(types.insert(obj.type).second) << "listed twice";
        size_t len = strlen(obj.name);
        EXPECT_GT(len, 0u);
        EXPECT_LE(len, 29u);
        // Only the three colours 177, 200 and 231 are allowed, names are 1 to 29 bytes, and no
        // type may appear twice.
        EXPECT_TRUE(obj.color == 177 || obj.color == 200 || obj.color == 231);
    }
    for (int start : {1, 2, 3, 4, 11, 14})
        EXPECT_EQ(objcolor(start), 231);
    // A monster gets 177 and a weapon gets 200.
    EXPECT_EQ(objcolor(3001), 177);
    EXPECT_EQ(objcolor(2001), 200);

    // Every record is three CR LF lines.
    std::vector<unsigned char> bytes = read_file("OBJECTS.DAT");
    long crlf = 0;
    for (size_t i = 0; i < bytes.size(); i++)
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "at byte " << i;
            crlf++;
        }
    // Three line feeds per record, each after a CR, also rules out blank lines before or after the
    // records.
    EXPECT_EQ(crlf, 3 * NUMOBJECTS);
}

// The thing types Freedoom's E1M1-E3M9 place, read straight from its IWAD.
std::set<int> freedoomtypes()
{
    std::set<int> used;
    WadImage wad(read_file(freedoom_path()));
    // Stopping at i + 1 < size keeps the entry after a map marker in range.
    for (size_t i = 0; i + 1 < wad.dir.size(); i++) {
        const std::string &n = wad.dir[i].name;
        // The marker test checks only E, an episode digit 1 to 3 and M; the map digit is not
        // checked.
        if (n.size() != 4 || n[0] != 'E' || n[1] < '1' || n[1] > '3' || n[2] != 'M')
            continue;
        // The THINGS lump must come straight after its marker.
        EXPECT_EQ(wad.dir[i + 1].name, "THINGS") << n;
        std::vector<unsigned char> things = wad.lump(i + 1);
        // Each thing is 10 bytes, with the little-endian type at offset 6. A short tail under 10
        // bytes is skipped.
        for (size_t t = 0; t + 10 <= things.size(); t += 10)
            used.insert(le16(&things[t + 6]));
    }
    return used;
}

TEST(Objects, ShippedTableCoversFreedoomsLevels)
{
    if (freedoom_path().empty())
        GTEST_SKIP() << "Freedoom is not installed";
    std::set<int> used = freedoomtypes();
    // Fewer than about 50 types would mean the scan found few or no maps.
    ASSERT_GT(used.size(), 50u);
    ScratchDir dir(true);
    ASSERT_EQ(load(1), "");
    for (int type : used) {
        // Types outside DOOM1 are ignored, since the shipped table holds only those.
        if (DOOM1.count(type)) {
            EXPECT_NE(object_idx(type), -1) << "type " << type;
        }
    }
}

} // namespace
