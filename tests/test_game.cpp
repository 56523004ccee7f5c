// The proof that the game accepts what KAZ saves: the whole program is driven
// on Freedoom's E1M1 from the level screen -- a thing's type and angle, a
// linedef's flags, a sidedef's texture and a sector's flat and floor height
// are changed through the dialogs and picked from the lists, W saves, Esc
// leaves -- and then chocolate-doom plays the saved PWAD.  A copy broken on
// purpose shows that the engine is a judge that can say no.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/mapview.h"
#include "editor/scancodes.h"
#include "menu/levelscreen.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/catalog.h"
#include "resources/objects.h"
#include "support/engine.h"
#include "support/fixture.h"
#include "support/openlevel.h"
#include "support/session.h"
#include "support/wadimage.h"
#include "wad/wad.h"

namespace {

constexpr int16_t IMP = 3001;      // entry 8 of the shipped thing table
constexpr int16_t SECRET = 0x0020; // the linedef toggle "Secret "

using Bytes = std::vector<unsigned char>;

// The ten lumps of a level that follow its marker in a WAD file, by name,
// with their file offsets.
struct Lump {
    std::string name;
    Bytes bytes;
    int32_t offset = 0;
};

struct Level {
    std::vector<Lump> lumps;
    Lump &operator[](const std::string &name)
    {
        for (auto &l : lumps)
            if (l.name == name)
                return l;
        static Lump none;
        return none;
    }
};

std::string name8(const char *field)
{
    return std::string(field, strnlen(field, 8));
}

Level readlevel(const Bytes &file, const char *marker)
{
    Level level;
    WadImage wad(file);
    int32_t i = wad.find(marker);
    for (int32_t k = i + 1; i >= 0 && k < (int32_t)wad.dir.size() && k <= i + 10; k++)
        level.lumps.push_back({wad.dir[k].name, wad.lump(k), wad.dir[k].offset});
    return level;
}

template <typename T> T *records(Lump &lump)
{
    return reinterpret_cast<T *>(lump.bytes.data());
}

// A monster other than an Imp whose mark shows in the lower half of the
// visible window, where a click finds it; -1 when none.
int visiblemonster(int &px, int &py)
{
    for (int i = 0; i < map.numthings; i++) {
        const thing_struct &t = map.things[i];
        px = newx(t.x);
        py = newy(t.y);
        if (px < 1 || px > 318 || py < 100 || py > 198 || t.type == IMP)
            continue;
        if (objcolor(t.type) == 177 && hl_pixel(px, py) == 177 && findthing(px, py) == i)
            return i;
    }
    return -1;
}

// What the session changed, as the dialogs' own rules make it.
struct Edits {
    int thing = -1, linedef = -1, side = -1, sector = -1;
    int16_t angle = 0, flags = 0, floorh = 0;
    std::string middle, floor;
};

// The game WAD's location as kaz.inf gives it, Enter on E1M1, the five
// changes through the dialogs, W, Esc, Esc.  Returns the session's edits;
// the PWAD is left in the current directory.
Edits editsession(const std::string &iwad)
{
    write_file("kaz.inf", Bytes(iwad.begin(), iwad.end()));
    hl_reset();
    Edits e;
    run_stages({
        [&] {
            EXPECT_EQ(fg_getmode(), 3) << "the level screen";
            EXPECT_EQ(std::string(wadloc), iwad);
            hl_type("\r");
        },
        [&] {
            // The thing: " ? ", "T" to the table's start, the Imp's row, OK;
            // " + " once; the right button closes.
            int px = 0, py = 0;
            e.thing = visiblemonster(px, py);
            ASSERT_NE(e.thing, -1);
            int16_t was = map.things[e.thing].angle;
            e.angle = was + 45 > 315 ? 0 : was + 45;
            hl_click(px, py);
            hl_click(279, 7);  // " ? ": the list opens at (0, 49)
            hl_click(214, 58); // "T"
            hl_click(50, 122); // row 8
            hl_click(253, 59); // OK
            hl_click(279, 19); // " + "
            hl_rightclick(160, 100);
        },
        [&] {
            EXPECT_EQ(map.things[e.thing].type, IMP);
            // The linedef: "Secret " flips; its right side's middle texture
            // one line down the wall list; that side's sector's floor flat
            // one line down the flat list and its floor one lower.
            int px = 0, py = 0;
            e.linedef = clickable_linedef(px, py);
            ASSERT_NE(e.linedef, -1);
            const linedef_struct &line = map.linedefs[e.linedef];
            e.flags = (line.flags & 0x01FF) ^ SECRET;
            e.side = line.right;
            const sidedef_struct &side = map.sidedefs[e.side];
            e.middle = name8(wtextures[wallidx(side.norml) + 1].name);
            e.sector = side.sector;
            const sector_struct &sec = map.sectors[e.sector];
            e.floor = name8(ftextures[flooridx(sec.floort) + 1]);
            e.floorh = sec.floorh - 1;
            hl_click(px, py);
            hl_click(85, 31);  // "Secret "
            hl_click(98, 59);  // "Edit R Side"
            hl_click(146, 20); // middle "?": the list opens at (0, 53)
            hl_click(79, 114); // one line down
            hl_click(120, 63); // OK
            hl_click(50, 44);  // "Edit Sector"
            hl_click(104, 21); // the floor flat: the list opens at (0, 68)
            hl_click(79, 129); // one line down
            hl_click(120, 78); // OK
            hl_click(204, 21); // floor "-"
            close_dialogs_and_save(3);
        },
        [&] {
            EXPECT_EQ(wadchanged, 0) << "W saved";
            hl_press_key(KEY_ESC);
        },
        [&] {
            EXPECT_EQ(fg_getmode(), 3) << "back on the level screen";
            hl_type("\x1b");
        },
    });
    EXPECT_EQ(kazmain(), 0);
    hl_on_idle(nullptr);
    return e;
}

// Each test starts from the session's PWAD in a scratch folder; without
// Freedoom or the engine there is nothing to edit or to judge with.
class Game : public ::testing::Test {
protected:
    void SetUp() override
    {
        iwad = freedoom_path();
        if (iwad.empty() || engine_path().empty())
            GTEST_SKIP() << "Freedoom's IWAD or chocolate-doom is not installed";
        e = editsession(iwad);
    }

