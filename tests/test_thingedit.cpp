// The thing dialog driven like a user: what it shows, the angle steps, the
// flags it writes back, the type picked by name, and when the level counts
// as changed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/recordeditors.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/objects.h"
#include "support/fixture.h"
#include "support/screen.h"
#include "wad/wad.h"

namespace {

using Page = std::vector<unsigned char>;

// The mark of the thing, somewhere below the dialog.
constexpr int MX = 150, MY = 150;

// Whether the dialog shows `text` with its lower-left corner at (x, y) of
// the window; a value also has nothing after it in its field.
bool shows(int x, int y, const std::string &text, bool value = true);

class ThingDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(loadobjects(), 1);
        dialog_screen();
        wadchanged = 0;
        map.numthings = 2;
        map.things = things;
    }
    void TearDown() override
    {
        map.numthings = 0;
        map.things = nullptr;
    }
    // Opens the dialog on thing 1 and checks that, apart from the mark, the
    // screen comes back.
    void run(thing_struct t)
    {
        things[1] = t;
        fg_mouselim(topx, topx + 319, topy, topy + 199);
        before = page_copy();
        objinfo(1, topx + MX, topy + MY);
        Page after = page_copy();
        after[(topy + MY) * 640 + topx + MX] = before[(topy + MY) * 640 + topx + MX];
        EXPECT_TRUE(after == before);
    }
    void click(int x, int y) { hl_click(topx + x, topy + y); }
    void close() { hl_rightclick(topx + 160, topy + 100); }
    // Thing 1 as t, of type 999, which the table lacks: the dialog shows the
    // number, and closing it after the stages queued before keeps the type
    // and leaves the level unchanged.
    void unknowntypekept(thing_struct t)
    {
        stages.push_back([this] {
            EXPECT_TRUE(shows(67, 11, "WAD:  999"));
            close();
        });
        run(t);
        EXPECT_EQ(things[1].type, 999);
        EXPECT_EQ(wadchanged, 0);
    }

    ScratchDir scratch;
    thing_struct things[2] = {{0, 0, 0, 1, 7}, {}};
    Page before;
};

// A text as the dialog prints it (colour 0 on 90), drawn by the kit in a
// corner away from the visible window and put back afterwards.
std::vector<unsigned char> rendered(const std::string &text)
{
    int w = 8 * (int)text.size(), rx = topx >= 320 ? 0 : 400, ry = topy >= 200 ? 7 : 399;
    std::vector<unsigned char> keep(w * 8), out;
    fg_move(rx, ry);
    fg_getimage(keep.data(), w, 8);
    fg_setcolor(90);
    fg_rect(rx, rx + w - 1, ry - 7, ry);
    fg_setcolor(0);
    fg_move(rx, ry);
    fg_print(text.c_str(), (int)text.size());
    for (int y = ry - 7; y <= ry; y++)
        out.insert(out.end(), hl_page() + y * 640 + rx, hl_page() + y * 640 + rx + w);
    fg_move(rx, ry);
    fg_putimage(keep.data(), w, 8);
    return out;
}

bool shows(int x, int y, const std::string &text, bool value)
{
    auto want = rendered(text);
    int w = 8 * (int)text.size();
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < w; i++)
            if (hl_pixel(topx + x + i, topy + y - 7 + j) != want[j * w + i])
                return false;
    for (int j = 0; j < 8 && value; j++)
        for (int i = x + w; i < 270; i++)
            if (hl_pixel(topx + i, topy + y - 7 + j) != 90)
                return false;
    return true;
}

// A toggle shows on when its top edge is dark.
bool toggleon(int x, int y)
{
    return hl_pixel(topx + x + 1, topy + y) == 98;
}

struct AngleCase {
    int16_t angle;
    const char *steps;
    int16_t after;
    const char *text;
};

const AngleCase ANGLES[] = {
    {315, "+", 0, "000"},   {0, "-", 315, "315"},       {90, "+++", 225, "225"},
    {10, "-", 315, "315"},  {10, "++++++", 280, "280"}, {10, "+++++++", 0, "000"},
    {400, "-", 355, "355"}, {90, "", 90, "090"},        {0, "", 0, "000"},
};

TEST_F(ThingDialog, AngleSteps)
{
    for (const AngleCase &c : ANGLES) {
        SCOPED_TRACE(std::to_string(c.angle) + " " + c.steps);
        wadchanged = 0;
        topx = c.angle == 10 ? 320 : 0;
        topy = c.angle == 10 ? 200 : 0;
        if (*c.steps)
            stages.push_back([&] {
                for (const char *s = c.steps; *s; s++)
                    click(*s == '+' ? 279 : 305, 19);
            });
        stages.push_back([&] {
            EXPECT_TRUE(shows(67, 21, c.text));
            close();
        });
        run({0, 0, c.angle, 3004, 7});
        EXPECT_EQ(things[1].angle, c.after);
        EXPECT_EQ(wadchanged, c.after != c.angle);
    }
}

TEST_F(ThingDialog, ShowsTheTypeByNameOrNumber)
{
    int imp = object_idx(3001);
    ASSERT_GE(imp, 0);
    stages.push_back([&] {
        EXPECT_TRUE(shows(5, 11, "Object:", false));
        EXPECT_TRUE(shows(5, 21, " Angle:", false));
        EXPECT_TRUE(shows(67, 11, object_list[imp].name));
        close();
    });
    run({5, 6, 0, 3001, 7});
    EXPECT_EQ(wadchanged, 0);

    unknowntypekept({5, 6, 0, 999, 7});
    EXPECT_EQ(hl_pixel(MX, MY), before[MY * 640 + MX]) << "no type picked, no mark drawn";
}

