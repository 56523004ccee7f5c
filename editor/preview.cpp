// Flat and wall texture pictures drawn straight from the game WAD, one page
// pixel per texel, in the colour indices stored there.  Nothing is cached:
// every display reads its lumps afresh.  Offsets and lengths read from a lump
// are checked against the lump's size, so a damaged lump loses pixels rather
// than drawing from whatever follows it.
#include "editor/picklist.h"

#include "editor/colors.h"
#include "editor/dialog.h"
#include "editor/editor.h"
#include "platform/fg.h"
#include "resources/catalog.h"
#include "wad/wad.h"

#include <cstdint>
#include <cstdlib>

// The previewed wall texture's size, and the top-left corner of its window
// relative to (topx, topy); wallprev sets them, showpart places patches by
// them.
static int16_t width, height, cx, cy;

namespace {

int imax(int a, int b)
{
    return a > b ? a : b;
}
int imin(int a, int b)
{
    return a < b ? a : b;
}

// The part of the texture window that may be drawn: the texture's rectangle
// cut to the visible window, which is where the clip window is set.
void texwindow(int &minx, int &maxx, int &miny, int &maxy)
{
    minx = imax(topx + cx, topx);
    maxx = imin(topx + cx + width - 1, topx + 319);
    miny = imax(topy + cy, topy);
    maxy = imin(topy + cy + height - 1, topy + 199);
}

// Draws one post: a colour-0 line first, because the kit's clipped image
// leaves colour-0 pixels transparent, then the pixels bottom-up.
void drawpost(int X, int top, const unsigned char *pixels, int n)
{
    int minx, maxx, miny, maxy;
    texwindow(minx, maxx, miny, maxy);
    int bottom = top + n - 1;
    if (n < 1 || X < minx || X > maxx || bottom < miny || top > maxy)
        return;
    fg_setcolor(0);
    fg_move(X, imin(bottom, maxy));
    fg_draw(X, imax(top, miny));
    unsigned char copy[255];
    for (int i = 0; i < n; i++)
        copy[i] = pixels[n - 1 - i];
    fg_move(X, bottom);
    fg_clpimage(copy, 1, n);
}

// Draws the posts of one column whose post list starts at `pos` in a lump
// ending at `end`.  A post that runs past the lump ends the column.
void drawcolumn(int X, int yorg, long pos, long end)
{
    unsigned char head[3];
    unsigned char pixels[256];
    while (pos < end && readat(pos, head, 1) && head[0] != 255) {
        if (pos + 3 > end || !readat(pos + 1, head + 1, 2))
            return;
        int n = head[1];
        if (pos + 3 + n + 1 > end || !readat(pos + 3, pixels, n + 1))
            return;
        drawpost(X, topy + cy + yorg + head[0], pixels, n);
        pos += 3 + n + 1;
    }
}

// The lump that holds the texture definition at `offset` (TEXTURE1 or
// TEXTURE2); its end bounds the placements read.  Without one, the file's end.
long definitionend(int32_t offset)
{
    const char *lumps[2] = {"TEXTURE1", "TEXTURE2"};
    for (const char *name : lumps) {
        int32_t i = dirnum(name);
        if (i >= 0 && offset >= waddir[i].offset &&
            offset < (long)waddir[i].offset + waddir[i].size)
            return (long)waddir[i].offset + waddir[i].size;
    }
    return wadfilesize;
}

// One edge of a frame cut to the visible window, drawn only when it lies inside.
void frameedge(bool inside, int x1, int y1, int x2, int y2)
{
    if (!inside)
        return;
    fg_move(x1, y1);
    fg_draw(x2, y2);
}

// The frame of a texture window.  One larger than the visible window is cut
// to it: the part that shows is filled, and only the edges that lie inside
// are drawn, so the picture is the same as on a larger screen.
void drawframe(int x1, int y1, int x2, int y2)
{
    int wx1 = imax(x1, topx), wy1 = imax(y1, topy);
    int wx2 = imin(x2, topx + 319), wy2 = imin(y2, topy + 199);
    if (wx1 == x1 && wy1 == y1 && wx2 == x2 && wy2 == y2) {
        box3d(x1, y1, x2, y2);
        return;
    }
    box(wx1, wy1, wx2, wy2);
    fg_setcolor(DARKEDGE);
    frameedge(x2 == wx2, x2, wy1, x2, wy2);
    frameedge(y2 == wy2, wx1, y2, wx2, y2);
    fg_setcolor(LIGHTEDGE);
    frameedge(x1 == wx1, x1, wy2, x1, wy1);
    frameedge(y1 == wy1, wx1, y1, wx2, y1);
}

} // namespace

