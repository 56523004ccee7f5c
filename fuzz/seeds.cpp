// Seed inputs for the fuzz targets, cut from Freedoom's lumps so that every
// seed is small and well formed: each of the 27 levels with a few records of
// each lump (as a game WAD, and as the PWAD the writer makes for the PWAD and
// map view targets), catalog WADs with slices of PLAYPAL, TEXTURE1, TEXTURE2,
// PNAMES and the flats, preview WADs with a few textures and the patches
// they are made of, the shipped OBJECTS.DAT, and kaz.inf files followed by
// keys for the level screen.
// Usage: fuzz_seeds <freedoom1.wad> <folder holding the corpus-* folders>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/wadimage.h"
#include "wad/wad.h"

namespace fs = std::filesystem;
using bytes = std::vector<unsigned char>;

namespace {

void save(const fs::path &dir, const std::string &name, const bytes &data)
{
    fs::create_directories(dir);
    write_file((dir / name).string(), data);
}

void save(const fs::path &dir, const std::string &name, const std::string &text)
{
    save(dir, name, bytes(text.begin(), text.end()));
}

// A level's marker and ten lumps, each cut to its first few records (the two
// lumps of plain bytes to their first bytes).
WadBuilder level(const WadImage &wad, int32_t marker, const char *magic)
{
    static const size_t keep[10] = {8, 8, 8, 16, 8, 8, 4, 4, 64, 96};
    WadBuilder out(magic);
    out.marker(wad.dir[marker].name);
    for (int k = 0; k < 10; k++) {
        bytes data = wad.lump(marker + 1 + k);
        size_t most = keep[k] * (levellumps[k].record ? levellumps[k].record : 1);
        if (data.size() > most)
            data.resize(most);
        out.lump(wad.dir[marker + 1 + k].name, data);
    }
    return out;
}

// The definitions of a texture lump from `first` on, `count` of them.
std::vector<bytes> definitions(const bytes &lump, int32_t first, int32_t count)
{
    std::vector<bytes> defs;
    int32_t n = le32(lump.data());
    for (int32_t i = first; i < n && (int32_t)defs.size() < count; i++) {
        int32_t at = le32(&lump[4 + 4 * i]);
        int32_t patches = (uint16_t)le16(&lump[at + 20]);
        defs.emplace_back(lump.begin() + at, lump.begin() + at + 22 + 10 * patches);
    }
    return defs;
}

bytes texturelump(const std::vector<bytes> &defs)
{
    bytes out;
    put32(out, defs.size());
    size_t at = 4 + 4 * defs.size();
    for (auto &d : defs) {
        put32(out, at);
        at += d.size();
    }
    for (auto &d : defs)
        out.insert(out.end(), d.begin(), d.end());
    return out;
}

// The flats section: `f1` flats of episode 1 from `first` on, one of the
// second set; each flat cut to `flatsize` bytes.
void flats(WadBuilder &out, const WadImage &wad, int first, int f1, size_t flatsize)
{
    int32_t start = wad.find("F1_START");
    out.marker("F_START").marker("F1_START");
    for (int i = 0; i < f1; i++) {
        bytes flat = wad.lump(start + 1 + first + i);
        flat.resize(flatsize);
        out.lump(wad.dir[start + 1 + first + i].name, flat);
    }
    out.marker("F1_END").marker("F2_START");
    bytes flat = wad.lump(start + 40 + first);
    flat.resize(flatsize);
    out.lump(wad.dir[start + 40 + first].name, flat).marker("F2_END").marker("F_END");
}

WadBuilder catalog(const WadImage &wad, int slice)
{
    bytes playpal = wad.lump(wad.find("PLAYPAL")), pnames = wad.lump(wad.find("PNAMES"));
    playpal.resize(768 * (1 + slice % 2));
    bytes names;
    put32(names, 24);
    names.insert(names.end(), pnames.begin() + 4 + 8 * 24 * slice,
                 pnames.begin() + 4 + 8 * 24 * (slice + 1));
    WadBuilder out("IWAD");
    out.lump("PLAYPAL", playpal)
        .lump("TEXTURE1", texturelump(definitions(wad.lump(wad.find("TEXTURE1")), 12 * slice, 12)))
        .lump("PNAMES", names);
    if (slice % 2)
        out.lump("TEXTURE2",
                 texturelump(definitions(wad.lump(wad.find("TEXTURE2")), 6 * slice, 6)));
    flats(out, wad, 4 * slice, 4 + slice, 64);
    return out;
}

// Three textures with the whole PNAMES and only the patches they use, and
// two whole flats: what the previews draw.
WadBuilder preview(const WadImage &wad, int slice)
{
    bytes pnames = wad.lump(wad.find("PNAMES"));
    std::vector<bytes> defs = definitions(wad.lump(wad.find("TEXTURE1")), 40 * slice + 1, 3);
    std::set<std::string> used;
    for (auto &d : defs)
        for (size_t at = 22; at + 10 <= d.size(); at += 10) {
            int32_t p = (uint16_t)le16(&d[at + 4]);
            if (4 + 8 * (size_t)p + 8 <= pnames.size()) {
                std::string name;
                for (int k = 0; k < 8 && pnames[4 + 8 * p + k]; k++)
                    name += (char)toupper(pnames[4 + 8 * p + k]);
                used.insert(name);
            }
        }
    WadBuilder out("IWAD");
    out.lump("TEXTURE1", texturelump(defs)).lump("PNAMES", pnames).marker("P_START");
    for (auto &name : used)
        out.lump(name, wad.lump(wad.find(name)));
    out.marker("P_END");
    flats(out, wad, slice, 1, 4096);
    return out;
}

// kaz.inf's line, then the keys typed on the level screen.
void levelscreen(const fs::path &dir, const std::string &iwad)
{
    const std::string UP("\0H", 2), DOWN("\0P", 2), LEFT("\0K", 2), RIGHT("\0M", 2);
    save(dir, "plain", iwad + "\n" + DOWN + RIGHT + "\x1b");
    save(dir, "crlf", "C:\\DOOM\\DOOM.WAD\r\n" + std::string(3, '\b') + "wad" + UP + LEFT);
    save(dir, "enter", "OBJECTS.DAT\n\r" + std::string(11, '\b') + "missing.wad\rx");
    save(dir, "empty", "\n" + RIGHT + RIGHT + RIGHT + DOWN + "abc:\\.");
    save(dir, "control",
         "a\rb\tc\x1b"
         "d\n\b\b");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: fuzz_seeds <freedoom1.wad> <folder>\n");
        return 2;
    }
    fs::path root = argv[2];
    WadImage wad(read_file(argv[1]));
    if (wad.dir.empty() || wad.find("F1_START") < 0 || wad.find("TEXTURE1") < 0) {
        fprintf(stderr, "fuzz_seeds: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int e = 1; e <= 3; e++)
        for (int m = 1; m <= 9; m++) {
            std::string name = "E" + std::to_string(e) + "M" + std::to_string(m);
            int32_t marker = wad.find(name);
            if (marker < 0 || marker + 10 >= (int32_t)wad.dir.size())
                continue;
            save(root / "corpus-wadlevel", name, level(wad, marker, "IWAD").bytes());
            bytes pwad = level(wad, marker, "PWAD").bytes();
            save(root / "corpus-pwad", name, pwad);
            save(root / "corpus-mapview", name, pwad);
        }
    for (int slice = 0; slice < 8; slice++) {
        save(root / "corpus-catalog", "slice" + std::to_string(slice), catalog(wad, slice).bytes());
        save(root / "corpus-preview", "slice" + std::to_string(slice), preview(wad, slice).bytes());
    }
    std::string objects;
    for (unsigned char c : read_file(objects_dat_path()))
        objects += (char)c;
    save(root / "corpus-objects", "shipped", objects);
    std::string lf;
    for (char c : objects)
        if (c != '\r')
            lf += c;
    save(root / "corpus-objects", "linefeeds", lf);
    levelscreen(root / "corpus-levelscreen", argv[1]);
    return 0;
}
