// The page fills in the level screen's WAD location as the user would: it
// types Backspace until the field is empty, then the path.  Typed on the
// level screen only, so a location chosen while a level is open waits there.
#include "platform/model.h"
#include "platform/web/web.h"
#include <emscripten.h>
#include <string>

// The path still to be typed; empty when none.
static std::string pending;

// The level screen's field takes at most 45 typed characters (FIELDLEN in
// menu/levelscreen.cpp, which the platform cannot include): that many
// backspaces empty it.
enum { FIELD_MAX = 45 };

// Typed at once when the level screen reads keys, so that it goes before
// any key pressed after it.
extern "C" EMSCRIPTEN_KEEPALIVE void kaz_setlocation(const char *path)
{
    pending = path;
    web_type_location();
    web_arrived();
}

void web_type_location()
{
    if (pending.empty() || vid_mode != MODE_TEXT || key_handler)
        return;
    for (int i = 0; i < FIELD_MAX; i++)
        key_stroke(8, 0);
    for (char c : pending)
        key_stroke((unsigned char)c, 0);
    pending.clear();
}