void showfloor(int x, int y, const char *name)
{
    int32_t index = dirnum(name);
    if (index == -1 || !lumpinwad(index))
        return;
    unsigned char row[64];
    // Only rows the lump holds are drawn; a short lump leaves the rest of
    // the area as it was.
    for (int i = 0; i < 64 && (i + 1) * 64 <= waddir[index].size; i++) {
        if (!readat(waddir[index].offset + 64L * i, row, 64))
            return;
        fg_move(x, y + i);
        fg_putimage(row, 64, 1);
    }
}

void showpart(const part_struct &part)
{
    if ((uint16_t)part.patch >= numpnames)
        return;
    char name[9] = {};
    for (int i = 0; i < 8; i++)
        name[i] = pnamelist[(uint16_t)part.patch][i];
    int32_t index = dirnum(name);
    if (index == -1 || !lumpinwad(index))
        return;
    long start = waddir[index].offset, end = start + waddir[index].size;
    unsigned char header[8];
    if (end - start < 8 || !readat(start, header, 8))
        return;
    // Only the column offsets that lie inside the lump are read.
    long w = (uint16_t)le16(header);
    if (w > (end - start - 8) / 4)
        w = (end - start - 8) / 4;
    if (w == 0)
        return;
    unsigned char *offsets = (unsigned char *)malloc(w * 4);
    if (!offsets)
        return;
    if (readat(start + 8, offsets, w * 4)) {
        int minx, maxx, miny, maxy;
        texwindow(minx, maxx, miny, maxy);
        for (long c = 0; c < w; c++) {
            int X = topx + cx + part.xorg + c;
            long pos = start + le32(offsets + 4 * c);
            // Columns that fall outside the window cannot show a pixel.
            if (X >= minx && X <= maxx && pos >= start && pos < end)
                drawcolumn(X, part.yorg, pos, end);
        }
    }
    free(offsets);
}

unsigned char *drawwall(int index, int &ax, int &ay, int &aw, int &ah)
{
    // A definition the catalog found outside its lump has no offset.
    if (index < 0 || index >= numwalls || wtextures[index].offset < 0)
        return nullptr;
    long def = wtextures[index].offset, end = definitionend(wtextures[index].offset);
    unsigned char head[10];
    if (!readat(def + 12, head, 10))
        return nullptr;
    width = le16(head);
    height = le16(head + 2);
    long parts = (uint16_t)le16(head + 8);
    if (width < 1 || height < 1)
        return nullptr;
    // Placements past the definition's lump are not part of it.
    long room = end - def - 22 < 0 ? 0 : end - def - 22;
    if (parts > room / 10)
        parts = room / 10;
    cx = 160 - width / 2;
    cy = 100 - height / 2;
    // A texture larger than the window shows its middle, and only what
    // shows is saved.
    int x1 = topx + cx - 5, y1 = topy + cy - 5;
    int x2 = topx + cx + width + 5, y2 = topy + cy + height + 5;
    ax = imax(x1, topx);
    ay = imax(y1, topy);
    aw = imin(x2, topx + 319) - ax + 1;
    ah = imin(y2, topy + 199) - ay + 1;
    unsigned char *saved = saveimage(ax, ay, aw, ah);
    if (!saved) {
        fg_mousevis(1);
        return nullptr;
    }
    drawframe(x1, y1, x2, y2);
    int minx, maxx, miny, maxy;
    texwindow(minx, maxx, miny, maxy);
    fg_setclip(minx, maxx, miny, maxy);
    for (long i = 0; i < parts; i++) {
        part_struct part;
        if (!readat(def + 22 + 10 * i, &part, sizeof part))
            break;
        showpart(part);
    }
    return saved;
}

void wallprev(int, int, int index)
{
    int ax, ay, aw, ah;
    unsigned char *saved = drawwall(index, ax, ay, aw, ah);
    if (!saved)
        return;
    int mx, my, mb;
    do
        fg_mousepos(&mx, &my, &mb);
    while (mb != 2);
    fg_setclip(0, 639, 0, 399);
    restoreimage(ax, ay, aw, ah, saved);
}
