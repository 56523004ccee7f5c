// What the end-to-end sessions on a real level share: the start of the
// picture tools, where to click on the map to open a linedef, and leaving the
// nested dialogs to save with W.
#pragma once
#include <optional>
#include <string>

#include "fixture.h"

// The start of a picture tool run as `TOOL DIR`: DIR made absolute in `out`,
// then a scratch working folder holding a kaz.inf that names Freedoom's IWAD,
// and the driver reset, so the stages begin on the level screen a user with
// Freedoom sees.  The exit status to end with after saying why (2: usage,
// 1: no IWAD), or 0 to go on.
int start_picture_tool(const char *tool, int argc, char **argv, std::string &out,
                       std::optional<ScratchDir> &scratch);

// A vertex drawn in the vertex colour and free of things at page x from minx
// to 318 and y from 1 to 198 (clear of the window's edges, which would pan),
// whose first starting linedef has a right side -- with a middle texture when
// `middle` is set.  That linedef, with the vertex's page position in px, py;
// -1 when there is none.
int clickable_linedef(int &px, int &py, int minx = 1, bool middle = false);

// Closes the `open` nested dialogs with right clicks clear of them, then
// presses W on the map.  The polls on either side of W let the loop see the
// last button let go before the key, and the key let go after it.
void close_dialogs_and_save(int open);
