/*
 * Builds the tiny IWAD in memory. It holds a 14-palette PLAYPAL, a square level of four vertices
 * with four one-sided linedefs and sidedefs and one sector, a texture made of one 8 x 8 patch, and
 * two 64 x 64 flats inside the flat markers. The sidedef and sector writers are public so that
 * tests can append more of the same records; the other builders are private, and each writes its
 * lump in the Doom layout.
 */
#include "fixture.h"

namespace {

std::vector<unsigned char> playpal()
{
    std::vector<unsigned char> out;
    for (int p = 0; p < 14; p++)
        for (int i = 0; i < 256; i++) {
            // Palette 0 gives colour i red i, green 255 - i and blue i / 2; e.g. colour 77 is (77,
            // 178, 38). Palettes 1 to 13 are all (255, 0, 0).
            out.push_back(p == 0 ? i : 255);
            out.push_back(p == 0 ? 255 - i : 0);
            out.push_back(p == 0 ? i / 2 : 0);
        }
    return out;
}

// An 8 x 8 patch: one post per column, colour 16 + column.
std::vector<unsigned char> patch8()
{
    std::vector<unsigned char> out;
    put16(out, 8);
    put16(out, 8);
    put16(out, 0);
    put16(out, 0);
    // The columns start after the 8-byte header and the eight 4-byte offsets, at 40. Each column
    // takes 13 bytes (top, length, pad, 8 pixels, pad, 255 end), so column 3 starts at 79.
    long col0 = 8 + 8 * 4;
    for (int c = 0; c < 8; c++)
        put32(out, col0 + c * 13);
    for (int c = 0; c < 8; c++) {
        out.push_back(0);
        out.push_back(8);
        out.push_back(0);
        for (int r = 0; r < 8; r++)
            out.push_back(16 + c);
        out.push_back(0);
        out.push_back(255);
    }
    return out;
}

std::vector<unsigned char> texture1()
{
    std::vector<unsigned char> out;
    put32(out, 1);
    // The one definition's offset: right after the count and this single offset, 8 bytes in.
    put32(out, 8);
    putname(out, "STARTAN3");
    // The masked flag comes right after the name.
    put32(out, 0);
    put16(out, 16);
    put16(out, 8); // width, height
    put32(out, 0);
    put16(out, 1); // one patch
    // The patch record: origin (0, 0), PNAMES index 0 (wall00), then stepdir 1 and colormap 0.
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, 1);
    put16(out, 0);
    return out;
}

std::vector<unsigned char> flat(int base)
{
    std::vector<unsigned char> out;
    for (int i = 0; i < 4096; i++)
        out.push_back((base + i) & 0xFF);
    return out;
}

} // namespace

void put_tiny_side(std::vector<unsigned char> &out)
{
    put16(out, 0);
    put16(out, 0);
    putname(out, "-");
    putname(out, "-");
    putname(out, "STARTAN3");
    put16(out, 0);
}

void put_tiny_sector(std::vector<unsigned char> &out)
{
    // Floor and ceiling heights, the two flat names and the light, then special and tag 0.
    put16(out, 0);
    put16(out, 128);
    putname(out, "FLOOR4_8");
    putname(out, "CEIL3_5");
    put16(out, 160);
    put16(out, 0);
    put16(out, 0);
}

WadBuilder tiny_wad(const std::string &level)
{
    std::vector<unsigned char> things, lines, sides, verts, sectors;
    // Two things, each written as x, y, angle, type and flags: type 1 at the origin facing 90, and
    // type 3004 at (64, 64) facing 0, both with flags 7.
    put16(things, 0);
    put16(things, 0);
    put16(things, 90);
    put16(things, 1);
    put16(things, 7);
    put16(things, 64);
    put16(things, 64);
    put16(things, 0);
    put16(things, 3004);
    put16(things, 7);
    // The vertices go round a 256-unit square from (-128, -128); linedef i runs from vertex i to
    // vertex (i + 1) mod 4, so linedef 3 closes the loop at vertex 0.
    const int vx[4] = {-128, 128, 128, -128}, vy[4] = {-128, -128, 128, 128};
    for (int i = 0; i < 4; i++) {
        put16(verts, vx[i]);
        put16(verts, vy[i]);
        put16(lines, i);
        put16(lines, (i + 1) % 4);
        // Flags 1, special 0, tag 0, right sidedef i and no left sidedef (-1).
        put16(lines, 1);
        put16(lines, 0);
        put16(lines, 0);
        put16(lines, i);
        put16(lines, -1);
        put_tiny_side(sides);
    }
    put_tiny_sector(sectors);
    std::vector<unsigned char> pnames;
    put32(pnames, 1);
    putname(pnames, "wall00");
    WadBuilder wad("IWAD");
    // The level follows PLAYPAL, and both flats sit between F1_START and F1_END inside
    // F_START..F_END, next to an empty F2 pair.
    wad.lump("PLAYPAL", playpal())
        .level(level, things, lines, sides, verts, sectors)
        .lump("TEXTURE1", texture1())
        .lump("PNAMES", pnames)
        .lump("WALL00", patch8())
        .marker("F_START")
        .marker("F1_START")
        .lump("FLOOR4_8", flat(0))
        .lump("CEIL3_5", flat(100))
        .marker("F1_END")
        .marker("F2_START")
        .marker("F2_END")
        .marker("F_END");
    return wad;
}
