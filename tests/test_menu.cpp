// The level screen driven like a user: start-up failures, the screen as drawn,
// the highlight and the arrow keys, typing the location, Enter on a good or a
// bad location, kaz.inf, and Esc.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "menu/levelscreen.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "support/fixture.h"
#include "wad/wad.h"

namespace {

// The level screen as it must look: characters (box drawing shown as such)
// and attributes, one letter a colour: 7 black on grey, . grey on black,
// B/G/R bright white on blue/green/red, W bright white on black, X the
// blinking red.
const char *const MENUTEXT[] = {
    " KAZ v1.0                                                                       ",
    "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
    "▒┌──────────────────────┐▒▒┌──────────────────────┐▒▒┌──────────────────────┐▒▒▒",
    "▒│Knee Deep in the Dead │░▒│Shores Of Hell        │░▒│Inferno               │░▒▒",
    "▒├──────────────────────┤░▒├──────────────────────┤░▒├──────────────────────┤░▒▒",
    "▒│1 Hangar              │░▒│1 Deimos Anomaly      │░▒│1 Hell Keep           │░▒▒",
    "▒│2 Nuclear Plant       │░▒│2 Containment Area    │░▒│2 Slough of Despair   │░▒▒",
    "▒│3 Toxin Refinery      │░▒│3 Refinery            │░▒│3 Pandemonium         │░▒▒",
    "▒│4 Command Control     │░▒│4 Deimos Lab          │░▒│4 House of Pain       │░▒▒",
    "▒│5 Phobos Lab          │░▒│5 Command Center      │░▒│5 Unholy Cathedral    │░▒▒",
    "▒│6 Central Processing  │░▒│6 Halls of the Damned │░▒│6 Mt. Erebus          │░▒▒",
    "▒│7 Computer Station    │░▒│7 Spawning Vats       │░▒│7 Gate to Limbo       │░▒▒",
    "▒│8 Phobos Anomaly      │░▒│8 Tower of Babel      │░▒│8 Dis                 │░▒▒",
    "▒│9 Military Base       │░▒│9 Fortress of Mystery │░▒│9 Warrens             │░▒▒",
    "▒└──────────────────────┘░▒└──────────────────────┘░▒└──────────────────────┘░▒▒",
    "▒▒░░░░░░░░░░░░░░░░░░░░░░░░▒▒░░░░░░░░░░░░░░░░░░░░░░░░▒▒░░░░░░░░░░░░░░░░░░░░░░░░▒▒",
    "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
    "▒▒▒▒▒▒┌───────────────────────────────────────────────────────────────┐▒▒▒▒▒▒▒▒▒",
    "▒▒▒▒▒▒│WAD File Location:                                             │░▒▒▒▒▒▒▒▒",
    "▒▒▒▒▒▒└───────────────────────────────────────────────────────────────┘░▒▒▒▒▒▒▒▒",
    "▒▒▒▒▒▒▒░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░▒▒▒▒▒▒▒▒",
    "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
    " Use A-Z,0-9,:,.,\\ to change WAD File Location                                  ",
    " Use Arrow keys to select level, <Return> to Edit Level                         ",
    " <ESC> to Quit                                                                  ",
};

// One letter per cell of MENUTEXT, row for row; attrcode turns each letter into the attribute
// byte. The W run on row 18 marks the 45-cell location field, from column 25 to column 69.
const char *const MENUATTR[] = {
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "................................................................................",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    ".BBBBBBBBBBBBBBBBBBBBBBBB..GGGGGGGGGGGGGGGGGGGGGGGG..RRRRRRRRRRRRRRRRRRRRRRRR...",
    "................................................................................",
    "................................................................................",
    "......BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.........",
    "......BBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWB.........",
    "......BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.........",
    "................................................................................",
    "................................................................................",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    "77777777777777777777777777777777777777777777777777777777777777777777777777777777",
};

// This box takes the place of the three help lines at the bottom of the screen when Enter meets a
// location that cannot be read.
const char *const ERRTEXT[] = {
    "┌──────────────────────────────────────────────────────────────────────────────┐",
    "│ WAD FILE NOT FOUND. Please check location and try again...                   │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
};

// X marks the blinking cells at the start of the message; R covers the frame and the rest of the
// box.
const char *const ERRATTR[] = {
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "RXXXXXXXXXXXXXXXXXXXXXRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
};

// Maps a layout letter to its attribute byte. '.' and any letter not listed fall to 0x07, the same
// byte the blank screen after Esc uses.
unsigned char attrcode(char c)
{
    switch (c) {
    case '7': return 0x70;
    case 'B': return 0x1F;
    case 'G': return 0x2F;
    case 'R': return 0x4F;
    case 'W': return 0x0F;
    case 'X': return 0xCF;
    default: return 0x07;
    }
}

// Box drawing and shades in code page 437.
unsigned char glyph(const char *&s)
{
    // Each entry pairs a character's UTF-8 bytes in this source with its single code-page byte.
    static const struct {
        const char *utf8;
        unsigned char cp437;
    } glyphs[] = {{"┌", 0xDA}, {"─", 0xC4}, {"┐", 0xBF}, {"│", 0xB3}, {"├", 0xC3},
                  {"┤", 0xB4}, {"└", 0xC0}, {"┘", 0xD9}, {"░", 0xB0}, {"▒", 0xB1}};
    // Linear search, where the first entry whose bytes start s wins. Every sequence here is three
    // bytes long and all of them differ, so none is a prefix of another and the order of the table
    // does not matter.
    for (auto &g : glyphs)
        if (strncmp(s, g.utf8, strlen(g.utf8)) == 0) {
            // s is taken by reference, so stepping past a multi-byte sequence here keeps the
            // caller at one cell per glyph. For example, "▒│" yields two cells from six bytes.
            s += strlen(g.utf8);
            return g.cp437;
        }
    // Any other byte is plain ASCII and fills one cell from one byte.
    return static_cast<unsigned char>(*s++);
}

// Builds the text buffer the headless screen exposes: two bytes per cell, character then
// attribute, 80 cells per row. So 25 rows make the 4000 bytes that shown() reads.
std::vector<unsigned char> picture(const char *const *text, const char *const *attr, int rows)
{
    std::vector<unsigned char> cells;
    for (int r = 0; r < rows; r++) {
        const char *s = text[r];
        for (int c = 0; c < 80; c++) {
            cells.push_back(glyph(s));
            cells.push_back(attrcode(attr[r][c]));
        }
        // After 80 glyphs the row string must be used up; a row with extra cells fails here.
        EXPECT_EQ(*s, 0) << "row " << r << " is longer than 80 cells";
    }
    return cells;
}

using Cells = std::vector<unsigned char>;

// The level screen with the highlight on a level (none for episode 0) and
// the location in its field.
Cells levelscreen(int episode, int mission, const std::string &loc)
{
    // Starts from the layout with no highlight, since MENUATTR has no W cell in the level columns.
    Cells cells = picture(MENUTEXT, MENUATTR, 25);
    // Mission m sits on row m + 4, and episode e starts at column (e - 1) * 26 + 4, on the first
    // letter of the name. For example, E2M3 is row 7, columns 30 to 49, and only the attribute
    // (odd) byte of each cell turns to 0x0F. Episode 0 skips the loop.
    for (int i = 0; episode && i < 20; i++)
        cells[((mission + 4) * 80 + (episode - 1) * 26 + 4 + i) * 2 + 1] = 0x0F;
    // The location's bytes go unchanged into the character bytes of row 18 from column 25; the
    // attributes stay as MENUATTR has them.
    for (size_t i = 0; i < loc.size(); i++)
        cells[(18 * 80 + 25 + i) * 2] = loc[i];
    return cells;
}

Cells shown()
{
    // Copies the whole 80 by 25 text buffer, 4000 bytes, as it stands at this moment.
    return Cells(hl_text(), hl_text() + 4000);
}

// Names the first few cells that differ.
void expectcells(const Cells &got, const Cells &want)
{
    // Sizes differ only when an image does not hold full rows; ASSERT stops here, before the
    // indexing below.
    ASSERT_EQ(got.size(), want.size());
    int faults = 0;
    // Stops after five faulty cells so that a wholly wrong screen does not flood the log. i counts
    // cells, so i / 80 and i % 80 give the row and the column.
    for (size_t i = 0; i < got.size() / 2 && faults < 5; i++)
        if (got[i * 2] != want[i * 2] || got[i * 2 + 1] != want[i * 2 + 1]) {
            ADD_FAILURE() << "row " << i / 80 << " column " << i % 80 << ": char "
                          << int(got[i * 2]) << " attr " << int(got[i * 2 + 1]) << ", want char "
                          << int(want[i * 2]) << " attr " << int(want[i * 2 + 1]);
            faults++;
        }
}

void expectscreen(const Cells &want)
{
    expectcells(shown(), want);
}

void expectcursor(int x, int y)
{
    int cx, cy;
    hl_textcursor(&cx, &cy);
    EXPECT_EQ(cx, x);
    EXPECT_EQ(cy, y);
}

// The level screen waiting for a key, with the highlight and field as given.
void expectlevelscreen(int episode, int mission, const std::string &loc)
{
    // Checks the program's own state beside the picture, so a state change that is not redrawn
    // fails too.
    EXPECT_EQ(ep, episode);
    EXPECT_EQ(miss, mission);
    EXPECT_EQ(std::string(wadloc), loc);
    expectscreen(levelscreen(episode, mission, loc));
    // The text cursor rests just after the last character of the location, for example at column
    // 40 for a 15-character location.
    expectcursor(25 + static_cast<int>(loc.size()), 18);
}

// Extended keys arrive as a zero byte followed by the character of their scan code. Each constant
// is therefore two bytes long and needs its explicit length.
const std::string UP("\0H", 2), DOWN("\0P", 2), LEFT("\0K", 2), RIGHT("\0M", 2);
const std::string ENTER = "\r", ESC = "\x1b", BACKSPACE = "\b";

// At each wait of the program: look, then act (type keys, or hold a scan
// code for one poll of the editor).
struct Pause {
    // Runs first at the pause, while the program waits; it may be empty.
    std::function<void()> check;
    // Typed as one queued step when scan is zero.
    std::string keys;
    // When non-zero, this scan code is pressed instead of typing keys.
    int scan = 0;
};

// Times the editor was entered from the level screen in the last session.
int editorvisits;

// Runs the program through the pauses; it must be waiting exactly once for
// each on the level screen.  In the editor, Esc is pressed until it leaves.
// A session that wants more input than that fails.
int session(std::vector<Pause> pauses)
{
    // Index of the next pause to hand out. It is compared with the count after kazmain returns, so
    // an unused pause fails the test.
    size_t next = 0;
    // Counts waits in graphics mode across the whole session, never reset between visits. It caps
    // how often the key is pressed there, so a session that never leaves the editor cannot press
    // forever.
    int editorwaits = 0;
    bool ineditor = false;
    editorvisits = 0;
    hl_on_idle([&] {
        // Any video mode other than 3 is taken to be the editor; mode 3 is the text-mode level
        // screen.
        if (fg_getmode() != 3) {
            // Counts a visit only on the first wait after the level screen, so many waits inside
            // one visit count once.
            editorvisits += !ineditor;
            ineditor = true;
            // Presses scan code 1 on the first 49 graphics-mode waits of the session, then stops
            // pressing.
            if (++editorwaits < 50)
                hl_press_key(1);
            return;
        }
        // Back on the level screen, so the next wait in the editor will count as a new visit.
        ineditor = false;
        // With all pauses used nothing is queued, so a program that waits again gets no input.
        if (next == pauses.size())
            return;
        // Each wait on the level screen uses exactly one pause, in order.
        Pause &p = pauses[next++];
        if (p.check)
            p.check();
        if (p.scan)
            hl_press_key(p.scan);
        else {
            hl_step step;
            step.typed = p.keys;
            hl_queue(step);
        }
    });
    // The callback captures locals by reference; it is removed right after kazmain returns, while
    // they are still alive.
    int rc = kazmain();
    hl_on_idle(nullptr);
    EXPECT_EQ(next, pauses.size());
    return rc;
}

void writetext(const char *path, const std::string &text)
{
    FILE *f = fopen(path, "wb");
    // ASSERT in a void helper returns from it on failure, skipping the write.
    ASSERT_TRUE(f);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

std::string readtext(const char *path)
{
    std::vector<unsigned char> b = read_file(path);
    return std::string(b.begin(), b.end());
}

// The first n records of the shipped OBJECTS.DAT.
std::string firstrecords(int n)
{
    // Records are three lines each, so the first n end at the 3n-th line feed. n = 0 leaves at at
    // 0 and gives an empty file.
    std::string dat = readtext(objects_dat_path().c_str());
    size_t at = 0;
    for (int lines = 0; lines < 3 * n; lines++)
        at = dat.find('\n', at) + 1;
    return dat.substr(0, at);
}

// Each case runs kazmain in a fresh scratch directory and checks that the failure is printed, that
// it returns 1 and that the text screen is left as it was found.
TEST(LevelScreen, StartupFailuresEndWithTheirMessage)
{
    const std::string NUMBER = "Incorrect number of objects in OBJECTS.DAT\n";
    // The second case shows the mouse check comes first: with both faults, only its message is
    // printed.
    struct {
        const char *what;
        bool nomouse;
        int records; // -1: no OBJECTS.DAT
        std::string message;
    } cases[] = {
        {"no mouse", true, 96, "Mouse driver not found.\n"},
        {"no mouse and no OBJECTS.DAT", true, -1, "Mouse driver not found.\n"},
        {"no OBJECTS.DAT", false, -1, "Error opening OBJECTS.DAT\n"},
        {"95 records", false, 95, NUMBER},
        {"empty OBJECTS.DAT", false, 0, NUMBER},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        hl_reset();
        hl_set_nomouse(c.nomouse);
        ScratchDir dir(false);
        // The -1 cases write nothing, so the program finds no OBJECTS.DAT in the scratch
        // directory.
        if (c.records >= 0)
            writetext("OBJECTS.DAT", firstrecords(c.records));
        Cells before = shown();
        testing::internal::CaptureStdout();
        int rc = kazmain();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(rc, 1);
        EXPECT_TRUE(shown() == before) << "drew on the screen";
    }
}

TEST(LevelScreen, ImagesFollowTheLayout)
{
    // The shipped images are compared byte for byte with the pictures built from the layouts, and
    // the size check in expectcells catches a length that differs.
    expectcells(Cells(KAZMENU, KAZMENU + sizeof KAZMENU), picture(MENUTEXT, MENUATTR, 25));
    expectcells(Cells(BADWADLOC, BADWADLOC + sizeof BADWADLOC), picture(ERRTEXT, ERRATTR, 3));
}

TEST(LevelScreen, StartsOnE1M1AndEscLeavesABlankScreen)
{
    hl_reset();
    ScratchDir dir;
    writetext("kaz.inf", "/games/doom.wad\n");
    testing::internal::CaptureStdout();
    // A single pause: the location comes from kaz.inf and the highlight starts on E1M1, and Esc
    // quits at once.
    int rc = session({{[] { expectlevelscreen(1, 1, "/games/doom.wad"); }, ESC}});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(rc, 0);
    Cells blank;
    // 2000 cells of a space with attribute 0x07: the program clears the screen on leaving.
    for (int i = 0; i < 2000; i++)
        blank.insert(blank.end(), {' ', 0x07});
    expectscreen(blank);
    // The cursor stays where the level screen put it, after the 15 characters of the location.
    expectcursor(25 + 15, 18);
}

// Each pause looks at the whole screen, so the highlight covers exactly its
// 20 cells and the cells it left are back in their colours.
TEST(LevelScreen, ArrowsMoveTheHighlightAndStopAtTheEdges)
{
    hl_reset();
    ScratchDir dir;
    // at(e, m) builds the check for a pause: the highlight on episode e, mission m, with an empty
    // location.
    auto at = [](int e, int m) { return [=] { expectlevelscreen(e, m, ""); }; };
    std::string eightdown;
    for (int i = 0; i < 8; i++)
        eightdown += DOWN;
    // Keys with no meaning on this screen; they must change nothing.
    const std::string F1("\0;", 2), HOME("\0G", 2);
    // Up and Left at E1M1 stay put. Eight Downs from mission 2 stop at 9, and Right keeps the
    // mission. At E3M9 both Right and Down stop. In the mixed string only Up moves, to 8, and
    // three Lefts from episode 3 stop at 1.
    EXPECT_EQ(session({
                  {at(1, 1), UP},
                  {at(1, 1), LEFT},
                  {at(1, 1), DOWN},
                  {at(1, 2), eightdown},
                  {at(1, 9), RIGHT},
                  {at(2, 9), RIGHT},
                  {at(3, 9), RIGHT + DOWN},
                  {at(3, 9), UP + F1 + HOME + "\t"},
                  {at(3, 8), LEFT + LEFT + LEFT},
                  {at(1, 8), ESC},
              }),
              0);
}

TEST(LevelScreen, TypingEditsTheLocationUpToTheFieldWidth)
{
    hl_reset();
    ScratchDir dir;
    auto at = [](const std::string &loc) { return [=] { expectlevelscreen(1, 1, loc); }; };
    // Twelve characters once ".wad" is gone, backslashes included, so the twelve Backspaces below
    // clear the rest.
    const std::string path = "C:\\DOOM\\doom.wad";
    // Fifty characters drawn from every allowed kind; only the first 45 fit the field.
    const std::string fifty = "abcdefghijklmnopqrstuvwxyz0123456789:.\\ABCDEFGHIJ";
    const std::string full = fifty.substr(0, 45);
    // Backspace on an empty field is ignored, and four Backspaces drop ".wad". The bytes 0x01 and
    // 0x7f type nothing. A 50-character string keeps its first 45, and with the field full only
    // the x of "xyz" fits after one Backspace.
    EXPECT_EQ(session({
                  {at(""), BACKSPACE},
                  {at(""), path},
                  {at(path), BACKSPACE + BACKSPACE + BACKSPACE + BACKSPACE},
                  {at("C:\\DOOM\\doom"), "\x01\x7f"},
                  {at("C:\\DOOM\\doom"), std::string(12, '\b') + fifty},
                  {at(full), BACKSPACE + "xyz"},
                  {at(full.substr(0, 44) + "x"), ESC},
              }),
              0);
}

// While the error box shows: the help lines give way to it, the highlight is
// off, one bell has sounded.
void expecterrorbox(const std::string &loc, int bells)
{
    // Episode 0 gives the layout with no highlight, which is how the screen looks while the box
    // shows.
    Cells want = levelscreen(0, 0, loc);
    Cells box = picture(ERRTEXT, ERRATTR, 3);
    // Row 22 starts at byte 22 * 160; the three box rows replace help rows 22 to 24.
    std::copy(box.begin(), box.end(), want.begin() + 22 * 160);
    expectscreen(want);
    // hl_bells counts from hl_reset, so callers pass the running total.
    EXPECT_EQ(hl_bells(), bells);
}

TEST(LevelScreen, EnterOnAnUnreadableLocationShowsTheErrorBox)
{
    hl_reset();
    ScratchDir dir;
    writetext("kaz.inf", "missing.wad\n");
    // Cleared so the end of the test can see that no failed Enter set it.
    wadfilename = nullptr;
    auto at = [](int m, const std::string &loc) {
        return [=] {
            expectlevelscreen(1, m, loc);
            // Failed attempts must not rewrite kaz.inf.
            EXPECT_EQ(readtext("kaz.inf"), "missing.wad\n");
        };
    };
    // x only closes the box, and the field still reads missing.wad. Down moves to mission 2 and
    // eleven Backspaces empty the field, so Enter on an empty location fails too. "." fails as
    // well. Esc at the box closes it, and the next Esc quits.
    EXPECT_EQ(session({
                  {at(1, "missing.wad"), ENTER},
                  {[] { expecterrorbox("missing.wad", 1); }, "x"},
                  {at(1, "missing.wad"), DOWN + std::string(11, '\b') + ENTER},
                  {[] { expecterrorbox("", 2); }, UP},
                  // The arrow closed the box whole: nothing typed, nothing moved.
                  {at(2, ""), "." + ENTER},
                  {[] { expecterrorbox(".", 3); }, ESC},
                  {at(2, "."), ESC},
              }),
              0);
    // No failed location reached the editor, and wadfilename was never set.
    EXPECT_EQ(editorvisits, 0);
    EXPECT_EQ(wadfilename, nullptr);
}

TEST(LevelScreen, EnterOnAReadableLocationRemembersItAndComesBack)
{
    hl_reset();
    ScratchDir dir;
    // 41 + 4 = 45 characters, exactly the field width.
    const std::string name = std::string(41, 'n') + ".wad"; // fills the field
    writetext(name.c_str(), "not a WAD, so no level opens");
    wadfilename = nullptr;
    // One pause with no check types the name, moves to E2M3 and presses Enter. The file exists and
    // can be read, so kaz.inf is written even though no level opens.
    EXPECT_EQ(session({
                  {nullptr, name + RIGHT + DOWN + DOWN + ENTER},
                  {[&] {
                       expectlevelscreen(2, 3, name);
                       EXPECT_EQ(readtext("kaz.inf"), name + "\n");
                       // A pointer comparison: wadfilename must point at the program's own wadloc
                       // buffer.
                       EXPECT_EQ(wadfilename, wadloc);
                       EXPECT_EQ(hl_bells(), 0);
                   },
                   ESC},
              }),
              0);
    // Reading kaz.inf back into wadloc gives the same 45 characters, so the full field survives
    // the round trip.
    getwadloc();
    EXPECT_EQ(std::string(wadloc), name);
}

TEST(LevelScreen, EnterHandsTheHighlightedLevelToTheEditor)
{
    hl_reset();
    ScratchDir dir;
    // The session's first Enter, on E1M1, must not reach the editor; only the later Enters on E2M3
    // do.
    ASSERT_TRUE(tiny_wad("E2M3").write("tiny.wad"));
    int visits = 0;
    EXPECT_EQ(session({
                  // E1M1 is not in it: the editor gives up before showing anything.
                  {nullptr, "tiny.wad" + ENTER},
                  {[&] {
                       expectlevelscreen(1, 1, "tiny.wad");
                       EXPECT_EQ(editorvisits, 0);
                   },
                   RIGHT + DOWN + DOWN + ENTER},
                  {[&] {
                       expectlevelscreen(2, 3, "tiny.wad");
                       visits = editorvisits;
                   },
                   ENTER},
                  {[] { expectlevelscreen(2, 3, "tiny.wad"); }, ESC},
              }),
              0);
    // One visit after the first Enter on E2M3 and a second after the next; the Enter on E1M1 added
    // none.
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(editorvisits, 2);
    EXPECT_EQ(readtext("kaz.inf"), "tiny.wad\n");
}

TEST(LevelScreen, LocationReadBackFromKazInf)
{
    // 40 + 5 = 45 characters, the field width; loc50 adds five that must be cut off.
    const std::string loc45 = std::string(40, 'd') + ".wad5";
    const std::string loc50 = loc45 + "extra";
    struct {
        const char *what;
        bool exists;
        std::string text;
        std::string loc;
    } cases[] = {
        {"line feed", true, "C:\\DOOM\\DOOM.WAD\n", "C:\\DOOM\\DOOM.WAD"},
        {"carriage return and line feed", true, "C:\\DOOM\\DOOM.WAD\r\n", "C:\\DOOM\\DOOM.WAD"},
        {"no line end", true, "doom.wad", "doom.wad"},
        {"only the first line", true, "one.wad\ntwo.wad\n", "one.wad"},
        {"empty", true, "", ""},
        {"no file", false, "", ""},
        {"45 characters", true, loc45 + "\n", loc45},
        {"45 characters, CR LF", true, loc45 + "\r\n", loc45},
        {"longer line", true, loc50 + "\n", loc45},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir(false);
        if (c.exists)
            writetext("kaz.inf", c.text);
        // Filled with x first, so the loop below proves getwadloc zeroes every byte past the
        // location, not just one terminator.
        memset(wadloc, 'x', sizeof wadloc);
        getwadloc();
        EXPECT_EQ(std::string(wadloc), c.loc);
        for (size_t i = c.loc.size(); i < sizeof wadloc; i++)
            EXPECT_EQ(wadloc[i], 0) << "byte " << i;
    }
}

// Whatever bytes kaz.inf holds land in the field's cells: none of them moves
// the cursor, rings the bell or reaches the label and the frame.
TEST(LevelScreen, ControlCharactersInKazInfStayInTheField)
{
    const std::string cases[] = {
        "C:\\DOOM\rdoom.wad",        // a carriage return inside the line
        "\rX",                       // at its start
        "ab\b\b\b\b\bz",             // backspaces
        "\a\a.wad",                  // bells
        "\x1b[2J\x1b[H",             // a terminal's clear screen
        "tab\there\x0b\x0c\x7f\xff", // tab, vertical tab, form feed, DEL, 255
    };
    for (const std::string &loc : cases) {
        SCOPED_TRACE(testing::PrintToString(loc));
        hl_reset();
        ScratchDir dir;
        // The line end is added, so the location is exactly loc and each control byte must sit in
        // a field cell as it is.
        writetext("kaz.inf", loc + "\n");
        // Backspace removes the last byte whatever it is, and the screen then shows the rest.
        EXPECT_EQ(session({{[&] { expectlevelscreen(1, 1, loc); }, BACKSPACE},
                           {[&] { expectlevelscreen(1, 1, loc.substr(0, loc.size() - 1)); }, ESC}}),
                  0);
        // hl_reset at the top of each case restarts the count, so zero means this location rang
        // nothing, bell bytes included.
        EXPECT_EQ(hl_bells(), 0);
    }
}

// A FIFO, a device or a folder where a file is read never holds the program
// up: OBJECTS.DAT is then missing, kaz.inf absent, and the game WAD's location
// a bad one.  A hang ends the test through the alarm.
TEST(LevelScreen, OnlyRegularFilesAreRead)
{
    struct Thing {
        const char *what;
        void (*make)(const char *path);
    };
    const Thing others[] = {
        {"FIFO", [](const char *path) { ASSERT_EQ(mkfifo(path, 0644), 0); }},
        {"folder", [](const char *path) { ASSERT_TRUE(std::filesystem::create_directory(path)); }},
        {"link to /dev/zero", [](const char *path) { ASSERT_EQ(symlink("/dev/zero", path), 0); }},
    };
    alarm(60);
    for (const Thing &other : others) {
        SCOPED_TRACE(other.what);
        {
            hl_reset();
            ScratchDir dir(false);
            // Only OBJECTS.DAT is odd here, and startup must fail as if it were absent.
            other.make("OBJECTS.DAT");
            testing::internal::CaptureStdout();
            EXPECT_EQ(kazmain(), 1);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error opening OBJECTS.DAT\n");
        }
        hl_reset();
        ScratchDir dir;
        other.make("kaz.inf");
        other.make("other.wad");
        // A regular file, though not a WAD, that Enter must accept after other.wad is refused.
        ASSERT_TRUE(write_file("game.wad", {'n', 'o', 't'}));
        // kaz.inf reads as absent, so the field starts empty. other.wad gets the error box. After
        // nine Backspaces clear it, game.wad is accepted and the level screen returns.
        EXPECT_EQ(session({
                      {[] { expectlevelscreen(1, 1, ""); }, "other.wad" + ENTER},
                      {[] { expecterrorbox("other.wad", 1); }, "x"},
                      {nullptr, std::string(9, '\b') + "game.wad" + ENTER},
                      {[] { expectlevelscreen(1, 1, "game.wad"); }, ESC},
                  }),
                  0);
        // What stands at kaz.inf is left alone: it is not replaced.
        struct stat st;
        // lstat, so a symlink is seen as itself rather than followed.
        EXPECT_EQ(lstat("kaz.inf", &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode));
    }
    // Cancels the pending alarm once every case has finished.
    alarm(0);
}

// A write of kaz.inf that fails part-way (the file size limit stands in for a
// full disk) keeps the location remembered before, and leaves no temporary
// file behind; editing goes on all the same.
TEST(LevelScreen, AFailedWriteOfKazInfKeepsTheOldLocation)
{
    // Ignored, so that going over the size limit makes the write fail with an error instead of
    // ending the test process.
    ASSERT_NE(signal(SIGXFSZ, SIG_IGN), SIG_ERR);
    // Each limit is below the 10 bytes of "newer.wad\n", so the write stops at its start or
    // part-way through.
    for (rlim_t limit : {0, 1, 4, 8}) {
        SCOPED_TRACE(limit);
        hl_reset();
        ScratchDir dir;
        // Written before the limit is lowered, while writes are unrestricted.
        writetext("kaz.inf", "old.wad\n");
        writetext("newer.wad", "not a WAD");
        rlimit old;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = limit;
        // The limit is set inside the first pause, after startup and before Enter, so only the
        // program's save of kaz.inf meets it.
        EXPECT_EQ(session({
                      {[&] { ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0); },
                       std::string(7, '\b') + "newer.wad" + ENTER},
                      {[&] {
                           // Restored before anything else is checked or written.
                           ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
                           expectlevelscreen(1, 1, "newer.wad");
                       },
                       ESC},
                  }),
                  0);
        // The session never reaches the editor, and the field still shows newer.wad although
        // kaz.inf keeps the old name.
        EXPECT_EQ(editorvisits, 0);
        EXPECT_EQ(readtext("kaz.inf"), "old.wad\n");
        int files = 0;
        // Counts every entry except OBJECTS.DAT; kaz.inf and newer.wad are all that may remain.
        for (auto &e : std::filesystem::directory_iterator("."))
            files += e.path().filename() != "OBJECTS.DAT";
        EXPECT_EQ(files, 2) << "a temporary file was left";
    }
    // Restores the default action for the rest of the run.
    signal(SIGXFSZ, SIG_DFL);
}

} // namespace
