/*
 * Start-up and shared steps for the end-to-end picture tools on Freedoom. The start checks the
 * arguments, makes a scratch folder holding kaz.inf and resets the driver. A search then finds a
 * vertex on the drawn map whose linedef a click opens, and a closing step right-clicks out of the
 * dialogs and presses W. clickable_linedef reads both map and the page's pixels, so it is only
 * meaningful once the level screen has been drawn.
 */
#include "session.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "editor/mapview.h"
#include "platform/headless.h"
#include "wad/wad.h"

// The scan code for W that hl_press_key sends.
constexpr int KEY_W = 17;

int start_picture_tool(const char *tool, int argc, char **argv, std::string &out,
                       std::optional<ScratchDir> &scratch)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s DIR\n", tool);
        return 2;
    }
    out = std::filesystem::absolute(argv[1]).string();
    std::string iwad = freedoom_path();
    if (iwad.empty()) {
        fprintf(stderr, "%s: Freedoom's IWAD is not installed\n", tool);
        return 1;
    }
    scratch.emplace();
    // kaz.inf holds only the IWAD path's bytes, with no newline or terminator.
    write_file("kaz.inf", std::vector<unsigned char>(iwad.begin(), iwad.end()));
    hl_reset();
    return 0;
}

// Only the first linedef starting at the vertex counts: it is the one a
// click without Alt opens.
int clickable_linedef(int &px, int &py, int minx, bool middle)
{
    for (int32_t v = 0; v < map.numvertexes; v++) {
        int x = newx(map.vertexes[v].x), y = newy(map.vertexes[v].y);
        // A vertex whose pixel is not 114, the vertex colour, is hidden or drawn over, and one
        // under a thing would open the thing instead.
        if (x < minx || x > 318 || y < 1 || y > 198 || hl_pixel(x, y) != 114 ||
            findthing(x, y) != -1)
            continue;
        int taken = findvertex(x, y);
        for (int32_t l = 0; l < map.numlinedefs; l++) {
            const linedef_struct &line = map.linedefs[l];
            if (line.start != taken)
                continue;
            // break rather than continue: when the first starting linedef has no usable right
            // side, or lacks the middle texture that was asked for, the whole vertex is skipped.
            if (line.right < 0 || line.right >= map.numsidedefs ||
                (middle && map.sidedefs[line.right].norml[0] == '-'))
                break;
            px = x;
            py = y;
            return l;
        }
    }
    return -1;
}

void close_dialogs_and_save(int open)
{
    // Each right click at (250, 150) closes one dialog; the moves around W are the polls the
    // header describes.
    for (int i = 0; i < open; i++)
        hl_rightclick(250, 150);
    hl_move(250, 150);
    hl_press_key(KEY_W);
    hl_move(250, 150);
}
