#include "openlevel.h"

#include "editor/editor.h"
#include "editor/mapview.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/catalog.h"

namespace {

// wadfilename points here while the level is open.
std::string openpath;

// The stages of the session under way and the next one to run.
std::vector<std::function<void()>> stagelist;
size_t nextstage;

}  // namespace

int open_level(const std::string &wadpath, const char *level)
{
    openpath = wadpath;
    if (!loadlevel(openpath.c_str(), level))
        return 0;
    fg_setmode(20);
    fg_resize(640, 400);
    fg_erase();
    setpal();
    fg_mouseini();
    drawmap();
    fg_kbinit(1);
    topx = topy = 0;
    last_above = last_norml = last_below = -1;
    wadchanged = 0;
    ctrl_key = alt_key = 0;
    return 1;
}

void close_level()
{
    unloadlevel();
    fg_kbinit(0);
}

std::vector<unsigned char> page_copy()
{
    const unsigned char *p = hl_page();
    return std::vector<unsigned char>(p, p + 640 * 400);
}

void run_stages(std::vector<std::function<void()>> stages)
{
    stagelist = std::move(stages);
    nextstage = 0;
    hl_on_idle([] {
        if (nextstage < stagelist.size())
            stagelist[nextstage++]();
    });
}
