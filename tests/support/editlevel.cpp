#include "editlevel.h"

#include "fixture.h"

namespace {

linedef_struct line(int start, int end)
{
    return {int16_t(start), int16_t(end), 1, 0, 0, 0, -1};
}

thing_struct thing(int px, int py, int type)
{
    return {int16_t(px), int16_t(399 - py), 0, int16_t(type), 7};
}

vertex_struct vertex(int px, int py)
{
    return {int16_t(px), int16_t(399 - py)};
}

template <class T>
std::vector<unsigned char> bytes(const std::vector<T> &records)
{
    auto *p = reinterpret_cast<const unsigned char *>(records.data());
    return std::vector<unsigned char>(p, p + records.size() * sizeof(T));
}

}  // namespace

EditLevel edit_level()
{
    using namespace ed;
    EditLevel l;
    l.vertexes = {vertex(0, 399), vertex(639, 0), vertex(V2X, V2Y), vertex(V3X, V3Y),
                  vertex(V4X, V4Y), vertex(V5X, V5Y), vertex(V6X, V6Y)};
    l.linedefs = {line(2, 3), line(2, 4), line(5, 6), line(3, 6)};
    l.things = {thing(V5X, V5Y, 3004), thing(T1X, T1Y, 9999), thing(T2X, T2Y, 2015),
                thing(T3X, T3Y, 1)};
    return l;
}

bool write_edit_level(const EditLevel &level)
{
    std::vector<unsigned char> sides, sectors;
    put16(sides, 0); put16(sides, 0);
    putname(sides, "-"); putname(sides, "-"); putname(sides, "STARTAN3");
    put16(sides, 0);
    put16(sectors, 0); put16(sectors, 128);
    putname(sectors, "FLOOR4_8"); putname(sectors, "CEIL3_5");
    put16(sectors, 160); put16(sectors, 0); put16(sectors, 0);
    WadBuilder pwad("PWAD");
    pwad.marker("E1M1")
        .lump("THINGS", bytes(level.things)).lump("LINEDEFS", bytes(level.linedefs))
        .lump("SIDEDEFS", sides).lump("VERTEXES", bytes(level.vertexes))
        .lump("SEGS", std::vector<unsigned char>(12, 1))
        .lump("SSECTORS", std::vector<unsigned char>(4, 2))
        .lump("NODES", std::vector<unsigned char>(28, 3)).lump("SECTORS", sectors)
        .lump("REJECT", {0}).lump("BLOCKMAP", std::vector<unsigned char>(8, 4));
    return tiny_wad().write("game.wad") && pwad.write("KAZ_E1M1.WAD");
}