    ScratchDir scratch;
    std::string iwad;
    Edits e;
};

TEST_F(Game, ALevelEditedInKazIsPlayedByTheEngine)
{
    ASSERT_FALSE(e.floor.empty());

    // The PWAD holds the game's level with exactly these changes.
    Level want = readlevel(read_file(iwad), "E1M1");
    Level got = readlevel(read_file("KAZ_E1M1.WAD"), "E1M1");
    ASSERT_EQ(want.lumps.size(), 10u);
    ASSERT_EQ(got.lumps.size(), 10u);
    thing_struct &t = records<thing_struct>(want["THINGS"])[e.thing];
    t.type = IMP;
    t.angle = e.angle;
    t.flags &= 0xFF1F;
    records<linedef_struct>(want["LINEDEFS"])[e.linedef].flags = e.flags;
    strncpy(records<sidedef_struct>(want["SIDEDEFS"])[e.side].norml, e.middle.c_str(), 8);
    sector_struct &s = records<sector_struct>(want["SECTORS"])[e.sector];
    strncpy(s.floort, e.floor.c_str(), 8);
    s.floorh = e.floorh;
    for (auto &lump : want.lumps)
        EXPECT_TRUE(got[lump.name].bytes == lump.bytes) << lump.name;

    std::string log;
    EXPECT_EQ(play_level(iwad, scratch.path() + "/KAZ_E1M1.WAD", 1, 1, 300, log), 1) << log;
}

TEST_F(Game, TheEngineRefusesALevelWithAnUnknownTexture)
{
    ASSERT_NE(e.side, -1);

    // The edited side's middle texture renamed to one no WAD has.
    Bytes pwad = read_file("KAZ_E1M1.WAD");
    Level level = readlevel(pwad, "E1M1");
    Lump &sides = level["SIDEDEFS"];
    ASSERT_GT(sides.bytes.size(), size_t(e.side) * sizeof(sidedef_struct));
    ASSERT_EQ(name8(records<sidedef_struct>(sides)[e.side].norml), e.middle);
    size_t at = sides.offset + e.side * sizeof(sidedef_struct) + offsetof(sidedef_struct, norml);
    memcpy(&pwad[at], "KAZBROKE", 8);
    ASSERT_TRUE(write_file("BROKEN.WAD", pwad));

    std::string log;
    EXPECT_EQ(play_level(iwad, scratch.path() + "/BROKEN.WAD", 1, 1, 300, log), 0) << log;
    EXPECT_EQ(log.find("timed "), std::string::npos) << log;
    // The engine prints the 8-byte field with what follows it in memory.
    EXPECT_NE(log.find("R_TextureNumForName: KAZBROKE"), std::string::npos) << log;
}

} // namespace
