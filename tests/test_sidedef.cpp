// The sidedef dialog driven by scripted mouse input on a small level whose
// wall catalog holds one texture, STARTAN3: choosing from the wall list,
// "Use Last   ", "Restore", and names the catalog lacks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/editor.h"
#include "editor/recordeditors.h"
#include "platform/headless.h"
#include "resources/catalog.h"
#include "support/tinylevel.h"
#include "wad/wad.h"

namespace {

// Click points, relative to the window's corner: the dialog's buttons...
constexpr int CHOOSE[3][2] = {{146, 8}, {146, 20}, {146, 32}};
constexpr int RESTORE[2] = {130, 44}, USELAST[2] = {50, 57};
// ...and the wall list's, which opens at (0, 53).
constexpr int TOFIRST[2] = {79, 63}, OK[2] = {120, 63}, CANCEL[2] = {120, 95};

const std::string DASH("-\0\0\0\0\0\0\0", 8);
const std::string STARTAN3("STARTAN3", 8);
const std::string MYTEX("MYTEX\0\0\0", 8); // a name the catalog lacks

std::string name8(const char *field)
{
    return std::string(field, 8);
}

void setname(char *field, const char *name)
{
    strncpy(field, name, 8);
}

class SidedefEditor : public TinyLevel {
protected:
    sidedef_struct &side() { return map.sidedefs[0]; }
    char *slot(int i) { return i == 0 ? side().above : i == 1 ? side().norml : side().below; }
    void close() { hl_rightclick(topx + 250, topy + 150); }
    // The record as bytes, to compare whole.
    std::string bytes() { return std::string(reinterpret_cast<char *>(&side()), sizeof side()); }
};

std::vector<unsigned char> namefield()
{
    return region(69, 4, 133, 36);
}

TEST_F(SidedefEditor, OpeningAndClosingChangesNothing)
{
    std::string before = bytes();
    std::vector<unsigned char> under = page_copy();
    close();
    sidedefdata(0);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(wadchanged, 0);
    EXPECT_EQ(last_above, -1);
    EXPECT_EQ(last_norml, 0);
    EXPECT_EQ(last_below, -1);
    EXPECT_TRUE(page_copy() == under);
    EXPECT_EQ(hl_pending(), 0);
}

TEST_F(SidedefEditor, EveryChoiceButtonOpensTheListEvenOnTheLastEntry)
{
    // STARTAN3 is the catalog's last entry; choosing "-" in its place
    // writes "-" and seven NULs.
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        for (int j = 0; j < 3; j++)
            setname(slot(j), j == i ? "STARTAN3" : "-");
        wadchanged = 0;
        click(CHOOSE[i]);
        click(TOFIRST);
        click(OK);
        close();
        sidedefdata(0);
        for (int j = 0; j < 3; j++)
            EXPECT_EQ(name8(slot(j)), DASH);
        EXPECT_EQ(wadchanged, 1);
        EXPECT_EQ(last_above, -1);
        EXPECT_EQ(last_norml, -1);
        EXPECT_EQ(last_below, -1);
    }
}

TEST_F(SidedefEditor, CancelOrOkOnTheCurrentEntryChangesNothing)
{
    struct {
        int slot;
        const int *button;
    } cases[] = {{1, CANCEL}, {1, OK}, {0, CANCEL}, {0, OK}};
    std::string before = bytes();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        click(CHOOSE[c.slot]);
        click(c.button);
        close();
        sidedefdata(0);
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(wadchanged, 0);
    }
}

TEST_F(SidedefEditor, ChoosingATextureWritesItAndKeepsItForUseLast)
{
    click(CHOOSE[0]);
    click(TOFIRST);
    hl_click(20, 53 + 5 + 8 + 3); // the list's second row: STARTAN3
    click(OK);
    close();
    sidedefdata(0);
    EXPECT_EQ(name8(side().above), STARTAN3);
    EXPECT_EQ(wadchanged, 1);
    EXPECT_EQ(last_above, 0);

    // Another side takes the same three textures with "Use Last   ".
    sidedef_struct &other = map.sidedefs[1];
    setname(other.norml, "-");
    click(USELAST);
    close();
    sidedefdata(1);
    EXPECT_EQ(name8(other.above), STARTAN3);
    EXPECT_EQ(name8(other.norml), STARTAN3);
    EXPECT_EQ(name8(other.below), DASH);
}

TEST_F(SidedefEditor, UseLastRightAfterOpeningALevelGivesNoTextures)
{
    click(USELAST);
    close();
    sidedefdata(0);
    EXPECT_EQ(name8(side().above), DASH);
    EXPECT_EQ(name8(side().norml), DASH);
    EXPECT_EQ(name8(side().below), DASH);
    EXPECT_EQ(wadchanged, 1);
}

