// Saving from the editor: W with its notice, Esc's "Save Changes?" and its
// three answers, and a save that fails.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/scancodes.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "support/editlevel.h"
#include "support/fixture.h"
#include "support/openlevel.h"
#include "wad/wad.h"

namespace {

using namespace ed;

// Every save writes its header first: counting headers counts saves, and the
// page at that moment shows the notice.
int saves;
std::vector<unsigned char> during;

// Its signature matches fwrite so it can stand in for pwadwrite; it counts a 12-byte write
// starting with "PWAD" as one save's header, copies the page at that moment, and passes every
// write on to fwrite unchanged.
size_t watchwrite(const void *data, size_t size, size_t count, FILE *f)
{
    if (size * count == 12 && std::memcmp(data, "PWAD", 4) == 0) {
        saves++;
        during = page_copy();
    }
    return fwrite(data, size, count, f);
}

// The notice's box and text as they must look, drawn on a cleared page.
std::vector<unsigned char> notice(int x, int y, const char *text)
{
    // The expected notice is drawn on a fresh, erased 640 by 400 page, so only its own pixels are
    // compared.
    fg_setmode(20);
    fg_resize(640, 400);
    fg_erase();
    // The box covers x+84..x+235 and y+92..y+107, which is 152 by 16, the area that same_area
    // checks later.
    box3d(x + 84, y + 92, x + 235, y + 107);
    fg_setcolor(0);
    fg_move(x + 92, y + 103);
    // Both notices, "Writing PWAD File" and "PWAD Write Failed", are exactly 17 characters long.
    fg_print(text, 17);
    return page_copy();
}

bool same_area(const std::vector<unsigned char> &a, const std::vector<unsigned char> &b, int x,
               int y, int w, int h)
{
    // Compares w bytes from column x in each row from y to y + h - 1 of 640-wide pages, and fails
    // at the first row that differs.
    for (int r = y; r < y + h; r++)
        if (std::memcmp(&a[r * 640 + x], &b[r * 640 + x], w) != 0)
            return false;
    return true;
}

// The "Save Changes?" panel with its three buttons, relative to the window.
void expect_dialog(int x, int y)
{
    // The panel runs from (x+80, y+85) to (x+243, y+114); the pixel at x+244 must stay 0, just
    // outside it.
    EXPECT_EQ(hl_pixel(x + 80, y + 85), 82);
    EXPECT_EQ(hl_pixel(x + 81, y + 86), 90);
    EXPECT_EQ(hl_pixel(x + 243, y + 114), 98);
    EXPECT_EQ(hl_pixel(x + 244, y + 114), 0);
    // Each of the three buttons spans b..b+50 across and rows 99..109, with 82 at its top left, 98
    // at its bottom right and 89 inside.
    for (int b : {84, 136, 188}) {
        EXPECT_EQ(hl_pixel(x + b, y + 99), 82) << b;
        EXPECT_EQ(hl_pixel(x + b + 50, y + 109), 98) << b;
        EXPECT_EQ(hl_pixel(x + b + 1, y + 100), 89) << b;
    }
    // Counting black pixels across 13 character cells, 8 columns wide, in the title rows shows
    // that "Save Changes?" was printed, without fixing the glyphs.
    int ink = 0;
    for (int r = y + 88; r <= y + 95; r++)
        for (int c = x + 108; c < x + 108 + 13 * 8; c++)
            ink += hl_pixel(c, r) == 0;
    EXPECT_GT(ink, 40);
}

// Each click point is 25 right and 5 down from a button's top-left corner, for example YES is 109,
// which lands inside its 51 by 11 face.
constexpr int YES = 84 + 25, NO = 136 + 25, CANCEL = 188 + 25, BUTTONY = 99 + 5;

class Save : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(set_up_edit_level(&original));
        saves = 0;
        // Every save in these tests goes through watchwrite; TearDown puts fwrite back so later
        // tests write normally.
        pwadwrite = watchwrite;
    }
    void TearDown() override
    {
        pwadwrite = fwrite;
        hl_on_idle(nullptr);
    }
    void session(std::vector<std::function<void()>> stages)
    {
        stages.insert(stages.begin(), [this] {
            first = page_copy();
            // The inserted first stage drags T2, so the level is changed before any other stage
            // runs.
            hl_drag(T2X, T2Y, 30, 180, 2); // a change to save
        });
        run_stages(stages);
        runkaz("game.wad", "E1M1");
    }
    // T2's position in the file on disk.
    std::pair<int, int> saved_t2()
    {
        std::vector<int> t = saved_thing(read_file("KAZ_E1M1.WAD"), T2);
        // An unreadable record gives (-1,-1), so comparisons fail with visible values instead of
        // indexing an empty vector.
        return t.empty() ? std::make_pair(-1, -1) : std::make_pair(t[0], t[1]);
    }

    ScratchDir dir;
    std::vector<unsigned char> original, first;
};

