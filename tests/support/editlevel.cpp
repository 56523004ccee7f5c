/*
 * Builds the small level the editing tests run on, writes it with a tiny game WAD as two WAD files
 * in the current folder, and reads a thing back out of a saved PWAD's bytes. set_up_edit_level
 * loads OBJECTS.DAT and writes the level before resetting the driver, so a test calls it before
 * driving the editor.
 */
#include "editlevel.h"

#include "fixture.h"
#include "platform/headless.h"
#include "resources/objects.h"
#include "wadimage.h"

namespace {

linedef_struct line(int start, int end)
{
    return {int16_t(start), int16_t(end), 1, 0, 0, 0, -1};
}

thing_struct thing(int px, int py, int type)
{
    // Page pixels become map units by flipping y, with angle 0 and flags 7: T1 at page (150, 119)
    // lands at map (150, 280).
    return {int16_t(px), int16_t(399 - py), 0, int16_t(type), 7};
}

vertex_struct vertex(int px, int py)
{
    return {int16_t(px), int16_t(399 - py)};
}

template <class T> std::vector<unsigned char> bytes(const std::vector<T> &records)
{
    // The structs' memory is taken as it lies, so each lump record has the struct's own layout.
    auto *p = reinterpret_cast<const unsigned char *>(records.data());
    return std::vector<unsigned char>(p, p + records.size() * sizeof(T));
}

} // namespace

EditLevel edit_level()
{
    using namespace ed;
    EditLevel l;
    // The first two vertexes, at map (0, 0) and (639, 399), have no linedef and only set the
    // level's extent that gives scale 1; the linedefs number vertexes from this list.
    l.vertexes = {vertex(0, 399),   vertex(639, 0),   vertex(V2X, V2Y), vertex(V3X, V3Y),
                  vertex(V4X, V4Y), vertex(V5X, V5Y), vertex(V6X, V6Y)};
    l.linedefs = {line(2, 3), line(2, 4), line(5, 6), line(3, 6)};
    l.things = {thing(V5X, V5Y, 3004), thing(T1X, T1Y, 9999), thing(T2X, T2Y, 2015),
                thing(T3X, T3Y, 1)};
    return l;
}

bool write_edit_level(const EditLevel &level)
{
    std::vector<unsigned char> sides, sectors;
    put_tiny_side(sides);
    put_tiny_sector(sectors);
    WadBuilder pwad("PWAD");
    pwad.level("E1M1", bytes(level.things), bytes(level.linedefs), sides, bytes(level.vertexes),
               sectors);
    return tiny_wad().write("game.wad") && pwad.write("KAZ_E1M1.WAD");
}

bool set_up_edit_level(std::vector<unsigned char> *pwad)
{
    if (!loadobjects() || !write_edit_level(edit_level()))
        return false;
    if (pwad)
        *pwad = read_file("KAZ_E1M1.WAD");
    hl_reset();
    return true;
}

std::vector<int> saved_thing(const std::vector<unsigned char> &pwad, int t)
{
    WadImage wad(pwad);
    std::vector<unsigned char> things = wad.lump(wad.find("THINGS", wad.find("E1M1")));
    // t is checked for sign first, as the size test converts it to an unsigned type.
    if (t < 0 || things.size() < (t + 1) * sizeof(thing_struct))
        return {};
    const unsigned char *p = &things[t * sizeof(thing_struct)];
    std::vector<int> fields;
    for (int k = 0; k < 5; k++)
        fields.push_back(int16_t(p[2 * k] | p[2 * k + 1] << 8));
    return fields;
}
