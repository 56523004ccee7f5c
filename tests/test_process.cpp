// Other programs started from KAZ: how a program is found, that its
// arguments reach it as they are without a shell, that a program that cannot
// start says so, and that input made meanwhile does not reach the map.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "platform/fg.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes text(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

void script(const std::string &path, const std::string &body, int mode = 0755)
{
    ASSERT_TRUE(write_file(path, text("#!/bin/sh\n" + body)));
    chmod(path.c_str(), mode);
}

class PathEnv {
public:
    explicit PathEnv(const std::string &value)
    {
        const char *was = getenv("PATH");
        old = was ? was : "";
        setenv("PATH", value.c_str(), 1);
    }
    ~PathEnv() { setenv("PATH", old.c_str(), 1); }

private:
    std::string old;
};

TEST(Process, AProgramIsFoundOnPathThenInUsrGames)
{
    ScratchDir scratch(false);
    std::string s = scratch.path();
    fs::create_directories("a");
    fs::create_directories("b");
    fs::create_directories("b/dir");
    script(s + "/a/plain", "", 0644);
    script(s + "/b/plain", "");
    script(s + "/a/first", "");
    script(s + "/b/first", "");
    script(s + "/here", "");
    PathEnv path(s + "/a::" + s + "/b:");
    struct Case {
        const char *name, *want;
    } cases[] = {
        {"first", "/a/first"}, // PATH's order
        {"plain", "/b/plain"}, // not executable where first found
        {"dir", nullptr},      // a folder is no program
        {"here", nullptr},     // an empty entry is not the current folder
        {"missing", nullptr},  {"", nullptr},
    };
    for (const Case &c : cases) {
        char buf[PATH_MAX];
        int ok = proc_find(c.name, buf, sizeof buf);
        EXPECT_EQ(ok, c.want != nullptr) << c.name;
        if (ok && c.want) {
            EXPECT_EQ(std::string(buf), s + c.want) << c.name;
        }
    }
    char buf[PATH_MAX];
    EXPECT_EQ(proc_find((s + "/here").c_str(), buf, sizeof buf), 1) << "a path is taken as it is";
    EXPECT_EQ(std::string(buf), s + "/here");
    EXPECT_EQ(proc_find("./here", buf, sizeof buf), 1);
    EXPECT_EQ(proc_find((s + "/a/plain").c_str(), buf, sizeof buf), 0);
    char tiny[8];
    EXPECT_EQ(proc_find("first", tiny, sizeof tiny), 0) << "no room for the path";
}

TEST(Process, UsrGamesIsSearchedAfterPath)
{
    if (!fs::exists("/usr/games/chocolate-doom"))
        GTEST_SKIP() << "no program in /usr/games to find";
    PathEnv path("/nonexistent");
    char buf[PATH_MAX];
    ASSERT_EQ(proc_find("chocolate-doom", buf, sizeof buf), 1);
    EXPECT_EQ(std::string(buf), "/usr/games/chocolate-doom");
}

// Each argument arrives whole, spaces, quotes and shell characters included.
TEST(Process, TheArgumentsReachTheProgramAsTheyAre)
{
    ScratchDir scratch(false);
    std::string prog = scratch.path() + "/with space 'n \"quotes\"";
    script(prog, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OUT\"\nexit 3\n");
    std::string out = scratch.path() + "/args.txt";
    setenv("OUT", out.c_str(), 1);
    hl_reset();
    const char *argv[] = {"engine", "-iwad", "/a b/it's \"doom\".wad", "$(touch x)", "*",
                          "",       nullptr};
    EXPECT_EQ(proc_run(prog.c_str(), argv), 1) << "an exit status other than 0 still ran";
    unsetenv("OUT");
    EXPECT_EQ(read_file(out), text("-iwad\n/a b/it's \"doom\".wad\n$(touch x)\n*\n\n"));
    EXPECT_FALSE(fs::exists("x"));
}

TEST(Process, AProgramThatCannotStartSaysSo)
{
    ScratchDir scratch(false);
    script(scratch.path() + "/noexec", "", 0644);
    ASSERT_TRUE(write_file("garbage", text("\x7f"
                                           "ELF nonsense")));
    chmod("garbage", 0755);
    hl_reset();
    for (std::string p : {scratch.path() + "/missing", scratch.path() + "/noexec",
                          scratch.path() + "/garbage", scratch.path()}) {
        const char *argv[] = {p.c_str(), nullptr};
        EXPECT_EQ(proc_run(p.c_str(), argv), 0) << p;
    }
}

// What was held or typed before the program ended is gone afterwards, and
// the pointer is where it was; the window keeps being served meanwhile (the
// clock ticks while the program runs).
TEST(Process, InputMadeWhileTheProgramRanIsDropped)
{
    hl_reset();
    fg_setmode(20);
    fg_kbinit(1);
    fg_mousemov(100, 60);
    hl_step press;
    press.x = 200;
    press.y = 150;
    press.buttons = 1;
    press.keydown = 30;
    hl_queue(press);
    int x, y, buttons;
    fg_mousepos(&x, &y, &buttons);
    ASSERT_EQ(buttons, 1);
    ASSERT_NE(fg_kbtest(30), 0);
    const char *argv[] = {"sh", "-c", "sleep 0.3", nullptr};
    long ticks = hl_ticks();
    ASSERT_EQ(proc_run("/bin/sh", argv), 1);
    EXPECT_GE(hl_ticks() - ticks, 3);
    hl_queue(hl_step());
    fg_mousepos(&x, &y, &buttons);
    EXPECT_EQ(fg_kbtest(30), 0);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 150);
}

} // namespace
