// The per-user working folder: where it is, where the installed OBJECTS.DAT
// is found, what the first start puts there, and that a user's own files
// there, or a folder of the user's own with OBJECTS.DAT, are left alone.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "menu/workdir.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes text(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

// Sets or unsets an environment variable for the scope.
class Env {
public:
    // Records whether the variable existed, and its value, before changing it, so the destructor
    // restores it exactly, including the unset case. A null value unsets. Only the name pointer is
    // kept, so it must outlive the object; here it is always a literal.
    Env(const char *name, const char *value) : name(name)
    {
        const char *was = getenv(name);
        had = was != nullptr;
        if (had)
            old = was;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Env()
    {
        if (had)
            setenv(name, old.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char *name;
    bool had;
    std::string old;
};

TEST(WorkDir, TheUserFolderFollowsXdgDataHomeThenHome)
{
    struct Case {
        const char *xdg, *home, *want;
    } cases[] = {
        {"/data", "/home/u", "/data/kaz"},
        {nullptr, "/home/u", "/home/u/.local/share/kaz"},
        {"", "/home/u", "/home/u/.local/share/kaz"},
        {"relative/data", "/home/u", "/home/u/.local/share/kaz"},
        {"/with space/'q'", nullptr, "/with space/'q'/kaz"},
        {nullptr, nullptr, nullptr},
        {nullptr, "relative", nullptr},
    };
    for (const Case &c : cases) {
        // Both guards are made and destroyed within each iteration, so every case starts from the
        // process's own environment.
        Env xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        char buf[PATH_MAX];
        int ok = userfolder(buf, sizeof buf);
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(ok, c.want != nullptr);
        if (ok && c.want) {
            EXPECT_EQ(std::string(buf), c.want);
        }
    }
    // "/" plus PATH_MAX x's is one byte longer than the buffer before "/kaz" is even added, so
    // userfolder must return 0.
    Env xdg("XDG_DATA_HOME", std::string(PATH_MAX, 'x').insert(0, "/").c_str());
    char small[PATH_MAX];
    EXPECT_EQ(userfolder(small, sizeof small), 0) << "a folder name too long is no folder";
}

TEST(WorkDir, TheInstalledObjectsAreBesideTheProgramsFolder)
{
    struct Case {
        const char *exe, *want;
    } cases[] = {
        {"/usr/bin/kaz", "/usr/share/kaz/OBJECTS.DAT"},
        {"/usr/games/kaz", "/usr/share/kaz/OBJECTS.DAT"},
        {"/home/u/.local/bin/kaz", "/home/u/.local/share/kaz/OBJECTS.DAT"},
        {"/tmp/un packed/usr/bin/kaz", "/tmp/un packed/usr/share/kaz/OBJECTS.DAT"},
        {"/bin/kaz", "/share/kaz/OBJECTS.DAT"},
        {"/kaz", "/share/kaz/OBJECTS.DAT"},
        {"kaz", nullptr},
        {"bin/kaz", nullptr},
    };
    for (const Case &c : cases) {
        char buf[PATH_MAX];
        int ok = objectsbeside(c.exe, buf, sizeof buf);
        EXPECT_EQ(ok, c.want != nullptr) << c.exe;
        if (ok && c.want) {
            EXPECT_EQ(std::string(buf), c.want) << c.exe;
        }
    }
    char tiny[8];
    // Eight bytes cannot hold the full path, so the call must fail.
    EXPECT_EQ(objectsbeside("/usr/bin/kaz", tiny, sizeof tiny), 0);
}

// The first start: the folder and its parents are made, OBJECTS.DAT is a
// copy of the installed one, kaz.inf names the first game WAD that is there.
TEST(WorkDir, TheFirstStartCopiesTheObjectsAndNamesTheFirstGameWadFound)
{
    ScratchDir scratch(false);
    fs::create_directory("wads");
    // folder.wad is a directory with a WAD's name, which the search must pass over. The other two
    // are four-byte files, enough to be named.
    fs::create_directory("wads/folder.wad");
    ASSERT_TRUE(write_file("wads/freedoom1.wad", text("IWAD")));
    ASSERT_TRUE(write_file("wads/doom1.wad", text("IWAD")));
    std::string w = scratch.path() + "/wads/";
    struct Case {
        std::vector<std::string> wads;
        const char *want; // kaz.inf's line, or null for none
    } cases[] = {
        {{w + "doom.wad", w + "doom1.wad", w + "freedoom1.wad"}, "doom1.wad"},
        {{w + "doom.wad", w + "folder.wad", w + "freedoom1.wad"}, "freedoom1.wad"},
        {{w + "doom.wad", w + "none.wad"}, nullptr},
        {{}, nullptr},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A fresh nested path per case, so each run must also create share and its parents.
        std::string folder = scratch.path() + "/case" + std::to_string(n++) + "/share/kaz";
        std::vector<const char *> wads;
        for (const std::string &s : c.wads)
            wads.push_back(s.c_str());
        ASSERT_EQ(prepareworkdir(folder.c_str(), objects_dat_path().c_str(), wads.data(),
                                 int(wads.size())),
                  1);
        // The new folder must be owner-only, 0700, with no group or other bits.
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(read_file(folder + "/OBJECTS.DAT"), read_file(objects_dat_path()));
        EXPECT_EQ(fs::exists(folder + "/kaz.inf"), c.want != nullptr) << folder;
        if (c.want) {
            EXPECT_EQ(read_file(folder + "/kaz.inf"), text(w + c.want + "\n"));
        }
        // Only OBJECTS.DAT, plus kaz.inf when a WAD was found; a leftover temporary file would
        // raise the count.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                  c.want ? 2 : 1)
            << "no temporary file is left behind";
    }
}

TEST(WorkDir, AUsersOwnFilesAreNeverReplaced)
{
    ScratchDir scratch(false);
    ASSERT_TRUE(write_file("game.wad", text("IWAD")));
    std::string wad = scratch.path() + "/game.wad";
    const char *wads[] = {wad.c_str()};
    fs::create_directories("kaz");
    ASSERT_TRUE(write_file("kaz/OBJECTS.DAT", text("edited by the user")));
    ASSERT_TRUE(write_file("kaz/kaz.inf", text("/my/own.wad\n")));
    // Running twice shows that neither a first nor a later start replaces the user's edited
    // copies.
    for (int start = 0; start < 2; start++) {
        ASSERT_EQ(prepareworkdir("kaz", objects_dat_path().c_str(), wads, 1), 1);
        EXPECT_EQ(read_file("kaz/OBJECTS.DAT"), text("edited by the user"));
        EXPECT_EQ(read_file("kaz/kaz.inf"), text("/my/own.wad\n"));
    }
    // A kaz.inf the user emptied is theirs as well.
    ASSERT_TRUE(write_file("kaz/kaz.inf", {}));
    ASSERT_EQ(prepareworkdir("kaz", objects_dat_path().c_str(), wads, 1), 1);
    EXPECT_TRUE(read_file("kaz/kaz.inf").empty());
}

TEST(WorkDir, WithoutAnyObjectsTheFolderIsNotReady)
{
    ScratchDir scratch(false);
    // A null objects path, a missing one, and a file standing where a parent folder must go all
    // return 0. The second must leave no partial copy behind.
    EXPECT_EQ(prepareworkdir((scratch.path() + "/a").c_str(), nullptr, nullptr, 0), 0);
    EXPECT_EQ(
        prepareworkdir((scratch.path() + "/b").c_str(), "/nonexistent/OBJECTS.DAT", nullptr, 0), 0);
    EXPECT_FALSE(fs::exists(scratch.path() + "/b/OBJECTS.DAT"));
    ASSERT_TRUE(write_file("file", text("x")));
    EXPECT_EQ(prepareworkdir((scratch.path() + "/file/kaz").c_str(), objects_dat_path().c_str(),
                             nullptr, 0),
              0)
        << "a file where a folder must go";
}

// The program moves into the user's folder only from a folder without
// OBJECTS.DAT; the test program has no installed copy beside it, so the
// user's folder counts only once it holds one.
TEST(WorkDir, TheProgramMovesOnlyWhenItsFolderLacksTheObjects)
{
    ScratchDir scratch(false);
    std::string data = scratch.path() + "/data";
    Env xdg("XDG_DATA_HOME", data.c_str());
    fs::create_directories("start");
    fs::current_path("start");

    // Neither the start folder nor the user folder holds OBJECTS.DAT yet, so workdir stays put.
    workdir();
    EXPECT_EQ(fs::current_path(), fs::path(scratch.path()) / "start") << "nothing to work with";

    fs::create_directories(data + "/kaz");
    fs::copy_file(objects_dat_path(), data + "/kaz/OBJECTS.DAT");
    // Now the user folder holds OBJECTS.DAT, so workdir changes the process's current folder into
    // it.
    workdir();
    EXPECT_EQ(fs::current_path(), fs::path(data) / "kaz");

    fs::current_path(scratch.path() + "/start");
    fs::copy_file(objects_dat_path(), "OBJECTS.DAT");
    // The start folder has its own OBJECTS.DAT, so workdir stays even though the user folder is
    // ready.
    workdir();
    EXPECT_EQ(fs::current_path(), fs::path(scratch.path()) / "start") << "a folder of its own";
}

} // namespace
