// What the end-to-end sessions on a real level share: where to click on the
// map to open a linedef, and leaving the nested dialogs to save with W.
#pragma once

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
