// The picker list driven like a user: scripted clicks and keys, then OK or
// Cancel, checking what it returns, where the cursor and the rows were, and
// that the screen under it comes back untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/picklist.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "support/screen.h"

namespace {

// Panel place and text width of the list under test (a wall-sized list).
constexpr int PX = 20, PY = 40, W = 64;
constexpr int BX = PX + W + 10; // column of scroll buttons
constexpr int CX = PX + W + 23; // column of OK / Preview / Cancel

// Each entry holds at least the eight bytes a row of this list shows.
const char WORDS[25][9] = {"ALPHA",   "BRAVO",    "SIERRA",  "CHARLIE", "SUGAR",  "DELTA", "ECHO",
                           "FOXTROT", "GOLF",     "HOTEL",   "INDIA",   "JULIET", "KILO",  "LIMA",
                           "MIKE",    "NOVEMBER", "OSCAR",   "PAPA",    "QUEBEC", "ROMEO", "TANGO",
                           "UNIFORM", "VICTOR",   "WHISKEY", "xray"};

std::vector<unsigned char> block(const unsigned char *pg, int x, int y, int w, int h)
{
    std::vector<unsigned char> out;
    for (int j = 0; j < h; j++)
        out.insert(out.end(), pg + (y + j) * 640 + x, pg + (y + j) * 640 + x + w);
    return out;
}

// How a row of the list looks with `text` in colour fg on bg, drawn by the
// kit in a corner outside the visible window and put back afterwards.
std::vector<unsigned char> rendered(const std::string &text, int fg, int bg)
{
    std::vector<unsigned char> keep(W * 8);
    fg_move(400, 399);
    fg_getimage(keep.data(), W, 8);
    fg_setcolor(bg);
    fg_rect(400, 400 + W - 1, 392, 399);
    fg_setcolor(fg);
    fg_move(400, 399);
    fg_print(text.data(), (int)text.size());
    auto out = block(hl_page(), 400, 392, W, 8);
    fg_move(400, 399);
    fg_putimage(keep.data(), W, 8);
    return out;
}

int rowy(int r)
{
    return PY + 6 + 8 * r;
}

// The row under the black bar, read from the bar's right end, past the text.
int barrow(const unsigned char *pg)
{
    int found = -1;
    for (int r = 0; r < 10; r++)
        if (pg[(PY + 9 + 8 * r) * 640 + PX + W + 5] == 0)
            found = found == -1 ? r : -2;
    return found;
}

void button(int x, int y)
{
    hl_click(x + 5, y + 5);
}

// One user action of a session, as written in the table.
void act(const std::string &a)
{
    if (a == "T")
        button(BX, PY + 5);
    else if (a == "pgup")
        button(BX, PY + 16);
    else if (a == "up")
        button(BX, PY + 27);
    else if (a == "down")
        button(BX, PY + 56);
    else if (a == "pgdn")
        button(BX, PY + 67);
    else if (a == "B")
        button(BX, PY + 78);
    else if (a.rfind("key:", 0) == 0) {
        hl_type(a.substr(4).c_str());
        hl_buttons(0);
    } else if (a.rfind("row:", 0) == 0)
        hl_click(PX + 20, rowy(std::stoi(a.substr(4))) + 3);
    else if (a.rfind("both:", 0) == 0) {
        hl_step both;
        both.x = PX + 20;
        both.y = rowy(std::stoi(a.substr(5))) + 3;
        both.buttons = 3;
        hl_queue(both);
        hl_buttons(0);
    } else
        ADD_FAILURE() << "unknown action " << a;
}

struct Session {
    const char *what;
    int count, start;
    std::vector<std::string> actions;
    bool cancel;
    int result, row; // row: where the bar is before closing
};

const Session SESSIONS[] = {
    {"OK at once returns start", 25, 7, {}, false, 7, 0},
    {"Cancel returns -1", 25, 7, {"down"}, true, -1, 1},
    {"Enter, Esc and digits do nothing",
     25,
     7,
     {"key:\r", "key:\x1b", "key:5", "key:-"},
     false,
     7,
     0},
    // A start the list lacks: it opens at entry 0, and OK answers -1 until
    // the user acts on the list.
    {"start -1: OK at once answers -1", 25, -1, {}, false, -1, 0},
    {"a start past the end answers -1 too", 25, 25, {}, false, -1, 0},
    {"start -1: a click on the first row picks it", 25, -1, {"row:0"}, false, 0, 0},
    {"start -1: line down picks", 25, -1, {"down"}, false, 1, 1},
    {"start -1: line up on the first entry picks it", 25, -1, {"up"}, false, 0, 0},
    {"start -1: page down picks", 25, -1, {"pgdn"}, false, 10, 0},
    {"start -1: T picks", 25, -1, {"T"}, false, 0, 0},
    {"start -1: a letter that finds an entry picks", 25, -1, {"key:b"}, false, 1, 0},
    {"start -1: letters that find nothing do not",
     25,
     -1,
     {"key:a", "key:z", "key:5"},
     false,
     -1,
     0},
    {"line down moves the bar", 25, 0, {"down", "down", "down"}, false, 3, 3},
    {"line down on the last row scrolls",
     25,
     0,
     {"down", "down", "down", "down", "down", "down", "down", "down", "down", "down"},
     false,
     10,
     9},
    {"line up on entry 0 does nothing", 25, 0, {"up"}, false, 0, 0},
    {"line up on row 0 scrolls", 25, 5, {"up"}, false, 4, 0},
    {"line down on the last entry stays", 25, 0, {"B", "down"}, false, 24, 9},
    {"line down stops at a short list's end",
     5,
     0,
     {"down", "down", "down", "down", "down", "down"},
     false,
     4,
     4},
    {"page down", 25, 0, {"down", "pgdn"}, false, 10, 0},
    {"page down near the end leaves the last entry alone", 25, 20, {"pgdn"}, false, 24, 0},
    {"page up", 25, 12, {"pgup"}, false, 2, 0},
    {"page up near the start stops at 0", 25, 3, {"down", "pgup"}, false, 0, 0},
    {"T goes to the first entry", 25, 10, {"down", "T"}, false, 0, 0},
    {"B shows the last ten", 25, 0, {"B"}, false, 24, 9},
    {"B in a short list", 5, 2, {"B"}, false, 4, 4},
    {"a click puts the bar on a row", 25, 0, {"row:4"}, false, 4, 4},
    {"a click below the last entry goes to row 0", 5, 0, {"down", "row:7"}, false, 0, 0},
    {"a click with both buttons does nothing", 25, 0, {"row:4", "both:6"}, false, 4, 4},
    {"a letter jumps to the next match", 25, 0, {"key:s"}, false, 2, 0},
    {"upper case too, skipping the current entry", 25, 2, {"key:S"}, false, 4, 0},
    {"a letter wraps to the start", 25, 4, {"key:s"}, false, 2, 0},
    {"wrap past the end to entry 0", 25, 5, {"key:a"}, false, 0, 0},
    {"only the current entry matches: nothing moves",
     25,
     0,
     {"down", "key:b", "key:B"},
     false,
     1,
     1},
    {"no match: nothing moves", 25, 3, {"key:z"}, false, 3, 0},
    {"a lower-case name matches its letter", 25, 0, {"key:X"}, false, 24, 0},
};

class PickerSession : public ::testing::TestWithParam<Session> {};

TEST_P(PickerSession, Runs)
{
    const Session &s = GetParam();
    dialog_screen();
    std::vector<char *> names;
    for (int i = 0; i < s.count; i++)
        names.push_back(const_cast<char *>(WORDS[i]));
    auto before = page_copy();
    long ticks0 = hl_ticks();

    std::vector<unsigned char> shown;
    int kb = -1, bar = -1;
    for (auto &a : s.actions)
        act(a);
    stages.push_back([&] {
        shown = page_copy();
        kb = hl_kbhandler();
        bar = barrow(shown.data());
        button(CX, PY + (s.cancel ? 37 : 5));
    });
    int result = picklist(names.data(), s.count, PX, PY, W, ' ', s.start);

    EXPECT_EQ(result, s.result);
    EXPECT_EQ(bar, s.row);
    EXPECT_EQ(kb, 0) << "keystrokes go to the BIOS buffer while the list is open";
    EXPECT_EQ(hl_kbhandler(), 1);
    EXPECT_TRUE(page_copy() == before) << "the screen comes back as it was";
    int arrows = 0;
    for (auto &a : s.actions)
        arrows += a == "up" || a == "down" || a == "pgup" || a == "pgdn";
    EXPECT_EQ(hl_ticks() - ticks0, 3 * arrows);

    // The rows: entries top .. top + 9, blank past the last one.  A list
    // answering -1 after OK was opened on a start it lacks, at entry 0.
    if (s.cancel)
        return;
    int top = (s.result < 0 ? 0 : s.result) - s.row;
    for (int r = 0; r < 10; r++) {
        int e = top + r;
        const char *text = e < s.count ? WORDS[e] : "";
        auto want = r == s.row ? rendered(text, 90, 0) : rendered(text, 0, 90);
        // The bar is nine lines high: its top line is the last line of the
        // row above.
        if (r == s.row - 1)
            std::fill(want.end() - W, want.end(), 0);
        EXPECT_TRUE(block(shown.data(), PX + 5, rowy(r), W, 8) == want) << "row " << r;
    }
}

void PrintTo(const Session &s, std::ostream *os)
{
    *os << s.what;
}

INSTANTIATE_TEST_SUITE_P(Table, PickerSession, ::testing::ValuesIn(SESSIONS), [](const auto &info) {
    std::string name;
    for (const char *c = info.param.what; *c; c++)
        name += isalnum((unsigned char)*c) ? *c : '_';
    return name;
});

// The arrows repeat while held, one step per three ticks.
TEST(Picker, HeldArrowRepeats)
{
    dialog_screen();
    std::vector<char *> names;
    for (auto w : WORDS)
        names.push_back(const_cast<char *>(w));
    hl_move(BX + 5, PY + 61);
    hl_buttons(1, 4);
    hl_buttons(0);
    long ticks0 = hl_ticks();
    stages.push_back([] { button(CX, PY + 5); });
    EXPECT_EQ(picklist(names.data(), 25, PX, PY, W, ' ', 0), 4);
    EXPECT_EQ(hl_ticks() - ticks0, 12);
}

// A row shows all eight bytes of a name as the dialogs' name fields do: a
// NUL is a blank cell and what follows it still shows, highlighted or not.
TEST(Picker, ShowsEveryByteOfANameWithNulsAsBlanks)
{
    dialog_screen();
    char gappy[8] = {'A', 'B', 0, 'C', 'D', 0, 0, 'E'};
    char dash[8] = {'-'};
    char *names[3] = {dash, gappy, gappy};
    std::vector<unsigned char> shown;
    stages.push_back([&] {
        shown = page_copy();
        button(CX, PY + 5);
    });
    picklist(names, 3, PX, PY, W, ' ', 1);
    auto want = rendered(std::string(gappy, 8), 90, 0);
    EXPECT_TRUE(block(shown.data(), PX + 5, rowy(0), W, 8) == want) << "highlighted";
    want = rendered(std::string(gappy, 8), 0, 90);
    EXPECT_TRUE(block(shown.data(), PX + 5, rowy(1), W, 8) == want) << "plain";
}

// The panel: frame and list area where they belong, no Preview button
// without a preview.
TEST(Picker, PanelLayout)
{
    dialog_screen();
    std::vector<char *> names;
    for (auto w : WORDS)
        names.push_back(const_cast<char *>(w));
    auto before = page_copy();
    std::vector<unsigned char> shown;
    stages.push_back([&] {
        shown = page_copy();
        button(CX, PY + 5);
    });
    picklist(names.data(), 25, PX, PY, W, ' ', 0);
    auto px = [&](int x, int y) { return shown[y * 640 + x]; };
    EXPECT_EQ(px(PX, PY), 82);
    EXPECT_EQ(px(PX + W + 92, PY + 90), 98);
    EXPECT_EQ(px(PX + W + 93, PY + 90), before[(PY + 90) * 640 + PX + W + 93]);
    EXPECT_EQ(px(PX + 1, PY + 1), 90);
    EXPECT_EQ(px(BX, PY + 5), 82) << "the T button's light edge";
    EXPECT_EQ(px(CX + 1, PY + 22), 90) << "no Preview button in a plain list";
    EXPECT_EQ(px(CX, PY + 37), 82) << "Cancel";
}

} // namespace
