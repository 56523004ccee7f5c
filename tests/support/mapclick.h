// Where the end-to-end sessions click on a real level's map: a vertex in the
// first window whose linedef the editing loop will open.
#pragma once

// A vertex drawn in the vertex colour and free of things at page x from minx
// to 318 and y from 1 to 198 (clear of the window's edges, which would pan),
// whose first starting linedef has a right side -- with a middle texture when
// `middle` is set.  That linedef, with the vertex's page position in px, py;
// -1 when there is none.
int clickable_linedef(int &px, int &py, int minx = 1, bool middle = false);
