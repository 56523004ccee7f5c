// The palette indices the editor draws in and reads back.  The palette comes
// from the game WAD; these indices are fixed whatever it holds, and clicks are
// told apart by them, so each is named here once.
#pragma once
#include "resources/objects.h"

// The page under the map, and all text in dialogs.
constexpr int BACKGROUND = 0;
constexpr int TEXTCOLOR = 0;
// Linedefs; a vertex, and a linedef while its editor is open.  A left click
// on a pixel of the vertex colour is a click on a vertex.
constexpr int LINECOLOR = 3;
constexpr int VERTEXCOLOR = 114;
// Things of a type the thing type table lacks: UNKNOWNCOLOR (197), which
// the table's own lookup returns, so it is named in resources/objects.h.
// The only thing colours on which the right button starts a drag.
constexpr int DRAGCOLORS[] = {177, 200, 231};
// Dialog panels (also the list and value fields) and buttons, whose face is a
// shade apart from the panel it sits on, and the light and dark edges of
// both.
constexpr int PANELCOLOR = 90;
constexpr int BUTTONCOLOR = 89;
constexpr int LIGHTEDGE = 82;
constexpr int DARKEDGE = 98;
