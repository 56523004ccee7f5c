// Termination requests become a flag and a byte in a pipe: a signal handler
// may do little more, and the program's own code must run on the main thread,
// between two input reads, where its data is whole.
#include "platform/terminate.h"
#include "platform/fg.h"
#include "platform/model.h"
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Set by the handler; read between input reads.
volatile std::sig_atomic_t requested = 0;

// The handler writes a byte to [1]; a backend that waits where a signal
// cannot reach watches [0].
int wake_pipe[2] = {-1, -1};

// What runs before the program ends, and whether the end has begun (the
// hook may read input, and must not run again from there).
int (*end_hook)() = nullptr;
int ending = 0;

int listening = 0;

void on_signal(int)
{
    int saved = errno;
    requested = 1;
    if (wake_pipe[1] >= 0) {
        char c = 1;
        ssize_t n = write(wake_pipe[1], &c, 1);
        (void)n;
    }
    errno = saved;
}

} // namespace

void term_listen()
{
    if (listening)
        return;
    listening = 1;
    if (pipe(wake_pipe) == 0) {
        fcntl(wake_pipe[0], F_SETFD, FD_CLOEXEC);
        fcntl(wake_pipe[1], F_SETFD, FD_CLOEXEC);
        fcntl(wake_pipe[1], F_SETFL, O_NONBLOCK);
    } else {
        wake_pipe[0] = wake_pipe[1] = -1;
    }
    static const int requests[] = {SIGTERM, SIGINT, SIGHUP};
    for (int sig : requests) {
        struct sigaction old;
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        struct sigaction sa = {};
        sa.sa_handler = on_signal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(sig, &sa, nullptr);
    }
}

void term_sethook(int (*hook)())
{
    end_hook = hook;
    term_listen();
}

int term_requested()
{
    return requested != 0;
}

int term_fd()
{
    return wake_pipe[0];
}

void term_check()
{
    if (!requested || ending)
        return;
    ending = 1;
    int saved = end_hook ? end_hook() : 1;
    fg_setmode(MODE_TEXT);
    std::fflush(stdout);
    std::exit(saved ? 0 : 1);
}
