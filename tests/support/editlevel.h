// A level laid out in page pixels for the editing loop's tests: its vertexes
// span map x 0..639 and y 0..399, so the view has origin (0, 0) and scale 1
// and map (x, y) is drawn at page (x, 399 - y).  It is written as the PWAD
// KAZ_E1M1.WAD beside a tiny game WAD that supplies the palette and catalogs.
#pragma once
#include <vector>

#include "wad/wad.h"

struct EditLevel {
    std::vector<vertex_struct> vertexes;
    std::vector<linedef_struct> linedefs;
    std::vector<thing_struct> things;
};

// Page pixels of the standard layout's features (all inside the first window,
// below the dialogs in its top-left corner).
namespace ed {
constexpr int V2X = 100, V2Y = 149; // two linedefs start here: to V3, then to V4
constexpr int V3X = 200, V3Y = 149;
constexpr int V4X = 100, V4Y = 99; // a linedef only ends here
constexpr int V5X = 250, V5Y = 89; // one linedef starts here, under a thing of colour 177
constexpr int V6X = 300, V6Y = 89;
constexpr int T0 = 0;                       // type 3004, colour 177, on V5
constexpr int T1 = 1, T1X = 150, T1Y = 119; // type 9999, colour 197
constexpr int T2 = 2, T2X = 50, T2Y = 119;  // type 2015, colour 200
constexpr int T3 = 3, T3X = 280, T3Y = 179; // type 1, colour 231
} // namespace ed

EditLevel edit_level();

// Writes game.wad and KAZ_E1M1.WAD into the current directory.
bool write_edit_level(const EditLevel &level);

// What an editing session on the standard level starts from: OBJECTS.DAT
// loaded, the level written and the driver reset.  The PWAD's bytes as
// written go into *pwad when it is given, for the tests of what a save leaves.
bool set_up_edit_level(std::vector<unsigned char> *pwad = nullptr);

// Thing t of the E1M1 a PWAD's bytes hold: x, y, angle, type and flags;
// empty when the PWAD has no such thing.
std::vector<int> saved_thing(const std::vector<unsigned char> &pwad, int t);
