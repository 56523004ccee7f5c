// The README's pictures, made by driving the real program through the
// scripted driver, so they always show KAZ as it is, in a window of the
// default size: the level screen as it starts with Freedoom's IWAD in
// kaz.inf, the editor on E1M1 with a sidedef dialog and its wall texture list
// open, and the map with a thing dialog open.
//
//   kaz_shots DIR   writes DIR/levelscreen.png, DIR/editor.png and DIR/thing.png
#include <cstdio>
#include <optional>
#include <string>

#include "editor/mapview.h"
#include "menu/levelscreen.h"
#include "platform/headless.h"
#include "resources/objects.h"
#include "support/fixture.h"
#include "support/openlevel.h"
#include "support/session.h"
#include "wad/wad.h"

namespace {

// Pictures written so far; all must be there for a good exit.
int saved;
constexpr int PICTURES = 3;

// The window's size when KAZ starts.
constexpr int WINDOWW = 960, WINDOWH = 720;

void shoot(const std::string &path)
{
    if (hl_save_png(path.c_str(), WINDOWW, WINDOWH))
        saved++;
    else
        fprintf(stderr, "kaz_shots: cannot write %s\n", path.c_str());
}

// A vertex in the right part of the visible window, clear of the dialogs,
// whose linedef's right side has a middle texture: a wall whose texture the
// list opens on.  Its page position, or 0 when there is none.
int wallvertex(int &px, int &py)
{
    return clickable_linedef(px, py, 170, true) != -1;
}

// A thing whose mark shows in the left half of the visible window, clear of
// its edges, where the dialog that opens leaves the map around it in view.
// Its index and page position, or -1.
int visiblething(int &px, int &py)
{
    for (int i = 0; i < map.numthings; i++) {
        px = newx(map.things[i].x);
        py = newy(map.things[i].y);
        if (px >= 20 && px < 160 && py >= 120 && py < 190 &&
            hl_pixel(px, py) == objcolor(map.things[i].type) && findthing(px, py) == i)
            return i;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    std::string out;
    std::optional<ScratchDir> scratch;
    if (int status = start_picture_tool("kaz_shots", argc, argv, out, scratch))
        return status;
    run_stages({
        [&] {
            shoot(out + "/levelscreen.png");
            hl_type("\r");
        },
        [&] {
            int px = 0, py = 0;
            if (!wallvertex(px, py)) {
                fprintf(stderr, "kaz_shots: no wall to show in the first window\n");
                return;
            }
            hl_click(px, py);
            hl_click(98, 59);  // "Edit R Side"
            hl_click(146, 20); // middle "?": the list opens at (0, 53)
            hl_move(150, 120);
        },
        [&] {
            shoot(out + "/editor.png");
            hl_click(120, 95); // " Cancel "
            hl_rightclick(250, 150);
            hl_rightclick(250, 150);
            hl_move(250, 150);
        },
        [&] {
            int px = 0, py = 0;
            if (visiblething(px, py) == -1) {
                fprintf(stderr, "kaz_shots: no thing to show in the first window\n");
                return;
            }
            hl_click(px, py);
            hl_move(200, 150);
        },
        [&] {
            shoot(out + "/thing.png");
            hl_rightclick(200, 150);
            hl_move(250, 150);
            hl_press_key(1); // Esc: nothing changed, so it leaves at once
        },
        [&] { hl_type("\x1b"); },
    });
    int rc = kazmain();
    hl_on_idle(nullptr);
    return rc == 0 && saved == PICTURES ? 0 : 1;
}
