// What the browser page must show and write, made by the native program
// through the scripted driver on the same input steps as the browser test:
//
//   kaz_webref DIR   writes into DIR
//     levelscreen.png  the level screen as it starts
//     linedef.png      E1M2 after a click on a vertex: the linedef dialog
//     failed.png       "PWAD Write Failed" for a save that could not be made
//     savechanges.png  Esc's question after that
//     reopened.png     the same click on the level opened again from its PWAD
//     noengine.png     F9 with no game engine to start
//     errorbox.png     the error box of a WAD location that cannot be opened
//     KAZ_E1M2.WAD     the PWAD W wrote after "Secret " was toggled
//     vertex.txt       the page position of the clicked vertex
//
// The steps: Right, Down, Left and Enter open E1M2; a click on the vertex,
// one on "Secret ", a right click closes the dialog, W saves.  The vertex
// again, "Secret " back, a right click, and W with a folder in the PWAD's
// place fails; a click, Esc, "  No  ".  Enter opens E1M2 again, the same
// click, a right click, F9 (KAZ_ENGINE names no program), a click, Esc; then
// the location is cleared and "/nonexistent.wad" typed, Enter, a key, Esc.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "menu/levelscreen.h"
#include "platform/headless.h"
#include "support/fixture.h"
#include "support/screen.h"
#include "support/session.h"

namespace {

constexpr int KEY_ESC = 1, KEY_W = 17, KEY_F9 = 67;
constexpr int SECRET[2] = {85, 31};
constexpr int NO[2] = {160, 104};

// Files written so far; all nine must be there for a good exit.
int written;

void shoot(const std::string &path)
{
    if (hl_save_png(path.c_str()))
        written++;
    else
        fprintf(stderr, "kaz_webref: cannot write %s\n", path.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    // The browser has no engine to start; here none is found either.
    setenv("KAZ_ENGINE", "/nonexistent/engine", 1);
    std::string out;
    std::optional<ScratchDir> scratch;
    if (int status = start_picture_tool("kaz_webref", argc, argv, out, scratch))
        return status;
    int px = -1, py = -1;
    run_stages({
        [&] {
            shoot(out + "/levelscreen.png");
            hl_type_ext(77);
            hl_type_ext(80);
            hl_type_ext(75);
            hl_type("\r");
        },
        [&] {
            if (clickable_linedef(px, py) == -1) {
                fprintf(stderr, "kaz_webref: no vertex to click on E1M2\n");
                return;
            }
            FILE *f = fopen((out + "/vertex.txt").c_str(), "w");
            if (f && fprintf(f, "%d %d\n", px, py) > 0 && fclose(f) == 0)
                written++;
            hl_click(px, py);
        },
        [&] {
            shoot(out + "/linedef.png");
            hl_click(SECRET[0], SECRET[1]);
            close_dialogs_and_save(1);
        },
        [&] {
            if (write_file(out + "/KAZ_E1M2.WAD", read_file("KAZ_E1M2.WAD")))
                written++;
            hl_click(px, py);
            hl_click(SECRET[0], SECRET[1]);
            hl_rightclick(250, 150);
            hl_move(250, 150);
            std::filesystem::rename("KAZ_E1M2.WAD", "KAZ_E1M2.KEEP");
            std::filesystem::create_directory("KAZ_E1M2.WAD");
            hl_press_key(KEY_W);
        },
        [&] {
            shoot(out + "/failed.png");
            std::filesystem::remove("KAZ_E1M2.WAD");
            std::filesystem::rename("KAZ_E1M2.KEEP", "KAZ_E1M2.WAD");
            hl_click(250, 150);
            hl_press_key(KEY_ESC);
        },
        [&] {
            shoot(out + "/savechanges.png");
            hl_click(NO[0], NO[1]);
        },
        [&] { hl_type("\r"); },
        [&] { hl_click(px, py); },
        [&] {
            shoot(out + "/reopened.png");
            hl_rightclick(250, 150);
            hl_move(250, 150);
            hl_press_key(KEY_F9);
        },
        [&] {
            shoot(out + "/noengine.png");
            hl_click(250, 150);
            hl_press_key(KEY_ESC);
        },
        [&] {
            hl_type(std::string(49, '\b').c_str());
            hl_type("/nonexistent.wad\r");
        },
        [&] {
            shoot(out + "/errorbox.png");
            hl_type(" \x1b");
        },
    });
    int rc = kazmain();
    hl_on_idle(nullptr);
    return rc == 0 && written == 9 ? 0 : 1;
}
