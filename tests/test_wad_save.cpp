// Saving over whatever stands in the PWAD's place: a file KAZ did not load
// the level from is kept, a read-only one is refused, a link is followed, and
// neither a planted link, a killed save nor a second KAZ saving at the same
// time can cost a byte.
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "editor/dialog.h"
#include "platform/fg.h"
#include "support/fixture.h"
#include "support/gamewad.h"
#include "support/openlevel.h"
#include "wad/wad.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes text(const char *s)
{
    return Bytes(s, s + strlen(s));
}

// Names in the folder that are temporary files of E1M1's saves.
int temporaries(const char *folder = ".")
{
    int n = 0;
    for (auto &e : fs::directory_iterator(folder))
        n += e.path().filename().string().rfind("KAZ_E1M1.TMP.", 0) == 0;
    return n;
}

class SavePlace : public ::testing::Test {
protected:
    ScratchDir scratch{false};
    void SetUp() override
    {
        ASSERT_TRUE(tiny_wad().write("game.wad"));
        game = read_file("game.wad");
    }
    void TearDown() override
    {
        pwadwrite = fwrite;
        close_game_wad();
    }
    // The level opened as the editor opens it, its first thing moved to x.
    static int open(int16_t x)
    {
        if (!open_game_wad("game.wad") || !readmap("E1M1"))
            return 0;
        map.things[0].x = x;
        return 1;
    }
    // E1M1 loads from its PWAD, with its first thing at x.
    static bool loadsback(int16_t x)
    {
        releasemem();
        bool ok = pwadexists("E1M1") && map.things[0].x == x;
        releasemem();
        return ok;
    }
    // The PWAD KAZ writes for the level with its first thing at x.
    static Bytes pwadwith(int16_t x)
    {
        Bytes saved;
        if (open(x) && savepwad("E1M1"))
            saved = read_file("KAZ_E1M1.WAD");
        close_game_wad();
        fs::remove("KAZ_E1M1.WAD");
        return saved;
    }
    Bytes game;
};

TEST_F(SavePlace, OnlyAFileTheLevelCameFromOrKazWroteIsReplacedWithoutAKeep)
{
    const Bytes own = pwadwith(5), other = pwadwith(6);
    Bytes truncated = own;
    truncated.resize(100);
    const Bytes none;
    struct {
        const char *what;
        Bytes before; // in KAZ_E1M1.WAD's place when the level opens (empty: nothing)
        Bytes after;  // put there while it is open (empty: left as it is)
        bool kept;
    } cases[] = {
        {"nothing there", none, none, false},
        {"the PWAD the level was loaded from", own, none, false},
        {"another tool's WAD with more lumps", tiny_wad().bytes(), none, true},
        {"a truncated PWAD", truncated, none, true},
        {"a file that is no WAD", text("notes"), none, true},
        {"a PWAD written by another KAZ after loading", own, other, true},
        {"a PWAD that came after loading from the game WAD", none, other, true},
    };
    for (auto &c : cases) {
        fs::remove("KAZ_E1M1.WAD");
        ASSERT_TRUE(write_file("KAZ_E1M1.BAK", text("an older keep")));
        if (!c.before.empty()) {
            ASSERT_TRUE(write_file("KAZ_E1M1.WAD", c.before));
        }
        ASSERT_TRUE(open(11)) << c.what;
        // As another program saves: a new file renamed into the place.
        if (!c.after.empty()) {
            ASSERT_TRUE(write_file("incoming", c.after));
            fs::rename("incoming", "KAZ_E1M1.WAD");
        }
        const Bytes there = read_file("KAZ_E1M1.WAD");
        EXPECT_EQ(savepwad("E1M1"), 1) << c.what;
        EXPECT_EQ(pwadkeptbak, c.kept ? 1 : 0) << c.what;
        EXPECT_EQ(read_file("KAZ_E1M1.BAK"), c.kept ? there : text("an older keep")) << c.what;
        EXPECT_TRUE(loadsback(11)) << c.what;
        // What KAZ wrote itself is its own: the next save keeps nothing.
        EXPECT_EQ(savepwad("E1M1"), 1) << c.what;
        EXPECT_EQ(pwadkeptbak, 0) << c.what;
        EXPECT_EQ(read_file("KAZ_E1M1.BAK"), c.kept ? there : text("an older keep")) << c.what;
        close_game_wad();
    }
    EXPECT_EQ(temporaries(), 0);
}

