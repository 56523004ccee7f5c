// Termination requests end the program at its next input read, on the main
// thread: the hook runs once, then the text screen comes back and the
// program ends with exit code 0.
#include "platform/fg.h"
#include "platform/headless.h"
#include "platform/terminate.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

int hook_runs = 0;

void poll()
{
    int x, y, b;
    fg_mousepos(&x, &y, &b);
}

// Reads input itself, as a save's notice would: that must not end the
// program from inside the hook.
int hook()
{
    hook_runs++;
    std::fprintf(stderr, "hook in mode %d\n", fg_getmode());
    poll();
    fg_waitfor(2);
    return 1;
}

void report()
{
    std::fprintf(stderr, "ended in mode %d after %d hook run(s)\n", fg_getmode(), hook_runs);
}

// Leaves the graphics mode with a script that lasts, and a request pending.
void arrange(int sig)
{
    hl_reset();
    term_sethook(hook);
    std::atexit(report);
    fg_setmode(20);
    for (int i = 0; i < 5; i++)
        hl_move(i, i);
    poll();
    std::raise(sig);
}

} // namespace

// Whatever input read comes next, a poll or not, ends the program.
TEST(PlatformTerminateDeathTest, EachRequestEndsAtTheNextInputRead)
{
    const struct {
        int sig;
        const char *read;
        void (*next)();
    } cases[] = {
        {SIGTERM, "a poll", poll},
        {SIGINT, "a held-key test", [] { fg_kbtest(1); }},
        {SIGHUP, "a wait", [] { fg_waitfor(1); }},
        {SIGTERM, "a typed-key read", [] { fg_intkey(); }},
    };
    for (const auto &c : cases)
        EXPECT_EXIT(
            {
                arrange(c.sig);
                c.next();
                std::fprintf(stderr, "went on\n");
                std::_Exit(3);
            },
            testing::ExitedWithCode(0), "hook in mode 20\nended in mode 3 after 1 hook run")
            << c.sig << " then " << c.read;
}

// nohup and background jobs start a program with these ignored; the user
// asked for that.
TEST(PlatformTerminateDeathTest, ASignalIgnoredAtStartStaysIgnored)
{
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            arrange(SIGHUP);
            poll();
            std::fprintf(stderr, "went on\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(3), "went on");
}

// A hook that could not do its work (the level could not be saved) makes the
// end a failure, still on the text screen.
TEST(PlatformTerminateDeathTest, AHookThatFailedEndsWithExitCode1)
{
    EXPECT_EXIT(
        {
            arrange(SIGTERM);
            term_sethook([] { return 0; });
            poll();
            std::_Exit(3);
        },
        testing::ExitedWithCode(1), "ended in mode 3");
}

TEST(PlatformTerminate, NoRequestNoEnd)
{
    hl_reset();
    term_sethook(hook);
    hl_move(1, 1);
    poll();
    term_check();
    EXPECT_FALSE(term_requested());
    EXPECT_EQ(hook_runs, 0);
    EXPECT_GE(term_fd(), 0) << "a backend can watch for requests";
    term_sethook(nullptr);
}
