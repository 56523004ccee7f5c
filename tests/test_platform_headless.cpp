// The test driver itself: a script that runs dry ends the test with a clear
// report, the idle callback can look at the screen and queue more, and the
// simulated absences behave like the real ones.
#include "platform/console.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

// Only the driver ending the process stops this loop.
void poll_mouse_forever()
{
    int x, y, b;
    for (;;)
        fg_mousepos(&x, &y, &b);
}

// One poll, so a queued step such as a held key takes effect.
void poll_mouse_once()
{
    int x, y, b;
    fg_mousepos(&x, &y, &b);
}

} // namespace

TEST(PlatformHeadlessDeathTest, RunningDryEndsWithAReport)
{
    // EXPECT_EXIT runs the block in a child process. Once the click's steps are used up, the next
    // poll finds the script empty with no idle callback, and the driver exits with 86 and a report
    // naming the read, the poll count and the last step.
    EXPECT_EXIT(
        {
            hl_reset();
            hl_click(12, 34);
            poll_mouse_forever();
        },
        testing::ExitedWithCode(86),
        "fg_mousepos polled after 3 polls.*no idle callback.*last step: x=-1 y=-1 buttons=0");
}

TEST(PlatformHeadlessDeathTest, BusyWaitOnAKeyRunsDryToo)
{
    // After the poll the key stays down, and each repeated test of one key counts as a poll, so
    // the busy wait drains the script.
    EXPECT_EXIT(
        {
            hl_reset();
            fg_kbinit(1);
            hl_hold(17);
            poll_mouse_once();
            while (fg_kbtest(17))
                ;
        },
        testing::ExitedWithCode(86), "fg_kbtest\\(17\\) polled after 1 polls.*keydown=17");
}

TEST(PlatformHeadlessDeathTest, ConsoleKeyReadRunsDry)
{
    // Only a move is queued and no key ever arrives.
    EXPECT_EXIT(
        {
            hl_reset();
            hl_move(1, 1);
            con_getkey();
        },
        testing::ExitedWithCode(86), "con_getkey polled after 1 polls");
}

TEST(PlatformHeadlessDeathTest, IdleCallbackThatQueuesNothing)
{
    // A callback that adds no steps ends the run just as an empty script does; no step was ever
    // taken, hence "none".
    EXPECT_EXIT(
        {
            hl_reset();
            hl_on_idle([] {});
            poll_mouse_forever();
        },
        testing::ExitedWithCode(86), "idle callback queued nothing.*last step: none");
}

// Reads that never poll cannot move the script on, however many steps wait.
TEST(PlatformHeadlessDeathTest, ReadsThatNeverPollEndWithAReport)
{
    // A name for the failure message, a loop that never returns, and the pattern the report must
    // contain.
    const struct {
        const char *name;
        void (*loop)();
        const char *report;
    } cases[] = {
        {"fg_intkey",
         [] {
             for (;;)
                 fg_intkey();
         },
         "the last fg_intkey"},
        {"fg_waitfor",
         [] {
             for (;;)
                 fg_waitfor(1);
         },
         "the last fg_waitfor"},
        {"fg_kbtest of two keys",
         [] {
             // Alternating two keys never repeats the last test, so neither counts as a poll.
             for (;;) {
                 fg_kbtest(17);
                 fg_kbtest(29);
             }
         },
         "the last fg_kbtest\\((17|29)\\)"},
    };
    // Each case exits in its own child, so all three run.
    for (const auto &c : cases)
        EXPECT_EXIT(
            {
                hl_reset();
                fg_kbinit(1);
                hl_move(1, 1);
                c.loop();
            },
            testing::ExitedWithCode(86), std::string("cannot advance.*") + c.report)
            << c.name;
}

// The callback runs when the script is empty, sees what the program drew,
// and answers with more steps.
TEST(PlatformHeadless, IdleCallbackQueuesMore)
{
    hl_reset();
    fg_setmode(20);
    fg_resize(640, 400);
    int calls = 0;
    // The first call sees a blank page and queues a move, read as x = 1; once colour 114 is drawn,
    // the next call queues a click.
    hl_on_idle([&] {
        calls++;
        if (fg_getpixel(5, 5) == 114)
            hl_click(5, 5);
        else
            hl_move(1, 1);
    });
    int x, y, b;
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(x, 1);
    fg_setcolor(114);
    fg_point(5, 5);
    do
        fg_mousepos(&x, &y, &b);
    while (!(b & 1));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(hl_pending(), 1);
    // The callback captures calls by reference; clearing it keeps later tests from calling it.
    hl_on_idle(nullptr);
}

TEST(PlatformHeadless, StepsLastTheirPolls)
{
    hl_reset();
    // The move lasts three polls; the button step that follows carries no position.
    hl_move(7, 8, 3);
    hl_buttons(2);
    int x, y, b;
    for (int i = 0; i < 3; i++) {
        fg_mousepos(&x, &y, &b);
        EXPECT_EQ(x, 7);
        EXPECT_EQ(b, 0);
    }
    fg_mousepos(&x, &y, &b);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(x, 7) << "a step without a position keeps the pointer";
    EXPECT_EQ(hl_polls(), 4);
    // fg_waitfor advances the simulated clock by its argument.
    fg_waitfor(15);
    EXPECT_EQ(hl_ticks(), 15);
}

// The kit's message goes to standard output, where the program's start-up
// messages go, and the program ends with exit code 1.
TEST(PlatformHeadlessDeathTest, NoDisplay)
{
    // mkstemp fills in the Xs to make a unique name; only the path is needed.
    char path[] = "/tmp/kaz_nodisplay_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EXIT(
        {
            std::freopen(path, "w", stdout);
            hl_reset();
            hl_set_nodisplay(1);
            fg_mouseini();
        },
        testing::ExitedWithCode(1), "");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    // Keeps the newline; with none, find returns npos and npos + 1 is 0, giving an empty string.
    std::string first = text.str().substr(0, text.str().find('\n') + 1);
    EXPECT_EQ(first, "Fastgraph/Light video driver not installed.\n");
    EXPECT_GT(text.str().size(), first.size() + 1) << "a second line gives the cause";
}

TEST(PlatformHeadless, SavesTheShownPictureAsPng)
{
    hl_reset();
    char path[] = "/tmp/kaz_png_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // A PNG starts with an 8-byte signature whose second byte is 'P', followed by the IHDR chunk,
    // which holds the width and height big-endian at bytes 16 and 20.
    auto size = [&](int *w, int *h) {
        std::ifstream in(path, std::ios::binary);
        unsigned char head[24] = {};
        in.read((char *)head, 24);
        EXPECT_EQ(head[1], 'P');
        *w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
        *h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
    };
    int w, h;
    // Before any mode switch the picture is 640 by 400; mode 20 gives 320 by 200.
    ASSERT_EQ(hl_save_png(path), 1);
    size(&w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    fg_setmode(20);
    ASSERT_EQ(hl_save_png(path), 1);
    size(&w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    std::remove(path);
    // A path that cannot be opened returns 0.
    EXPECT_EQ(hl_save_png("/nonexistent/dir/x.png"), 0);
}