struct FlagCase {
    int16_t flags;
    const char *clicks; // toggles clicked: 1 Skill 1/2, 3 Skill 3, 4 Skill 4, N, D
    int16_t after;
};

const FlagCase FLAGCASES[] = {
    {9, "", 9},
    {0x1E9, "", 0x109}, // 32, 64 and 128 are lost, 256 kept
    {(int16_t)0x8109, "", (int16_t)0x8109},
    {9, "13ND", 0x12},
    {31, "134ND", 0},
};

TEST_F(ThingDialog, Flags)
{
    const struct {
        char key;
        int x, y, bit;
    } toggles[] = {
        {'1', 5, 23, 1}, {'3', 5, 35, 2}, {'4', 89, 23, 4}, {'N', 89, 35, 16}, {'D', 173, 23, 8}};
    for (const FlagCase &c : FLAGCASES) {
        SCOPED_TRACE(std::to_string(c.flags) + " " + c.clicks);
        wadchanged = 0;
        stages.push_back([&] {
            for (auto &t : toggles)
                EXPECT_EQ(toggleon(t.x, t.y), (c.flags & t.bit) != 0) << t.key;
            for (const char *k = c.clicks; *k; k++)
                for (auto &t : toggles)
                    if (t.key == *k)
                        click(t.x + 40, t.y + 5);
            close();
        });
        run({1, 2, 90, 3004, c.flags});
        EXPECT_EQ(things[1].flags, c.after);
        EXPECT_EQ(things[1].type, 3004);
        EXPECT_EQ(wadchanged, c.after != c.flags);
    }
}

// The first entry after `from` whose name begins with the letter, wrapping.
int nextwith(int from, char letter)
{
    for (int k = 1; k < NUMOBJECTS; k++) {
        int i = (from + k) % NUMOBJECTS;
        if (toupper((unsigned char)object_list[i].name[0]) == letter)
            return i;
    }
    return from;
}

// " ? " opens the list below the panel on the pending type; a letter and OK
// pick a type, which shows by name and is written, with the mark repainted.
TEST_F(ThingDialog, PickedTypeIsWrittenAndRepainted)
{
    int start = object_idx(3004), pick = nextwith(start, 'I');
    ASSERT_NE(pick, start);
    stages.push_back([&] { click(279, 7); });
    stages.push_back([&] {
        EXPECT_EQ(hl_pixel(0, 49), 82) << "the list's frame below the panel";
        hl_type("i");
        hl_buttons(0);
    });
    stages.push_back([&] { click(200 + 23 + 30, 49 + 10); });
    stages.push_back([&] {
        EXPECT_TRUE(shows(67, 11, object_list[pick].name));
        close();
    });
    run({1, 2, 90, 3004, 7});
    EXPECT_EQ(things[1].type, object_list[pick].type);
    EXPECT_EQ(hl_pixel(MX, MY), objcolor(object_list[pick].type));
    EXPECT_EQ(wadchanged, 1);
}

// Cancel in the list keeps the type picked before; on a type the table
// lacks, Cancel leaves the number alone.
TEST_F(ThingDialog, CancelKeepsThePendingType)
{
    int pick = nextwith(object_idx(3004), 'I');
    stages.push_back([&] { click(279, 7); });
    stages.push_back([&] {
        hl_type("i");
        hl_buttons(0);
        click(200 + 23 + 30, 49 + 10);
    });
    stages.push_back([&] { click(279, 7); });
    stages.push_back([&] {
        hl_type("d");
        hl_buttons(0);
        click(200 + 23 + 30, 49 + 42);
    });
    stages.push_back([&] {
        EXPECT_TRUE(shows(67, 11, object_list[pick].name));
        close();
    });
    run({1, 2, 90, 3004, 7});
    EXPECT_EQ(things[1].type, object_list[pick].type);

    wadchanged = 0;
    stages.push_back([&] { click(279, 7); });
    stages.push_back([&] { click(200 + 23 + 30, 49 + 42); });
    unknowntypekept({1, 2, 90, 999, 7});
}

// On a type the table lacks the list opens at its top; OK before the user
// acts on the list keeps the number, and a pick takes the entry picked.
TEST_F(ThingDialog, OkOnATypeTheTableLacksKeepsIt)
{
    struct {
        const char *what;
        int x, y; // clicked in the list before OK; -1 for nothing
        int16_t after;
    } cases[] = {
        {"OK at once", -1, -1, 999},
        {"a click on the first row", 20, 49 + 5 + 3, object_list[0].type},
        {"line down", 215, 49 + 61, object_list[1].type},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        wadchanged = 0;
        stages.push_back([&] { click(279, 7); });
        stages.push_back([&] {
            if (c.x != -1)
                click(c.x, c.y);
            click(200 + 23 + 30, 49 + 10);
        });
        stages.push_back([&] {
            if (c.after == 999) {
                EXPECT_TRUE(shows(67, 11, "WAD:  999"));
            }
            close();
        });
        run({1, 2, 90, 999, 7});
        EXPECT_EQ(things[1].type, c.after);
        EXPECT_EQ(wadchanged, c.after != 999);
    }
}

} // namespace
