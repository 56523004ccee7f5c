// Test-play from the map: F9 hands the level as it is now to a DOOM engine in
// a temporary PWAD, with the game WAD and the level's number, without a
// shell; the user's PWAD and the unsaved state stay as they were, and the
// temporary folder is gone afterwards.  With no engine, a notice says so and
// nothing else changes.  Once, Debian's chocolate-doom plays the temporary
// PWAD.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "editor/colors.h"
#include "editor/dialog.h"
#include "editor/editor.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/objects.h"
#include "support/editlevel.h"
#include "support/engine.h"
#include "support/fixture.h"
#include "support/openlevel.h"
#include "wad/wad.h"

namespace fs = std::filesystem;

namespace {

using namespace ed;
using Bytes = std::vector<unsigned char>;

constexpr int KEY_ESC = 1, KEY_W = 17, KEY_F9 = 67;

// A game WAD whose name needs quoting in any shell.
const char GAMEWAD[] = "it's a \"game\" $(wad).wad";

Bytes text(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

std::vector<std::string> lines(const Bytes &b)
{
    std::vector<std::string> out;
    std::string line;
    for (unsigned char c : b) {
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += char(c);
        }
    }
    return out;
}

// Sets KAZ_ENGINE for the scope.
class Engine {
public:
    explicit Engine(const char *value)
    {
        if (value)
            setenv("KAZ_ENGINE", value, 1);
        else
            unsetenv("KAZ_ENGINE");
    }
    ~Engine() { unsetenv("KAZ_ENGINE"); }
};

// The notice as it must look, drawn on a cleared page.
Bytes notice(const char *text)
{
    fg_setmode(20);
    fg_resize(640, 400);
    fg_erase();
    topx = topy = 0;
    box3d(72, 92, 247, 107);
    fg_setcolor(TEXTCOLOR);
    printtext(80, 103, text);
    return page_copy();
}

bool same_area(const Bytes &a, const Bytes &b, int x, int y, int w, int h)
{
    for (int r = y; r < y + h; r++)
        for (int c = x; c < x + w; c++)
            if (a[r * 640 + c] != b[r * 640 + c])
                return false;
    return true;
}

class TestPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadobjects());
        ASSERT_TRUE(write_edit_level(edit_level()));
        fs::rename("game.wad", GAMEWAD);
        users = read_file("KAZ_E1M1.WAD");
        // The engine in a folder whose name has a space, writing down its
        // arguments one a line and keeping a copy of the PWAD it was given.
        fs::create_directory("the engine");
        engine = dir.path() + "/the engine/doom";
        ASSERT_TRUE(write_file(
            engine, text("#!/bin/sh\n"
                         "printf '%s\\n' \"$@\" > \"$KAZ_TEST_DIR/args\"\n"
                         "cp \"$4\" \"$KAZ_TEST_DIR/played.wad\"\n"
                         "stat -c %a \"$(dirname \"$4\")\" > \"$KAZ_TEST_DIR/mode\"\n")));
        chmod(engine.c_str(), 0755);
        setenv("KAZ_TEST_DIR", dir.path().c_str(), 1);
        hl_reset();
    }
    void TearDown() override
    {
        unsetenv("KAZ_TEST_DIR");
        hl_on_idle(nullptr);
    }

    ScratchDir dir;
    std::string engine;
    Bytes users;
};

TEST_F(TestPlay, F9PlaysTheLevelAsItIsWithoutSavingIt)
{
    Engine chosen(engine.c_str());
    Bytes before, played;
    std::vector<std::string> args;
    run_stages({
        [&] {
            hl_drag(T2X, T2Y, 30, 180, 2); // an unsaved change
        },
        [&] {
            ASSERT_EQ(wadchanged, 1);
            before = page_copy();
            hl_press_key(KEY_F9);
        },
        [&] {
            args = lines(read_file("args"));
            played = read_file("played.wad");
            EXPECT_EQ(wadchanged, 1) << "the change is still unsaved";
            EXPECT_EQ(read_file("KAZ_E1M1.WAD"), users) << "the user's PWAD is untouched";
            EXPECT_EQ(page_copy(), before);
            EXPECT_EQ(lines(read_file("mode")), std::vector<std::string>{"700"});
            hl_press_key(KEY_W);
        },
        [&] {
            EXPECT_EQ(read_file("KAZ_E1M1.WAD"), played) << "the engine got what W writes";
            hl_press_key(KEY_ESC);
        },
    });
    runkaz(GAMEWAD, "E1M1");
    EXPECT_EQ(fg_getmode(), 3);
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(args[0], "-iwad");
    EXPECT_EQ(args[1], GAMEWAD);
    EXPECT_EQ(args[2], "-file");
    EXPECT_EQ(fs::path(args[3]).filename(), "KAZ_E1M1.WAD");
    EXPECT_FALSE(fs::exists(fs::path(args[3]).parent_path())) << "the temporary folder is gone";
    EXPECT_EQ(args[4], "-warp");
    EXPECT_EQ(args[5], "1");
    EXPECT_EQ(args[6], "1");
    EXPECT_NE(played, users);
    EXPECT_EQ(hl_bells(), 0);
}