TEST_F(SidedefEditor, RestoreUndoesUseLast)
{
    std::string before = bytes();
    std::vector<unsigned char> opened, used, restored;
    run_stages({
        [&] {
            opened = namefield();
            click(USELAST);
        },
        [&] {
            used = namefield();
            click(RESTORE);
        },
        [&] {
            restored = namefield();
            close();
        },
    });
    sidedefdata(0);
    EXPECT_FALSE(used == opened);
    EXPECT_TRUE(restored == opened);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(wadchanged, 0);
}

TEST_F(SidedefEditor, NamesTheCatalogLacksAreKeptAsTheyStand)
{
    setname(side().above, "MYTEX");
    setname(side().below, "startan3");
    std::string before = bytes();

    // Shown as stored: more than the one cell of "-".
    bool shown = false;
    run_stages({[&] {
        for (int y = 5; y <= 12 && !shown; y++)
            for (int x = 77; x <= 108; x++)
                shown = shown || hl_pixel(x, y) == 0;
        close();
    }});
    sidedefdata(0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(wadchanged, 0);

    // Cancel in the list, and "Restore" after "Use Last   ", keep them too.
    click(CHOOSE[0]);
    click(CANCEL);
    click(USELAST);
    click(RESTORE);
    close();
    sidedefdata(0);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(wadchanged, 0);
}

// In the list a kept name is not there to highlight: the list opens at its
// top, OK before the user acts on the list keeps the name, and a pick takes
// the entry picked.
TEST_F(SidedefEditor, OkOnAKeptNameKeepsItAndAPickReplacesIt)
{
    constexpr int FIRSTROW[2] = {20, 53 + 5 + 3}, LINEDOWN[2] = {79, 53 + 61};
    struct {
        const char *what;
        const int *button; // clicked in the list before OK, or null
        const char *typed;
        const std::string &after;
    } cases[] = {
        {"OK at once", nullptr, "", MYTEX},
        {"a click on the first row", FIRSTROW, "", DASH},
        {"line down", LINEDOWN, "", STARTAN3},
        {"a letter", nullptr, "s", STARTAN3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setname(side().below, "MYTEX");
        wadchanged = 0;
        click(CHOOSE[2]);
        if (c.button)
            click(c.button);
        if (*c.typed) {
            hl_type(c.typed);
            hl_buttons(0);
        }
        click(OK);
        close();
        sidedefdata(0);
        EXPECT_EQ(name8(side().below), c.after);
        EXPECT_EQ(wadchanged, c.after != MYTEX);
    }
}

// "Use Last   " repeats the names the last dialog showed, a name it kept
// included, and shows them as that dialog did.
TEST_F(SidedefEditor, UseLastRepeatsAKeptName)
{
    setname(side().above, "MYTEX");
    std::vector<unsigned char> shown, repeated;
    run_stages({[&] {
        shown = namefield();
        close();
    }});
    sidedefdata(0);
    EXPECT_EQ(last_above, KEPTNAME);
    EXPECT_EQ(wadchanged, 0);

    sidedef_struct &other = map.sidedefs[1];
    setname(other.norml, "-");
    run_stages({
        [&] { click(USELAST); },
        [&] {
            repeated = namefield();
            close();
        },
    });
    sidedefdata(1);
    EXPECT_TRUE(repeated == shown);
    EXPECT_EQ(name8(other.above), MYTEX);
    EXPECT_EQ(name8(other.norml), STARTAN3);
    EXPECT_EQ(name8(other.below), DASH);
    EXPECT_EQ(wadchanged, 1);
}

// A catalog name with bytes after a NUL looks the same in the list as in
// the dialog's name field: eight cells, the NULs blank.
TEST_F(SidedefEditor, TheListShowsANameAsTheFieldDoes)
{
    const char gappy[8] = {'S', 'T', 0, 'R', 'T', 0, 0, '3'};
    memcpy(wtextures[0].name, gappy, 8);
    memcpy(side().norml, gappy, 8);
    std::vector<unsigned char> field, row;
    run_stages({
        [&] {
            field = region(69, 24 - 7, 132, 24); // the middle name
            click(CHOOSE[0]);
        },
        [&] {
            row = region(5, 53 + 21 - 7, 68, 53 + 21); // the list's second row
            click(CANCEL);
        },
        [&] { close(); },
    });
    sidedefdata(0);
    EXPECT_TRUE(row == field);
}

} // namespace
