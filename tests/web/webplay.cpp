// The last proof of the page's save: the PWAD the browser downloaded, played
// by Debian's chocolate-doom on Freedoom's IWAD, as test_game plays a native
// save.
//
//   kaz_webplay PWAD EPISODE MISSION   plays a short demo on ExMy
//
// Exit code 0 when the engine timed the demo, 1 when it did not (its standard
// error follows), 77 when Freedoom's IWAD or the engine is not installed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/engine.h"
#include "support/fixture.h"

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: kaz_webplay PWAD EPISODE MISSION\n");
        return 2;
    }
    std::string iwad = freedoom_path();
    if (iwad.empty() || engine_path().empty()) {
        fprintf(stderr, "kaz_webplay: Freedoom's IWAD or chocolate-doom is not installed\n");
        return 77;
    }
    // The engine runs in a folder of its own, so the PWAD is named from the root.
    std::string pwad = std::filesystem::absolute(argv[1]).string();
    std::string log;
    if (play_level(iwad, pwad, atoi(argv[2]), atoi(argv[3]), 300, log))
        return 0;
    fprintf(stderr, "kaz_webplay: the engine did not play %s:\n%s", pwad.c_str(), log.c_str());
    return 1;
}