// The episode and mission come from the level's name.
TEST_F(TestPlay, TheEngineIsSentToTheOpenLevel)
{
    Bytes pwad = read_file("KAZ_E1M1.WAD");
    // The level's marker renamed: the PWAD then holds E3M7.
    for (size_t i = 12; i + 16 <= pwad.size(); i++)
        if (std::string(pwad.begin() + i, pwad.begin() + i + 4) == "E1M1")
            std::copy_n("E3M7", 4, pwad.begin() + i);
    ASSERT_TRUE(write_file("KAZ_E3M7.WAD", pwad));
    Engine chosen(engine.c_str());
    run_stages({
        [&] { hl_press_key(KEY_F9); },
        [&] { hl_press_key(KEY_ESC); },
    });
    runkaz(GAMEWAD, "E3M7");
    std::vector<std::string> args = lines(read_file("args"));
    ASSERT_EQ(args.size(), 7u);
    EXPECT_EQ(fs::path(args[3]).filename(), "KAZ_E3M7.WAD");
    EXPECT_EQ(args[5], "3");
    EXPECT_EQ(args[6], "7");
}

TEST_F(TestPlay, WithoutAnEngineANoticeSaysSoAndNothingElseChanges)
{
    ASSERT_TRUE(write_file("not executable", text("#!/bin/sh\n")));
    ASSERT_TRUE(write_file("garbage", text("\x7f"
                                           "ELF, but not a program")));
    chmod("garbage", 0755);
    std::string notexec = dir.path() + "/not executable", garbage = dir.path() + "/garbage";
    struct Case {
        const char *what, *engine;
    } cases[] = {
        {"a name found nowhere", "no-such-doom-engine"},
        {"a path to nothing", "/nonexistent/doom"},
        {"a file that may not run", notexec.c_str()},
        {"a folder", dir.path().c_str()},
        {"a program that cannot start", garbage.c_str()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Engine chosen(c.engine);
        hl_reset();
        Bytes before, shown;
        long bells = 0;
        run_stages({
            [&] { hl_drag(T2X, T2Y, 30, 180, 2); },
            [&] {
                before = page_copy();
                bells = hl_bells();
                hl_press_key(KEY_F9);
            },
            [&] {
                shown = page_copy();
                EXPECT_EQ(hl_bells(), bells + 1);
                hl_click(200, 150); // a click ends it and goes nowhere
            },
            [&] {
                EXPECT_EQ(page_copy(), before);
                EXPECT_EQ(wadchanged, 1);
                hl_press_key(KEY_F9); // and F9 asks again
            },
            [&] {
                EXPECT_TRUE(same_area(page_copy(), shown, 0, 0, 640, 400));
                hl_press_key(57); // a key ends it too
            },
            [&] {
                EXPECT_EQ(page_copy(), before);
                hl_press_key(KEY_ESC);
            },
            [&] { hl_click(84 + 25 + 52, 99 + 5); }, // "Save Changes?" No
        });
        runkaz(GAMEWAD, "E1M1");
        EXPECT_EQ(fg_getmode(), 3);
        EXPECT_EQ(read_file("KAZ_E1M1.WAD"), users);
        EXPECT_FALSE(fs::exists("args"));
        EXPECT_TRUE(same_area(shown, notice("No Game Engine Found"), 72, 92, 176, 16));
    }
}

// The real thing: chocolate-doom, behind a KAZ_ENGINE wrapper that swaps the
// level's warp for a short demo of it, plays the temporary PWAD of an edited
// Freedoom E1M1.
TEST(TestPlayGame, ChocolateDoomPlaysTheTemporaryPwad)
{
    std::string iwad = freedoom_path(), doom = engine_path();
    if (iwad.empty() || doom.empty())
        GTEST_SKIP() << "Freedoom's IWAD or chocolate-doom is not installed";
    ScratchDir dir;
    ASSERT_TRUE(loadobjects());
    fs::create_directory("home");
    ASSERT_TRUE(write_file("home/demo.lmp", engine_demo(1, 1, 300)));
    ASSERT_TRUE(write_file("home/extra.cfg", text("show_endoom 0\n")));
    std::string wrapper = dir.path() + "/chocolate";
    ASSERT_TRUE(write_file(
        wrapper,
        text("#!/bin/sh\n"
             "[ \"$5 $6 $7\" = \"-warp 1 1\" ] || exit 9\n"
             "cd \"$KAZ_TEST_DIR/home\" && HOME=\"$KAZ_TEST_DIR/home\" SDL_VIDEODRIVER=dummy "
             "SDL_AUDIODRIVER=dummy exec timeout 120 " +
             doom +
             " \"$1\" \"$2\" \"$3\" \"$4\" "
             "-timedemo demo.lmp -nosound -nogui -extraconfig extra.cfg >stdout.txt "
             "2>stderr.txt\n")));
    chmod(wrapper.c_str(), 0755);
    setenv("KAZ_TEST_DIR", dir.path().c_str(), 1);
    Engine chosen(wrapper.c_str());
    hl_reset();
    run_stages({
        [&] {
            map.things[0].angle = map.things[0].angle == 90 ? 180 : 90; // as if edited
            hl_press_key(KEY_F9);
        },
        [&] { hl_press_key(KEY_ESC); },
    });
    std::string wad = iwad;
    runkaz(wad.c_str(), "E1M1");
    unsetenv("KAZ_TEST_DIR");
    hl_on_idle(nullptr);
    Bytes out = read_file("home/stdout.txt"), err = read_file("home/stderr.txt");
    std::string log(out.begin(), out.end()), errlog(err.begin(), err.end());
    EXPECT_NE(log.find("/KAZ_E1M1.WAD"), std::string::npos) << log;
    EXPECT_NE(errlog.find("timed "), std::string::npos) << errlog;
    EXPECT_NE(errlog.find(" gametics in "), std::string::npos) << errlog;
    EXPECT_FALSE(fs::exists("KAZ_E1M1.WAD"));
    EXPECT_EQ(hl_bells(), 0);
}

} // namespace