TEST_F(SavePlace, TheSavesNoticeSaysThatTheOldFileWasKept)
{
    ASSERT_TRUE(write_file("KAZ_E1M1.WAD", text("somebody's file")));
    hl_reset();
    ASSERT_EQ(open_level("game.wad", "E1M1"), 1);
    const Bytes before = page_copy();
    Bytes shown;
    run_stages({[&] {
        shown = page_copy();
        hl_queue(step(-1, -1, -1));
        hl_press_key(57);
    }});
    EXPECT_EQ(writepwad("E1M1"), 1);
    EXPECT_EQ(read_file("KAZ_E1M1.BAK"), text("somebody's file"));
    EXPECT_EQ(page_copy(), before);
    EXPECT_EQ(hl_pending(), 0); // it waited for the key

    // The notice box in the look of the others, wide enough for its text.
    box3d(68, 92, 251, 107);
    fg_setcolor(0);
    fg_move(76, 103);
    fg_print("Old PWAD Kept as .BAK", 21);
    EXPECT_EQ(page_copy(), shown);
    close_level();
}

TEST_F(SavePlace, TheSaveOnATerminationRequestAlwaysKeepsThePwadThatWasThere)
{
    const Bytes own = pwadwith(5);
    ASSERT_TRUE(write_file("KAZ_E1M1.WAD", own));
    ASSERT_TRUE(write_file("KAZ_E1M1.BAK", text("an older keep")));
    ASSERT_TRUE(open(12));
    ASSERT_EQ(savepwadbak("E1M1"), 1);
    EXPECT_EQ(pwadkeptbak, 1);
    EXPECT_EQ(read_file("KAZ_E1M1.BAK"), own);
    EXPECT_TRUE(loadsback(12));

    // With nothing in the place, there is nothing to keep.
    fs::remove("KAZ_E1M1.WAD");
    fs::remove("KAZ_E1M1.BAK");
    ASSERT_TRUE(open(13));
    ASSERT_EQ(savepwadbak("E1M1"), 1);
    EXPECT_EQ(pwadkeptbak, 0);
    EXPECT_FALSE(fs::exists("KAZ_E1M1.BAK"));
    EXPECT_TRUE(loadsback(13));

    // Somebody else's file, kept by a save of this session, stays the .BAK:
    // the termination save then keeps nothing of KAZ's own.
    ASSERT_TRUE(write_file("KAZ_E1M1.WAD", text("somebody's file")));
    ASSERT_TRUE(open(14));
    ASSERT_EQ(savepwad("E1M1"), 1);
    map.things[0].x = 15;
    ASSERT_EQ(savepwadbak("E1M1"), 1);
    EXPECT_EQ(pwadkeptbak, 0);
    EXPECT_EQ(read_file("KAZ_E1M1.BAK"), text("somebody's file"));
    EXPECT_TRUE(loadsback(15));
}

TEST_F(SavePlace, AFileAtAnotherPathGetsTheBytesOfTheSaveAndNothingElseChanges)
{
    ASSERT_TRUE(write_file("KAZ_E1M1.WAD", text("somebody's file")));
    ASSERT_TRUE(open(14));
    fs::create_directory("play");
    ASSERT_EQ(savepwadfile("play/test.wad"), 1);
    EXPECT_EQ(read_file("KAZ_E1M1.WAD"), text("somebody's file"));
    EXPECT_FALSE(fs::exists("KAZ_E1M1.BAK"));
    fs::remove("KAZ_E1M1.WAD");
    ASSERT_EQ(savepwad("E1M1"), 1);
    EXPECT_EQ(read_file("play/test.wad"), read_file("KAZ_E1M1.WAD"));
    EXPECT_EQ(temporaries("play"), 0);
}

