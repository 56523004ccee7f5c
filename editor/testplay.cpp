// Test-play: F9 on the map plays the level as it is at that moment.  The
// level goes to a temporary PWAD in a folder of its own, never to the user's
// KAZ_ExMy.WAD, and wadchanged stays as it was: the edits stay unsaved until
// W, as before.
#include "editor/testplay.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "platform/fg.h"
#include "platform/process.h"
#include "wad/wad.h"

namespace {

// The engines tried when KAZ_ENGINE names none, the vanilla-like first; all
// of them take the same arguments.
const char *const ENGINES[] = {"chocolate-doom", "crispy-doom", "dsda-doom", "prboom-plus"};

int findengine(char *buf, size_t size)
{
    const char *chosen = getenv("KAZ_ENGINE");
    if (chosen && chosen[0])
        return proc_find(chosen, buf, size);
    for (const char *name : ENGINES)
        if (proc_find(name, buf, size))
            return 1;
    return 0;
}

// A folder only this user may enter, in TMPDIR or /tmp.
int tempfolder(char *buf, size_t size)
{
    const char *tmp = getenv("TMPDIR");
    if (!tmp || tmp[0] != '/')
        tmp = "/tmp";
    int n = snprintf(buf, size, "%s/kaz.XXXXXX", tmp);
    return n > 0 && size_t(n) < size && mkdtemp(buf);
}

// The temporary PWAD and its folder while a test-play runs (empty
// otherwise), so that an end of the program during the play removes them.
char playfolder[PATH_MAX], playpwad[PATH_MAX];

// 1 when the engine ran; 0 when it could not be started.  A PWAD that could
// not be written is said so at once.
int play(const char *engine, const char *level)
{
    char *folder = playfolder, *pwad = playpwad, name[16];
    pwad[0] = 0;
    if (!tempfolder(folder, PATH_MAX)) {
        folder[0] = 0;
        alertbox("PWAD Write Failed", 1);
        return 1;
    }
    int ok = pwadname(name, sizeof name, level, "WAD") &&
             snprintf(pwad, PATH_MAX, "%s/%s", folder, name) < PATH_MAX && savepwadfile(pwad);
    int ran = 1;
    if (!ok) {
        alertbox("PWAD Write Failed", 1);
    } else {
        char episode[2] = {level[1], 0}, mission[2] = {level[3], 0};
        const char *argv[] = {engine,  "-iwad", wadfilename, "-file", pwad,
                              "-warp", episode, mission,     nullptr};
        ran = proc_run(engine, argv);
    }
    endtestplay();
    return ran;
}

} // namespace

void endtestplay()
{
    if (playpwad[0])
        unlink(playpwad);
    if (playfolder[0])
        rmdir(playfolder);
    playpwad[0] = playfolder[0] = 0;
}

void testplay(const char *level)
{
    char engine[PATH_MAX];
    if (!findengine(engine, sizeof engine) || !play(engine, level))
        alertbox("No Game Engine Found", 1);
}
