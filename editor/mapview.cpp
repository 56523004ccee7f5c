// The map view: the whole level drawn once on the 640x400 page, conversions
// between map units and page pixels, hit tests and dragging a thing.
#include "editor/mapview.h"

#include <cstring>

#include "editor/colors.h"
#include "editor/editor.h"
#include "platform/fg.h"
#include "resources/objects.h"
#include "wad/wad.h"

// The bottom page row, where orgy is drawn.
constexpr float BOTTOM = 399.0f;

// Truncation toward zero into 16 bits; positions far outside the page (things
// beyond the vertexes' box) are held at the 16-bit limits rather than wrapped
// back onto it.
static int16_t trunc16(float v)
{
    if (v >= 32767.0f)
        return 32767;
    if (v <= -32768.0f)
        return -32768;
    return static_cast<int16_t>(static_cast<int32_t>(v));
}

// Map differences are taken in 32 bits: a level wider than 32,767 units
// would wrap in 16.
int16_t newx(int16_t x)
{
    return trunc16(map.scalex * static_cast<float>(int32_t(x) - map.orgx));
}

int16_t newy(int16_t y)
{
    return trunc16(BOTTOM - map.scaley * static_cast<float>(int32_t(y) - map.orgy));
}

int16_t wadx(int16_t px)
{
    return trunc16(static_cast<float>(map.orgx) + static_cast<float>(px) / map.scalex);
}

int16_t wady(int16_t py)
{
    return trunc16(static_cast<float>(map.orgy) + (BOTTOM - static_cast<float>(py)) / map.scaley);
}

// Pixels per map unit for one axis; a level with no extent on it (no
// vertexes, or all on one line) takes 1 instead of dividing by zero.
static float axisscale(float pixels, int32_t extent)
{
    return extent ? pixels / static_cast<float>(extent) : 1.0f;
}

// The origin is never above 0: a level lying wholly at positive coordinates
// keeps a margin as wide as its distance from 0.
static void setview()
{
    int32_t minx = 9999, miny = 9999, maxx = -9999, maxy = -9999;
    for (int16_t i = 0; i < map.numvertexes; i++) {
        const vertex_struct &v = map.vertexes[i];
        if (v.x > maxx)
            maxx = v.x;
        if (v.x < minx)
            minx = v.x;
        if (v.y > maxy)
            maxy = v.y;
        if (v.y < miny)
            miny = v.y;
    }
    map.orgx = static_cast<int16_t>(minx < 0 ? minx : -minx);
    map.orgy = static_cast<int16_t>(miny < 0 ? miny : -miny);
    float sx = axisscale(639.0f, maxx - map.orgx);
    float sy = axisscale(399.0f, maxy - map.orgy);
    map.scalex = map.scaley = sx < sy ? sx : sy;
}

static bool isvertex(int16_t v)
{
    return v >= 0 && v < map.numvertexes;
}

// Each linedef marks its own end points after its line, so a later line may
// cover an earlier linedef's end point but never its own.  A linedef naming
// a vertex the level lacks is left out.
void drawmap()
{
    setview();
    fg_setcolor(BACKGROUND);
    fg_rect(0, 639, 0, 399);
    for (int16_t i = 0; i < map.numlinedefs; i++) {
        const linedef_struct &l = map.linedefs[i];
        if (!isvertex(l.start) || !isvertex(l.end))
            continue;
        const vertex_struct &a = map.vertexes[l.start], &b = map.vertexes[l.end];
        int16_t x1 = newx(a.x), y1 = newy(a.y), x2 = newx(b.x), y2 = newy(b.y);
        fg_setcolor(LINECOLOR);
        fg_move(x1, y1);
        fg_draw(x2, y2);
        fg_setcolor(VERTEXCOLOR);
        fg_point(x1, y1);
        fg_point(x2, y2);
    }
    showthings();
}

// Things come last so their marks cover the lines and vertexes under them.
void showthings()
{
    for (int16_t i = 0; i < map.numthings; i++) {
        const thing_struct &t = map.things[i];
        fg_setcolor(objcolor(t.type));
        fg_point(newx(t.x), newy(t.y));
    }
}

// No tolerance and no index: the page shows the mark, and the lowest index
// on a pixel wins.
int findthing(int px, int py)
{
    for (int16_t i = 0; i < map.numthings; i++)
        if (newx(map.things[i].x) == px && newy(map.things[i].y) == py)
            return i;
    return -1;
}

int findvertex(int px, int py)
{
    for (int16_t i = 0; i < map.numvertexes; i++)
        if (newx(map.vertexes[i].x) == px && newy(map.vertexes[i].y) == py)
            return i;
    return -1;
}

// The mark flickers after the mouse: it is painted, the mouse read, and the
// pixel under it put back, so the page keeps everything but the mark's old
// place, which becomes background.
void movething(int index)
{
    thing_struct &t = map.things[index];
    const thing_struct before = t;
    int px = newx(t.x), py = newy(t.y);
    int c = fg_getpixel(px, py);
    fg_setcolor(BACKGROUND);
    fg_point(px, py);
    int mx, my, buttons;
    do {
        int b = fg_getpixel(px, py);
        fg_setcolor(c);
        fg_point(px, py);
        fg_mousepos(&mx, &my, &buttons);
        fg_setcolor(b);
        fg_point(px, py);
        px = mx;
        py = my;
    } while (buttons & 2);
    t.x = wadx(mx);
    t.y = wady(my);
    fg_setcolor(c);
    fg_point(newx(t.x), newy(t.y));
    if (std::memcmp(&before, &t, sizeof t) != 0)
        wadchanged = 1;
}
