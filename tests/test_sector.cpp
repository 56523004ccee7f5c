// The sector dialog driven by scripted mouse and keys on a small level whose
// flat catalog holds FLOOR4_8 and CEIL3_5: the steps and their clamps, and
// choosing flats from the flat list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/editor.h"
#include "editor/recordeditors.h"
#include "editor/scancodes.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/catalog.h"
#include "support/tinylevel.h"
#include "wad/wad.h"

namespace {

// Click points, relative to the window's corner: the dialog's buttons...
constexpr int CEILUP[2] = {184, 9}, CEILDOWN[2] = {204, 9};
constexpr int FLOORUP[2] = {184, 21}, FLOORDOWN[2] = {204, 21};
constexpr int LIGHTUP[2] = {104, 33}, LIGHTDOWN[2] = {124, 33};
constexpr int SPECUP[2] = {104, 45}, SPECDOWN[2] = {124, 45};
constexpr int TRIGUP[2] = {104, 57}, TRIGDOWN[2] = {124, 57};
constexpr int CEILFLAT[2] = {104, 9}, FLOORFLAT[2] = {104, 21};
// ...and the flat list's, which opens at (0, 68).
constexpr int TOFIRST[2] = {79, 78}, OK[2] = {120, 78}, CANCEL[2] = {120, 110};
constexpr int SECONDROW[2] = {20, 68 + 5 + 8 + 3};

class SectorEditor : public TinyLevel {
protected:
    sector_struct &sector() { return map.sectors[0]; }
    void close() { hl_rightclick(topx + 250, topy + 150); }
    std::string bytes()
    {
        return std::string(reinterpret_cast<char *>(&sector()), sizeof sector());
    }
};

TEST_F(SectorEditor, StepsClampOnlyOnTheirOwnSide)
{
    enum field { CEIL, FLOOR, LIGHT, SPECIAL, TRIGGER };
    struct {
        const char *what;
        field f;
        int16_t start;
        bool ctrl;
        const int *button;
        int16_t expect;
    } cases[] = {
        {"ceiling 512, plus", CEIL, 512, false, CEILUP, 512},
        {"ceiling 600, plus", CEIL, 600, false, CEILUP, 512},
        {"ceiling 600, minus", CEIL, 600, false, CEILDOWN, 599},
        {"ceiling -260, Ctrl, minus", CEIL, -260, true, CEILDOWN, -264},
        {"ceiling -300, plus", CEIL, -300, false, CEILUP, -299},
        {"floor 260, Ctrl, plus", FLOOR, 260, true, FLOORUP, 264},
        {"floor -264, minus", FLOOR, -264, false, FLOORDOWN, -264},
        {"floor 300, minus", FLOOR, 300, false, FLOORDOWN, 299},
        {"light 250, Ctrl, plus", LIGHT, 250, true, LIGHTUP, 255},
        {"light 255, plus", LIGHT, 255, false, LIGHTUP, 255},
        {"light 300, plus", LIGHT, 300, false, LIGHTUP, 300},
        {"light 0, minus", LIGHT, 0, false, LIGHTDOWN, 0},
        {"light 5, Ctrl, minus", LIGHT, 5, true, LIGHTDOWN, 0},
        {"special 250, Ctrl, plus", SPECIAL, 250, true, SPECUP, 255},
        {"special 255, plus", SPECIAL, 255, false, SPECUP, 255},
        {"special 9, Ctrl, minus", SPECIAL, 9, true, SPECDOWN, 0},
        {"special 0, minus", SPECIAL, 0, false, SPECDOWN, 0},
        {"trigger 4, Ctrl, plus", TRIGGER, 4, true, TRIGUP, 5},
        {"trigger 4, Ctrl, minus", TRIGGER, 4, true, TRIGDOWN, 3},
        {"trigger 0, minus", TRIGGER, 0, false, TRIGDOWN, 0},
        {"trigger 32767, plus", TRIGGER, 32767, false, TRIGUP, 32767},
    };
    auto fieldof = [](sector_struct &s, field f) -> int16_t & {
        int16_t *fields[] = {&s.ceilh, &s.floorh, &s.light, &s.special, &s.trigger};
        return *fields[f];
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sector().ceilh = 128;
        sector().floorh = 0;
        sector().light = 160;
        sector().special = 0;
        sector().trigger = 0;
        fieldof(sector(), c.f) = c.start;
        sector_struct want = sector();
        fieldof(want, c.f) = c.expect;
        wadchanged = 0;
        if (c.ctrl)
            hl_hold(KEY_CTRL);
        click(c.button);
        if (c.ctrl)
            hl_release(KEY_CTRL);
        close();
        sectordata(0);
        EXPECT_EQ(fieldof(sector(), c.f), c.expect);
        EXPECT_EQ(memcmp(&sector(), &want, sizeof want), 0);
        EXPECT_EQ(wadchanged, c.expect != c.start);
    }
}

TEST_F(SectorEditor, OpeningAndClosingChangesNothing)
{
    std::string before = bytes();
    std::vector<unsigned char> under = page_copy();
    hl_click(CEILUP[0], CEILUP[1]);
    hl_click(CEILDOWN[0], CEILDOWN[1]);
    close();
    sectordata(0);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(wadchanged, 0);
    EXPECT_TRUE(page_copy() == under);
    EXPECT_EQ(hl_pending(), 0);
}

// Which character cells of a value, from its left edge, hold ink.
std::string inked(int x, int baseline, int cells)
{
    std::string out;
    for (int cell = 0; cell < cells; cell++) {
        bool ink = false;
        for (int y = baseline - 7; y <= baseline; y++)
            for (int x1 = x + 8 * cell; x1 < x + 8 * cell + 8; x1++)
                ink = ink || hl_pixel(x1, y) == 0;
        out += ink ? '#' : '.';
    }
    return out;
}

TEST_F(SectorEditor, HeightsShowInFourCellsAndTheNumbersInThree)
{
    sector().ceilh = 128;
    sector().floorh = -8;
    sector().light = 160;
    sector().special = 9;
    sector().trigger = 12;
    std::string shown;
    run_stages({[&] {
        shown = inked(144, 13, 4) + " " + inked(144, 25, 4) + " " + inked(69, 37, 3) + " " +
                inked(69, 49, 3) + " " + inked(69, 61, 3);
        close();
    }});
    sectordata(0);
    EXPECT_EQ(shown, ".### ..## ### ..# .##");
}

TEST_F(SectorEditor, AWideValueStaysInsideItsField)
{
    // Right of each field, the buttons look the same whether the values fit
    // or not.
    std::vector<unsigned char> narrow[2], wide[2];
    for (int pass = 0; pass < 2; pass++) {
        sector().ceilh = pass ? -32768 : 1;
        sector().floorh = pass ? 32767 : 1;
        sector().light = pass ? 12345 : 1;
        sector().special = pass ? -1000 : 1;
        sector().trigger = pass ? 32767 : 1;
        std::vector<unsigned char> *out = pass ? wide : narrow;
        run_stages({[&] {
            out[0] = region(176, 4, 215, 27);
            out[1] = region(94, 28, 135, 63);
            close();
        }});
        sectordata(0);
    }
    EXPECT_TRUE(narrow[0] == wide[0]);
    EXPECT_TRUE(narrow[1] == wide[1]);
}

TEST_F(SectorEditor, APickedFlatIsWrittenNulFilledAndShownOnItsButton)
{
    // The floor list opens on FLOOR4_8, the first entry; the second row is
    // CEIL3_5, seven characters, which then shows as the ceiling's does.
    std::vector<unsigned char> ceilbutton, floorbutton;
    run_stages({
        [&] {
            click(FLOORFLAT);
            click(SECONDROW);
            click(OK);
        },
        [&] {
            ceilbutton = region(69, 4, 139, 14);
            floorbutton = region(69, 16, 139, 26);
            close();
        },
    });
    sectordata(0);
    EXPECT_EQ(std::string(sector().floort, 8), std::string("CEIL3_5\0", 8));
    EXPECT_TRUE(ceilbutton == floorbutton);
    EXPECT_EQ(wadchanged, 1);

    // The ceiling list opens on CEIL3_5; its first entry is FLOOR4_8.
    wadchanged = 0;
    click(CEILFLAT);
    click(TOFIRST);
    click(OK);
    close();
    sectordata(0);
    EXPECT_EQ(std::string(sector().ceilt, 8), "FLOOR4_8");
    EXPECT_EQ(wadchanged, 1);
}

TEST_F(SectorEditor, CancelOrOkOnTheCurrentFlatChangesNothing)
{
    std::string before = bytes();
    std::vector<unsigned char> opened, after;
    run_stages({
        [&] {
            opened = region(69, 4, 139, 26);
            click(CEILFLAT);
            click(CANCEL);
            click(FLOORFLAT);
            click(OK);
            hl_move(250, 150);
        },
        [&] {
            after = region(69, 4, 139, 26);
            close();
        },
    });
    sectordata(0);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(wadchanged, 0);
    EXPECT_TRUE(after == opened);
}

// The list opens at its top on a flat it lacks; Cancel, or OK before the
// user acts on the list, keeps the flat, and a pick takes the entry picked.
TEST_F(SectorEditor, AFlatTheCatalogLacksIsKeptUntilOneIsPicked)
{
    constexpr int FIRSTROW[2] = {20, 68 + 5 + 3}, LINEDOWN[2] = {79, 68 + 61};
    const std::string MYFLAT("MYFLAT\0\0", 8);
    struct {
        const char *what;
        const int *button; // clicked in the list before OK or Cancel, or null
        const char *typed;
        const int *close;
        std::string after;
    } cases[] = {
        {"Cancel", nullptr, "", CANCEL, MYFLAT},
        {"OK at once", nullptr, "", OK, MYFLAT},
        {"a click on the first row", FIRSTROW, "", OK, "FLOOR4_8"},
        {"line down", LINEDOWN, "", OK, std::string("CEIL3_5\0", 8)},
        {"a letter", nullptr, "c", OK, std::string("CEIL3_5\0", 8)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        memcpy(sector().ceilt, MYFLAT.data(), 8);
        wadchanged = 0;
        click(CEILFLAT);
        if (c.button)
            click(c.button);
        if (*c.typed) {
            hl_type(c.typed);
            hl_buttons(0);
        }
        click(c.close);
        close();
        sectordata(0);
        EXPECT_EQ(std::string(sector().ceilt, 8), c.after);
        EXPECT_EQ(wadchanged, c.after != MYFLAT);
    }
}

// Without a flat list (no flat markers, or no memory for it) a flat button
// does nothing: after its click it stays drawn up and is not drawn again
// while the pointer rests on it.
TEST_F(SectorEditor, FlatButtonsWithoutAFlatListStayAsTheyAre)
{
    int32_t flats = numfloors;
    numfloors = 0;
    std::string before = bytes();
    const int *buttons[2] = {CEILFLAT, FLOORFLAT};
    for (const int *b : buttons) {
        SCOPED_TRACE(b == CEILFLAT ? "ceiling" : "floor");
        int mark = 0, raised = 0;
        run_stages({
            [&] {
                click(b);
                hl_move(b[0], b[1], 3);
            },
            [&] {
                // A dot on the face, away from the pointer, shows any redraw.
                fg_setcolor(5);
                fg_point(b[0] - 30, b[1] + 3);
                hl_move(b[0], b[1], 5);
            },
            [&] {
                mark = hl_pixel(b[0] - 30, b[1] + 3);
                raised = hl_pixel(b[0] - 34, b[1] - 5);
                close();
            },
        });
        sectordata(0);
        EXPECT_EQ(mark, 5) << "the button was drawn again";
        EXPECT_EQ(raised, 82) << "the button's light top-left corner";
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(wadchanged, 0);
    numfloors = flats;
}

} // namespace
