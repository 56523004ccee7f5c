/*
 * Drives the headless page for the dialog tests. It covers power-on and mode set-up, copies of the
 * whole page or of one rectangle, and a queue of stages. The idle hook pops one stage each time
 * the scripted input runs dry. dialog_screen fills the page with a pattern before any dialog
 * draws, so any pixel a dialog fails to restore differs from a copy taken beforehand.
 */
#include "screen.h"

#include "editor/editor.h"
#include "platform/fg.h"

std::deque<std::function<void()>> stages;

hl_step step(int x, int y, int buttons, int polls)
{
    hl_step s;
    s.x = x;
    s.y = y;
    s.buttons = buttons;
    s.polls = polls;
    return s;
}

void graphics()
{
    hl_reset();
    fg_setmode(20);
    fg_resize(640, 400);
    fg_mouseini();
}

std::vector<unsigned char> page_copy()
{
    const unsigned char *p = hl_page();
    // One byte per pixel of the 640 x 400 page, row by row.
    return std::vector<unsigned char>(p, p + 640 * 400);
}

std::vector<unsigned char> region(int x1, int y1, int x2, int y2)
{
    std::vector<unsigned char> out;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            out.push_back(static_cast<unsigned char>(hl_pixel(x, y)));
    return out;
}

// The stage is taken off the queue before it runs, so it may queue more.
static void nextstage()
{
    if (stages.empty())
        return;
    auto stage = stages.front();
    stages.pop_front();
    stage();
}

void run_stages(std::vector<std::function<void()>> list)
{
    // Replaces any stages still queued; the idle hook then takes them from the front.
    stages.assign(list.begin(), list.end());
    hl_on_idle(nextstage);
}

void dialog_screen(int tx, int ty)
{
    graphics();
    topx = tx;
    topy = ty;
    std::vector<unsigned char> pattern(640 * 400);
    for (size_t i = 0; i < pattern.size(); i++)
        pattern[i] = (unsigned char)(i * 7 + i / 640 * 13);
    // fg_putimage draws upward from the graphics cursor, so the cursor goes to the bottom row 399
    // for the image to cover the page.
    fg_move(0, 399);
    fg_putimage(pattern.data(), 640, 400);
    fg_kbinit(1);
    stages.clear();
    hl_on_idle(nextstage);
}
