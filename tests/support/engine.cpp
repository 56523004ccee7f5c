/*
 * Runs an installed chocolate-doom on a demo made here, in a throwaway home folder, and reports
 * whether the engine got through it. engine_demo makes the demo; play_level writes it with a
 * config file beside it, runs the engine on the IWAD and PWAD, and reads its standard error for
 * the timing line.
 */
#include "engine.h"
#include "fixture.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

std::string engine_path()
{
    const char *path = "/usr/games/chocolate-doom";
    return fs::exists(path) ? std::string(path) : std::string();
}

// A vanilla version-109 demo: the header picks the map, then forward move,
// side move, turn and buttons for each tic, then the end marker.
std::vector<unsigned char> engine_demo(int episode, int mission, int tics)
{
    std::vector<unsigned char> out = {
        109, 2, (unsigned char)episode, (unsigned char)mission, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < tics; i++) {
        // Forty tics of walking forward, then forty of turning, in turn: tics 0 to 39 walk, tics
        // 40 to 79 turn.
        bool walking = (i / 40) % 2 == 0;
        out.push_back(walking ? 25 : 0);
        out.push_back(0);
        out.push_back(walking ? 0 : 6);
        out.push_back(0);
    }
    out.push_back(0x80);
    return out;
}

int play_level(const std::string &iwad, const std::string &pwad, int episode, int mission, int tics,
               std::string &log)
{
    // One folder per process, so tests run side by side do not share the demo or the engine's
    // files; HOME points there too, so the engine writes its config there.
    fs::path home = fs::temp_directory_path() / ("kazengine." + std::to_string(getpid()));
    fs::create_directories(home);
    write_file((home / "demo.lmp").string(), engine_demo(episode, mission, tics));
    write_file((home / "extra.cfg").string(),
               {'s', 'h', 'o', 'w', '_', 'e', 'n', 'd', 'o', 'o', 'm', ' ', '0', '\n'});
    // timeout ends an engine that is still running after 120 seconds.
    std::string cmd = "cd '" + home.string() + "' && HOME='" + home.string() +
                      "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 " + engine_path() +
                      " -iwad '" + iwad + "' -file '" + pwad +
                      "' -timedemo demo.lmp -nosound -nogui -extraconfig extra.cfg"
                      " >/dev/null 2>stderr.txt";
    int status = std::system(cmd.c_str());
    (void)status; // the engine exits with 255 even after a good timedemo
    std::vector<unsigned char> err = read_file((home / "stderr.txt").string());
    log.assign(err.begin(), err.end());
    std::error_code ec;
    fs::remove_all(home, ec);
    // Success rests on the timing line alone, since the exit status tells nothing.
    return log.find("timed ") != std::string::npos &&
           log.find(" gametics in ") != std::string::npos;
}
