// The scripted input of the test driver: steps queued by the test, consumed
// one per poll, and the idle callback that may queue more.  A program that
// polls past the end of its script, or that keeps reading input without ever
// polling, ends with exit code 86 and says where, instead of waiting for
// input that never comes.
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/headless/driver.h"
#include "platform/model.h"
#include <cstdio>
#include <deque>
#include <string>
#include <unistd.h>

namespace {

// Steps not yet consumed, in order.
std::deque<hl_step> script;

// Runs when a poll finds the script empty; may queue more steps.
std::function<void()> idle;

// The step in force and how many more polls it lasts; the last step is kept
// for the report when the script runs dry.
hl_step current;
int have_current = 0;
int polls_left = 0;

// Polls consumed so far.
long poll_count = 0;

// Input reads and waits since the last poll that consume no step; a program
// that only ever makes these (fg_intkey, fg_waitfor, fg_kbtest of one key and
// then another) would wait forever for a script that cannot move.
enum { STALL_LIMIT = 100000 };
long stalled_reads = 0;

std::string describe(const hl_step &s)
{
    std::string typed;
    for (unsigned char c : s.typed) {
        char buf[8];
        std::snprintf(buf, sizeof buf, c >= 32 && c < 127 ? "%c" : "\\x%02X", c);
        typed += buf;
    }
    char buf[200];
    std::snprintf(buf, sizeof buf, "x=%d y=%d buttons=%d keydown=%d keyup=%d typed=\"%s\" polls=%d",
                  s.x, s.y, s.buttons, s.keydown, s.keyup, typed.c_str(), s.polls);
    return buf;
}

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "headless: %s\n", why.c_str());
    std::fprintf(stderr, "headless: last step: %s\n",
                 have_current ? describe(current).c_str() : "none (no step was ever consumed)");
    std::fflush(stderr);
    _exit(86);
}

[[noreturn]] void run_dry(const std::string &who, int had_callback)
{
    fail("the script ran dry: " + who + " polled after " + std::to_string(poll_count) +
         " polls, and " +
         (had_callback ? "the idle callback queued nothing"
                       : "there is no idle callback to queue more"));
}

// Typed text holds keystrokes: a character code, or 0 followed by a scan code.
void apply(const hl_step &s)
{
    if (s.x != -1 || s.y != -1)
        mouse_place(s.x != -1 ? s.x : mouse_x, s.y != -1 ? s.y : mouse_y);
    if (s.buttons != -1)
        mouse_buttons = s.buttons;
    if (s.keydown)
        key_down(s.keydown);
    if (s.keyup)
        key_up(s.keyup);
    for (size_t i = 0; i < s.typed.size(); i++) {
        unsigned char c = (unsigned char)s.typed[i];
        if (c == 0 && i + 1 < s.typed.size())
            key_stroke(0, (unsigned char)s.typed[++i]);
        else
            key_stroke(c, 0);
    }
    vid_changed = 1;
}

void advance(const std::string &who)
{
    stalled_reads = 0;
    if (polls_left > 0) {
        polls_left--;
        poll_count++;
        return;
    }
    int had_callback = 0;
    if (script.empty() && idle) {
        std::function<void()> callback = idle;
        had_callback = 1;
        callback();
    }
    if (script.empty())
        run_dry(who, had_callback);
    current = script.front();
    script.pop_front();
    have_current = 1;
    apply(current);
    polls_left = (current.polls < 1 ? 1 : current.polls) - 1;
    poll_count++;
}

} // namespace

void hl_script_reset()
{
    script.clear();
    idle = nullptr;
    current = hl_step();
    have_current = 0;
    polls_left = 0;
    poll_count = 0;
    stalled_reads = 0;
}

void hl_stalled_read(const char *who, int scan)
{
    if (++stalled_reads < STALL_LIMIT)
        return;
    char key[16] = "";
    if (scan >= 0)
        std::snprintf(key, sizeof key, "(%d)", scan);
    char why[300];
    std::snprintf(why, sizeof why,
                  "the script cannot advance: %ld input reads and waits after %ld polls consumed "
                  "no step, the last %s%s (only fg_mousepos, a repeated fg_kbtest and con_getkey "
                  "consume steps)",
                  stalled_reads, poll_count, who, key);
    fail(why);
}

// Every poll consumes one step, so there is always something new and the
// driver never waits.
int be_pump(be_read call, int arg)
{
    if (call == BE_MOUSEPOS)
        advance("fg_mousepos");
    else if (call == BE_KBTEST)
        advance("fg_kbtest(" + std::to_string(arg) + ")");
    else
        advance("con_getkey");
    return 1;
}

void be_peek(be_read call, int arg)
{
    if (call == BE_KBTEST)
        hl_stalled_read("fg_kbtest", arg);
    else
        hl_stalled_read(call == BE_INTKEY ? "fg_intkey" : "con_getkey");
}

void be_wait(int) {}

void hl_queue(const hl_step &step)
{
    script.push_back(step);
}

void hl_on_idle(std::function<void()> callback)
{
    idle = std::move(callback);
}

int hl_pending()
{
    return int(script.size());
}

long hl_polls()
{
    return poll_count;
}
