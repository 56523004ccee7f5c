// A termination request while a level is open ends the program with exit
// code 0 on the text screen and loses no edit: unsaved changes, a dialog's
// included while it is still open, are written as W writes them, and the
// PWAD that was there is kept as KAZ_E1M1.BAK.  An unchanged level writes
// nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "editor/editor.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "support/editlevel.h"
#include "support/fixture.h"
#include "support/screen.h"

namespace {

using namespace ed;

void report()
{
    std::fprintf(stderr, "ended in mode %d\n", fg_getmode());
}

class Terminate : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(set_up_edit_level(&original)); }
    // Runs the level in a child process: the edits, then the request from
    // inside a poll; the child must end with exit code 0 on the text screen.
    void request(int sig, std::function<void()> edit)
    {
        EXPECT_EXIT(
            {
                std::atexit(report);
                run_stages({edit, [sig] {
                                std::raise(sig);
                                hl_move(160, 100);
                            }});
                runkaz("game.wad", "E1M1");
                std::fprintf(stderr, "left the level\n");
                std::_Exit(3);
            },
            testing::ExitedWithCode(0), "ended in mode 3");
    }

    ScratchDir dir;
    std::vector<unsigned char> original;
};

TEST_F(Terminate, AnUnsavedDragIsSavedAndTheOldPwadKept)
{
    request(SIGTERM, [] { hl_drag(T2X, T2Y, 30, 180, 2); });
    std::vector<int> t2 = saved_thing(read_file("KAZ_E1M1.WAD"), T2);
    ASSERT_EQ(t2.size(), 5u);
    EXPECT_EQ(t2[0], 30);
    EXPECT_EQ(t2[1], 399 - 180);
    EXPECT_EQ(read_file("KAZ_E1M1.BAK"), original);
}

// The thing editor is still open when the request comes: its turn of the
// thing is already in the record, though the level is not yet marked changed.
TEST_F(Terminate, AnOpenDialogsEditIsSaved)
{
    request(SIGHUP, [] {
        hl_click(T2X, T2Y);
        hl_click(279, 19); // " + ": 45 degrees more
    });
    std::vector<int> was = saved_thing(original, T2),
                     now = saved_thing(read_file("KAZ_E1M1.WAD"), T2);
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(now[2], (was[2] + 45) % 360);
    EXPECT_EQ(read_file("KAZ_E1M1.BAK"), original);
}

// The thing and sidedef dialogs write their record only when they close; a
// request while one is open still saves what it shows.
TEST_F(Terminate, AFlagToggledInAnOpenThingDialogIsSaved)
{
    request(SIGTERM, [] {
        hl_click(T2X, T2Y);
        hl_click(173 + 20, 23 + 4); // " Deaf "
    });
    std::vector<int> was = saved_thing(original, T2),
                     now = saved_thing(read_file("KAZ_E1M1.WAD"), T2);
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(now[4], was[4] ^ 8);
    EXPECT_EQ(now[3], was[3]);
    EXPECT_EQ(read_file("KAZ_E1M1.BAK"), original);
}

TEST_F(Terminate, AnUnchangedLevelWritesNothing)
{
    request(SIGINT, [] { hl_move(200, 20); });
    EXPECT_EQ(read_file("KAZ_E1M1.WAD"), original);
    EXPECT_TRUE(read_file("KAZ_E1M1.BAK").empty());
}

} // namespace
