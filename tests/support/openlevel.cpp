#include "openlevel.h"

#include "editor/editor.h"
#include "editor/mapview.h"
#include "platform/fg.h"
#include "platform/headless.h"
#include "resources/catalog.h"

namespace {

// wadfilename points here while the level is open.
std::string openpath;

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
