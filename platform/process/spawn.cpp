// Another program started as a process of its own, with an argument vector
// and no shell, so that any path (spaces, quotes) reaches it as it is.
#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/fg.h"
#include "platform/model.h"

extern char **environ;

namespace {

// A tick of the PC clock, the step of the wait, in nanoseconds.
constexpr long TICK_NS = 54945055;

// Where Debian installs its games, engines among them.
const char GAMES[] = "/usr/games";

int executable(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode) && access(path, X_OK) == 0;
}

int fits(int n, size_t size)
{
    return n > 0 && size_t(n) < size;
}

long since(const timespec &start)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec);
}

// Each step shows the window and answers the desktop for a tick, and lasts
// at least a tick of real time whatever the backend's wait took, so that the
// wait neither spins nor wakes the program more often than the clock does.
void waitforexit(pid_t pid)
{
    for (;;) {
        int status;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            return;
        timespec start;
        clock_gettime(CLOCK_MONOTONIC, &start);
        fg_waitfor(1);
        long left = TICK_NS - since(start);
        if (left > 0) {
            timespec rest = {0, left};
            nanosleep(&rest, nullptr);
        }
    }
}

// Keys, clicks and pointer moves meant for the other program's window must
// not act on the map once it is gone: the pointer goes back where it was.
void dropinput(int x, int y)
{
    key_forget();
    mq_clear();
    mouse_buttons = 0;
    mouse_place(x, y);
    be_viewmoved();
}

} // namespace

int proc_find(const char *name, char *buf, size_t size)
{
    if (!name[0])
        return 0;
    if (strchr(name, '/'))
        return fits(snprintf(buf, size, "%s", name), size) && executable(buf);
    // An empty entry of PATH would mean the current folder, the level
    // folder, where no program is looked for.
    const char *path = getenv("PATH");
    for (const char *p = path ? path : ""; *p;) {
        size_t len = strcspn(p, ":");
        if (len && fits(snprintf(buf, size, "%.*s/%s", int(len), p, name), size) && executable(buf))
            return 1;
        p += len + (p[len] == ':');
    }
    return fits(snprintf(buf, size, "%s/%s", GAMES, name), size) && executable(buf);
}

// The program gets an empty signal mask.  The signals KAZ catches for its own
// termination go back to their default actions as the program starts, and
// those ignored when KAZ was started (nohup) stay ignored for it too.
int proc_run(const char *path, const char *const argv[])
{
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0)
        return 0;
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    int x = mouse_x, y = mouse_y;
    pid_t pid;
    int err = posix_spawn(&pid, path, nullptr, &attr, const_cast<char *const *>(argv), environ);
    posix_spawnattr_destroy(&attr);
    if (err != 0)
        return 0;
    waitforexit(pid);
    dropinput(x, y);
    return 1;
}