TEST_F(Save, WWritesOncePerPressShowingItsNotice)
{
    long ticks = 0;
    session({
        [&] {
            EXPECT_EQ(wadchanged, 1);
            ticks = hl_ticks();
            hl_hold(KEY_W);
            hl_queue(step(-1, -1, -1, 5));
            hl_release(KEY_W);
        },
        [&] {
            EXPECT_EQ(saves, 1);
            EXPECT_EQ(wadchanged, 0);
            EXPECT_EQ(hl_ticks() - ticks, 15);
            // Window row 180 becomes map y 399 - 180 = 219, because map y grows upward while rows
            // grow downward.
            EXPECT_EQ(saved_t2(), std::make_pair(30, 399 - 180));
            EXPECT_EQ(hl_pixel(30, 180), 200);
            EXPECT_EQ(hl_pixel(T2X, T2Y), 0);
            first = page_copy();
            // The level is unchanged now, yet W must still write.
            hl_press_key(KEY_W);
        },
        [&] {
            EXPECT_EQ(saves, 2); // saved again, unchanged or not
            EXPECT_EQ(page_copy(), first);
            hl_press_key(KEY_ESC); // nothing changed since: leaves at once
        },
    });
    EXPECT_EQ(fg_getmode(), 3);
    EXPECT_TRUE(same_area(during, notice(0, 0, "Writing PWAD File"), 84, 92, 152, 16));
}

struct Answer {
    const char *what;
    std::vector<std::pair<int, int>> clicks; // after Esc
    int saved;
};

TEST_F(Save, EscOnAChangedLevelAsks)
{
    const Answer answers[] = {
        {"Yes writes and leaves", {{YES, BUTTONY}}, 1},
        {"No leaves without writing", {{NO, BUTTONY}}, 0},
    };
    for (const Answer &a : answers) {
        SCOPED_TRACE(a.what);
        // The edit level is rewritten and the counters are reset for each answer, so each answer
        // starts from the original file.
        ASSERT_TRUE(write_edit_level(edit_level()));
        saves = 0;
        hl_reset();
        session({
            [] { hl_press_key(KEY_ESC); },
            [&] {
                expect_dialog(0, 0);
                hl_click(a.clicks[0].first, a.clicks[0].second);
            },
        });
        EXPECT_EQ(fg_getmode(), 3);
        EXPECT_EQ(saves, a.saved);
        if (a.saved) {
            EXPECT_EQ(saved_t2(), std::make_pair(30, 399 - 180));
        } else {
            EXPECT_EQ(read_file("KAZ_E1M1.WAD"), original);
        }
    }
}

