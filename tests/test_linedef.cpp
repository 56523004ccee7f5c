// The linedef dialog driven by scripted mouse and keys on a small level: the
// attribute toggles, the type and trigger steps, the side buttons, and the
// screen put back under each nested dialog.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/editor.h"
#include "editor/recordeditors.h"
#include "editor/scancodes.h"
#include "platform/headless.h"
#include "support/tinylevel.h"
#include "wad/wad.h"

namespace {

// Click points inside the dialog's buttons, relative to the window's corner.
constexpr int TYPEUP[2] = {98, 45}, TYPEDOWN[2] = {118, 45};
constexpr int TRIGUP[2] = {271, 45}, TRIGDOWN[2] = {291, 45};
constexpr int EDITR[2] = {98, 59}, EDITL[2] = {199, 59};
constexpr int IMPASS[2] = {85, 7}, TWOSIDED[2] = {207, 7}, SECRET[2] = {85, 31};

class LinedefEditor : public TinyLevel {
protected:
    linedef_struct &line() { return map.linedefs[0]; }
    void close() { hl_rightclick(topx + 200, topy + 150); }
    void edit() { getsidedef(0, line().right, line().left); }
};

// True when some pixel of the rectangle has the colour.
bool anyof(int x1, int y1, int x2, int y2, int color)
{
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (hl_pixel(x, y) == color)
                return true;
    return false;
}

TEST_F(LinedefEditor, OpeningAndClosingKeepsTheRecordUnlessItHasBitsAbove0x0100)
{
    struct {
        int16_t flags, after;
        int changed;
    } cases[] = {
        {0x0001, 0x0001, 0},
        {0x01FF, 0x01FF, 0},
        {0x0000, 0x0000, 0},
        {0x0201, 0x0001, 1},
        {static_cast<int16_t>(0x8004), 0x0004, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        line().flags = c.flags;
        linedef_struct before = line();
        wadchanged = 0;
        std::vector<unsigned char> under = page_copy();
        close();
        edit();
        EXPECT_EQ(line().flags, c.after);
        before.flags = c.after;
        EXPECT_EQ(memcmp(&line(), &before, sizeof before), 0);
        EXPECT_EQ(wadchanged, c.changed);
        EXPECT_TRUE(page_copy() == under);
        EXPECT_EQ(hl_pending(), 0);
    }
}

TEST_F(LinedefEditor, PlusAndMinusStepTheTypeAndTrigger)
{
    struct {
        const char *what;
        bool trigger;
        int16_t start;
        bool ctrl;
        const int *button;
        int clicks;
        int16_t expect;
    } cases[] = {
        {"type 5, Ctrl, minus", false, 5, true, TYPEDOWN, 1, 0},
        {"type 0, minus", false, 0, false, TYPEDOWN, 1, 0},
        {"type 1, plus twice", false, 1, false, TYPEUP, 2, 3},
        {"type -5, minus", false, -5, false, TYPEDOWN, 1, 0},
        {"type 32767, plus", false, 32767, false, TYPEUP, 1, 32767},
        {"trigger 7, Ctrl, plus", true, 7, true, TRIGUP, 1, 17},
        {"trigger 3, minus", true, 3, false, TRIGDOWN, 1, 2},
        {"trigger 32765, Ctrl, plus", true, 32765, true, TRIGUP, 1, 32767},
        {"trigger 25, Ctrl, minus three times", true, 25, true, TRIGDOWN, 3, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int16_t &field = c.trigger ? line().trigger : line().type;
        int16_t &other = c.trigger ? line().type : line().trigger;
        field = c.start;
        other = 4;
        wadchanged = 0;
        if (c.ctrl)
            hl_hold(KEY_CTRL);
        for (int i = 0; i < c.clicks; i++)
            click(c.button);
        if (c.ctrl)
            hl_release(KEY_CTRL);
        close();
        edit();
        EXPECT_EQ(field, c.expect);
        EXPECT_EQ(other, 4);
        EXPECT_EQ(wadchanged, c.expect != c.start);
    }
}

TEST_F(LinedefEditor, CtrlIsReadAtEveryPass)
{
    hl_hold(KEY_CTRL);
    click(TYPEUP);
    hl_release(KEY_CTRL);
    click(TYPEUP);
    close();
    edit();
    EXPECT_EQ(line().type, 11);
}

TEST_F(LinedefEditor, TogglesSetOnlyTheirBits)
{
    // Twice on one toggle: the record is as it was.
    click(IMPASS);
    click(IMPASS);
    close();
    edit();
    EXPECT_EQ(line().flags, 0x0001);
    EXPECT_EQ(wadchanged, 0);

    // The right button closes even over a toggle, keeping what was toggled.
    click(SECRET);
    hl_rightclick(SECRET[0], SECRET[1]);
    edit();
    EXPECT_EQ(line().flags, 0x0021);
    EXPECT_EQ(wadchanged, 1);
}

TEST_F(LinedefEditor, TwoSidedChangesOnlyTheBit)
{
    line().left = 1;
    line().flags = 0x0005;
    linedef_struct before = line();
    int32_t sides = map.numsidedefs;
    click(TWOSIDED);
    close();
    edit();
    EXPECT_EQ(line().flags, 0x0001);
    EXPECT_EQ(line().left, before.left);
    EXPECT_EQ(line().right, before.right);
    EXPECT_EQ(map.numsidedefs, sides);
    EXPECT_EQ(wadchanged, 1);
}

TEST_F(LinedefEditor, TheLeftSideButtonIsThereOnlyForATwoSidedLine)
{
    // One-sided: nothing is drawn there and a click there opens nothing, so
    // the right click that follows closes the linedef dialog itself.
    bool drawn = true;
    run_stages({[&] {
        drawn = anyof(154, 54, 245, 65, 89);
        click(EDITL);
        close();
    }});
    edit();
    EXPECT_FALSE(drawn);
    EXPECT_EQ(hl_pending(), 0);

    // Two-sided: each side button opens the dialog of its own side.
    line().left = 2;
    run_stages({[&] {
        drawn = anyof(154, 54, 245, 65, 89);
        click(EDITL);
        hl_click(50, 57); // "Use Last   " in the sidedef dialog
        close();          // the sidedef dialog
        close();          // the linedef dialog
    }});
    edit();
    EXPECT_TRUE(drawn);
    EXPECT_EQ(std::string(map.sidedefs[2].norml, 8), std::string("-\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(std::string(map.sidedefs[0].norml, 8), std::string("STARTAN3", 8));
}

// The three cells of a field from its left edge: which of them hold ink.
std::string inked(int x, int y)
{
    std::string out;
    for (int cell = 0; cell < 3; cell++)
        out += anyof(x + 8 * cell, y + 1, x + 8 * cell + 7, y + 9, 0) ? '#' : '.';
    return out;
}

TEST_F(LinedefEditor, ValuesAreRightAlignedInThreeCells)
{
    struct {
        int16_t type, trigger;
        const char *typecells, *triggercells;
    } cases[] = {
        {7, 42, "..#", ".##"},
        {123, 0, "###", "..#"},
        {-5, -42, ".##", "###"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        line().type = c.type;
        line().trigger = c.trigger;
        std::string typecells, triggercells;
        run_stages({[&] {
            typecells = inked(61, 40);
            triggercells = inked(234, 40);
            close();
        }});
        edit();
        EXPECT_EQ(typecells, c.typecells);
        EXPECT_EQ(triggercells, c.triggercells);
    }
}

TEST_F(LinedefEditor, AWideValueStaysInsideItsField)
{
    // Between each field and its buttons, and the buttons themselves, look
    // the same whether the value fits or not.
    std::vector<unsigned char> narrow[2], wide[2];
    for (int pass = 0; pass < 2; pass++) {
        line().type = pass ? 12345 : 1;
        line().trigger = pass ? -32768 : 1;
        std::vector<unsigned char> *out = pass ? wide : narrow;
        run_stages({[&] {
            out[0] = region(86, 40, 125, 51);
            out[1] = region(259, 40, 299, 51);
            close();
        }});
        edit();
    }
    EXPECT_TRUE(narrow[0] == wide[0]);
    EXPECT_TRUE(narrow[1] == wide[1]);
}

TEST_F(LinedefEditor, TheDialogSitsAtTheWindowCorner)
{
    topx = 120;
    topy = 60;
    std::vector<unsigned char> under = page_copy();
    int corner = -1, outside = -1;
    run_stages({[&] {
        corner = hl_pixel(120, 60);
        outside = hl_pixel(119, 59);
        click(TYPEUP);
        close();
    }});
    edit();
    EXPECT_EQ(corner, 82);
    EXPECT_EQ(outside, under[59 * 640 + 119]);
    EXPECT_EQ(line().type, 1);
    EXPECT_TRUE(page_copy() == under);
}

TEST_F(LinedefEditor, EachNestedDialogPutsBackTheScreenUnderIt)
{
    std::vector<unsigned char> map_only = page_copy(), with_linedef, with_sidedef;
    bool sidedef_back = false, linedef_back = false;
    run_stages({
        [&] {
            with_linedef = page_copy();
            click(EDITR);
        },
        [&] {
            with_sidedef = page_copy();
            hl_click(50, 44); // "Edit Sector"
        },
        [&] {
            hl_click(184, 9); // ceiling "+": the sector changes under the dialogs
            close();          // the sector dialog
        },
        [&] {
            sidedef_back = page_copy() == with_sidedef;
            close(); // the sidedef dialog
        },
        [&] {
            linedef_back = page_copy() == with_linedef;
            close(); // the linedef dialog
        },
    });
    edit();
    EXPECT_TRUE(sidedef_back);
    EXPECT_TRUE(linedef_back);
    EXPECT_TRUE(page_copy() == map_only);
    EXPECT_EQ(map.sectors[0].ceilh, 129);
    EXPECT_EQ(wadchanged, 1);
}

} // namespace
