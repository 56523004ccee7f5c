#include "openlevel.h"

#include "editor/editor.h"
#include "platform/fg.h"

namespace {

// wadfilename points here while the level is open.
std::string openpath;

} // namespace

int open_level(const std::string &wadpath, const char *level)
{
    openpath = wadpath;
    if (!loadlevel(openpath.c_str(), level))
        return 0;
    showlevel();
    return 1;
}

void close_level()
{
    unloadlevel();
    fg_kbinit(0);
}