// Cancel, and a press on "  Yes " let go elsewhere, keep the dialog or the
// editor; the screen comes back as it was.
TEST_F(Save, CancelAndAnAbandonedPressStay)
{
    std::vector<unsigned char> changed;
    session({
        [&] {
            changed = page_copy();
            hl_press_key(KEY_ESC);
        },
        [] {
            // The press on Yes moves off the button before its release, so nothing is chosen.
            hl_queue(step(YES, BUTTONY, 1));
            hl_queue(step(YES + 60, BUTTONY + 30, 1));
            hl_buttons(0);
        },
        [] {
            expect_dialog(0, 0); // nothing was chosen
            hl_click(CANCEL, BUTTONY);
        },
        [&] {
            // Cancel brings back the screen exactly as it was before Esc, and the level stays
            // changed.
            EXPECT_EQ(page_copy(), changed);
            EXPECT_EQ(wadchanged, 1);
            hl_press_key(KEY_ESC);
        },
        [] {
            expect_dialog(0, 0); // asked again
            hl_click(NO, BUTTONY);
        },
    });
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(read_file("KAZ_E1M1.WAD"), original);
}

TEST_F(Save, DialogFollowsTheWindow)
{
    std::vector<std::function<void()>> stages;
    // Sixteen moves to the right edge pan the window to 320, then ten to the bottom edge pan it to
    // 200.
    for (int t = 0; t < 320; t += 20)
        stages.push_back([t] { hl_move(t + 319, 100); });
    for (int t = 0; t < 200; t += 20)
        stages.push_back([t] { hl_move(639, t + 199); });
    stages.push_back([] {
        EXPECT_EQ(topx, 320);
        EXPECT_EQ(topy, 200);
        hl_press_key(KEY_ESC);
    });
    stages.push_back([] {
        expect_dialog(320, 200);
        // With the window at (320,200), the panel's corners fall at page pixels (400,285) and
        // (563,314).
        EXPECT_EQ(hl_pixel(400, 285), 82);
        EXPECT_EQ(hl_pixel(563, 314), 98);
        hl_click(320 + NO, 200 + BUTTONY);
    });
    session(stages);
    EXPECT_EQ(fg_getmode(), 3);
}

// A read-only PWAD: it cannot be replaced.
TEST_F(Save, AFailedSaveIsShownAndKeepsTheUserInTheEditor)
{
    // A read-only PWAD makes the save fail.
    ASSERT_EQ(chmod("KAZ_E1M1.WAD", 0444), 0);
    std::vector<unsigned char> failed, changed;
    int bells = 0;
    session({
        [&] {
            changed = page_copy();
            bells = hl_bells();
            hl_hold(KEY_W);
            hl_queue(step(-1, -1, -1, 3));
            hl_release(KEY_W);
        },
        [&] {
            failed = page_copy(); // waits for a press
            EXPECT_EQ(hl_bells(), bells + 1);
            EXPECT_EQ(wadchanged, 1);
            hl_click(160, 150);
        },
        [&] {
            // The click that dismissed the failure notice must not reach the map.
            EXPECT_EQ(page_copy(), changed); // the click reached nothing else
            EXPECT_EQ(wadchanged, 1);
            hl_press_key(KEY_ESC);
        },
        [] { hl_click(YES, BUTTONY); },
        [&] {
            EXPECT_TRUE(same_area(page_copy(), failed, 84, 92, 152, 16));
            hl_queue(step(-1, -1, -1));
            hl_press_key(57); // a key dismisses it too
        },
        [&] {
            EXPECT_EQ(page_copy(), changed); // still editing
            EXPECT_EQ(wadchanged, 1);
            // Making the file writable again lets the final Yes save succeed.
            chmod("KAZ_E1M1.WAD", 0644);
            hl_press_key(KEY_ESC);
        },
        [] { hl_click(YES, BUTTONY); },
    });
    EXPECT_EQ(fg_getmode(), 3);
    EXPECT_EQ(saved_t2(), std::make_pair(30, 399 - 180));
    // The page captured at the failure must match the "PWAD Write Failed" notice in the notice
    // area.
    EXPECT_TRUE(same_area(failed, notice(0, 0, "PWAD Write Failed"), 84, 92, 152, 16));
}

} // namespace