TEST_F(SavePlace, AReadOnlyPwadIsRefusedAndUntouched)
{
    const Bytes own = pwadwith(5);
    ASSERT_TRUE(write_file("KAZ_E1M1.WAD", own));
    ASSERT_EQ(chmod("KAZ_E1M1.WAD", 0444), 0);
    ASSERT_TRUE(open(15));
    EXPECT_EQ(savepwad("E1M1"), 0);
    EXPECT_EQ(savepwadbak("E1M1"), 0);
    EXPECT_EQ(read_file("KAZ_E1M1.WAD"), own);
    struct stat st;
    ASSERT_EQ(stat("KAZ_E1M1.WAD", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_FALSE(fs::exists("KAZ_E1M1.BAK"));
    EXPECT_EQ(temporaries(), 0);
}

TEST_F(SavePlace, ALinkedPwadStaysALinkAndItsTargetGetsTheSave)
{
    fs::create_directories("project/maps");
    ASSERT_TRUE(write_file("project/maps/e1m1.wad", pwadwith(5)));
    fs::create_symlink("project/maps/e1m1.wad", "KAZ_E1M1.WAD");
    ASSERT_TRUE(open(16));
    EXPECT_EQ(map.things[0].x, 16); // loaded through the link
    ASSERT_EQ(savepwad("E1M1"), 1);
    EXPECT_EQ(pwadkeptbak, 0);
    EXPECT_TRUE(fs::is_symlink("KAZ_E1M1.WAD"));
    EXPECT_EQ(fs::read_symlink("KAZ_E1M1.WAD"), "project/maps/e1m1.wad");
    EXPECT_TRUE(loadsback(16));
    close_game_wad();
    // The temporary file was made beside the target, not the link.
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(temporaries("project/maps"), 0);
    EXPECT_FALSE(fs::exists("KAZ_E1M1.BAK"));
    EXPECT_FALSE(fs::exists("project/maps/KAZ_E1M1.BAK"));
}

TEST_F(SavePlace, LinksPlantedAtTemporaryNamesCannotRedirectTheSave)
{
    // The fixed name of old, and names of the temporary files' own pattern.
    const char *planted[] = {"KAZ_E1M1.TMP", "KAZ_E1M1.TMP.AAAAAA", "KAZ_E1M1.TMP.zzzzzz"};
    for (const char *name : planted)
        fs::create_symlink("game.wad", name);
    ASSERT_TRUE(open(17));
    for (int i = 0; i < 20; i++)
        ASSERT_EQ(savepwad("E1M1"), 1);
    EXPECT_EQ(read_file("game.wad"), game);
    EXPECT_FALSE(fs::is_symlink("KAZ_E1M1.WAD"));
    EXPECT_TRUE(loadsback(17));
    for (const char *name : planted)
        EXPECT_TRUE(fs::is_symlink(name)) << name;
}

// A write that kills its own process part-way, as kill -9 during a save does.
size_t killedwrite(const void *data, size_t size, size_t count, FILE *f)
{
    static int calls = 0;
    if (++calls == 3) {
        fflush(f);
        raise(SIGKILL);
    }
    return fwrite(data, size, count, f);
}

TEST_F(SavePlace, TheTemporaryFileOfAKilledSaveGoesWithTheNextSave)
{
    ASSERT_TRUE(open(18));
    ASSERT_EQ(savepwad("E1M1"), 1);
    const Bytes saved = read_file("KAZ_E1M1.WAD");
    pid_t pid = fork();
    if (pid == 0) {
        pwadwrite = killedwrite;
        map.things[0].x = 99;
        savepwad("E1M1");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(temporaries(), 1);
    EXPECT_EQ(read_file("KAZ_E1M1.WAD"), saved); // the killed save changed nothing
    ASSERT_EQ(savepwad("E1M1"), 1);
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(pwadkeptbak, 0);
}

// A write slow enough that two saves overlap.
size_t slowwrite(const void *data, size_t size, size_t count, FILE *f)
{
    usleep(300);
    return fwrite(data, size, count, f);
}

TEST_F(SavePlace, TwoSessionsSavingAtOnceEachGetAWholeFile)
{
    pid_t children[2];
    for (int c = 0; c < 2; c++) {
        children[c] = fork();
        if (children[c] == 0) {
            int failed = !open(int16_t(100 + c));
            pwadwrite = slowwrite;
            for (int i = 0; i < 40 && !failed; i++)
                failed = savepwad("E1M1") != 1;
            _exit(failed);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    releasemem();
    ASSERT_EQ(pwadexists("E1M1"), 1);
    EXPECT_TRUE(map.things[0].x == 100 || map.things[0].x == 101) << map.things[0].x;
    EXPECT_EQ(temporaries(), 0);
}

} // namespace
