// Seed inputs for the fuzz targets, cut from Freedoom's lumps so that every
// seed is small and well formed: each of the 27 levels with a few records of
// each lump (as a game WAD and as the PWAD the writer makes), and catalog
// WADs with slices of PLAYPAL, TEXTURE1, TEXTURE2, PNAMES and the flats.
// Usage: fuzz_seeds <freedoom1.wad> <folder holding the corpus-* folders>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "wad/wad.h"

namespace fs = std::filesystem;
using bytes = std::vector<unsigned char>;

namespace {

struct lump {
    std::string name;
    bytes data;
};

bytes wad;                 // the whole IWAD
int32_t numlumps, diroffset;

void put32(bytes &out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out.push_back((v >> (8 * i)) & 0xFF);
}

std::string entryname(int32_t i)
{
    const char *p = (const char *)&wad[diroffset + 16 * i + 8];
    return std::string(p, strnlen(p, 8));
}

int32_t find(const std::string &name)
{
    for (int32_t i = 0; i < numlumps; i++)
        if (entryname(i) == name)
            return i;
    return -1;
}

bytes lumpdata(int32_t i)
{
    int32_t off = le32(&wad[diroffset + 16 * i]), size = le32(&wad[diroffset + 16 * i + 4]);
    return bytes(wad.begin() + off, wad.begin() + off + size);
}

// Lumps back to back from byte 12, the directory after them.
bytes build(const char *magic, const std::vector<lump> &lumps)
{
    bytes out(magic, magic + 4);
    size_t total = 12;
    for (auto &l : lumps)
        total += l.data.size();
    put32(out, lumps.size());
    put32(out, total);
    for (auto &l : lumps)
        out.insert(out.end(), l.data.begin(), l.data.end());
    size_t at = 12;
    for (auto &l : lumps) {
        put32(out, l.data.empty() ? 12 : at);
        put32(out, l.data.size());
        for (size_t k = 0; k < 8; k++)
            out.push_back(k < l.name.size() ? l.name[k] : 0);
        at += l.data.size();
    }
    return out;
}

void save(const fs::path &dir, const std::string &name, const bytes &data)
{
    fs::create_directories(dir);
    FILE *f = fopen((dir / name).string().c_str(), "wb");
    if (f) {
        fwrite(data.data(), 1, data.size(), f);
        fclose(f);
    }
}

// A level's marker and ten lumps, each cut to its first few records.
std::vector<lump> level(int32_t marker, const std::string &markername)
{
    static const size_t keep[10] = {10 * 8, 14 * 8, 30 * 8, 4 * 16, 12 * 8, 4 * 8, 28 * 4, 26 * 4, 64, 96};
    std::vector<lump> out{{markername, {}}};
    for (int k = 0; k < 10; k++) {
        bytes data = lumpdata(marker + 1 + k);
        if (data.size() > keep[k])
            data.resize(keep[k]);
        out.push_back({entryname(marker + 1 + k), data});
    }
    return out;
}

// A texture lump holding `count` of its definitions from `first` on.
bytes textureslice(const bytes &lumpbytes, int32_t first, int32_t count)
{
    int32_t n = le32(lumpbytes.data());
    std::vector<bytes> defs;
    for (int32_t i = first; i < n && (int32_t)defs.size() < count; i++) {
        int32_t at = le32(&lumpbytes[4 + 4 * i]);
        int32_t patches = lumpbytes[at + 20] | lumpbytes[at + 21] << 8;
        defs.emplace_back(lumpbytes.begin() + at, lumpbytes.begin() + at + 22 + 10 * patches);
    }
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

std::vector<lump> catalog(int slice)
{
    bytes playpal = lumpdata(find("PLAYPAL")), pnames = lumpdata(find("PNAMES"));
    playpal.resize(768 * (1 + slice % 2));
    bytes names;
    put32(names, 24);
    names.insert(names.end(), pnames.begin() + 4 + 8 * 24 * slice, pnames.begin() + 4 + 8 * 24 * (slice + 1));
    std::vector<lump> out{{"PLAYPAL", playpal},
                          {"TEXTURE1", textureslice(lumpdata(find("TEXTURE1")), 12 * slice, 12)},
                          {"PNAMES", names}};
    if (slice % 2)
        out.push_back({"TEXTURE2", textureslice(lumpdata(find("TEXTURE2")), 6 * slice, 6)});
    int32_t f1 = find("F1_START");
    out.push_back({"F_START", {}});
    out.push_back({"F1_START", {}});
    for (int i = 0; i < 4 + slice; i++)
        out.push_back({entryname(f1 + 1 + 4 * slice + i), bytes(64, (unsigned char)i)});
    out.push_back({"F1_END", {}});
    out.push_back({"F2_START", {}});
    out.push_back({entryname(f1 + 40 + slice), bytes(64, 9)});
    out.push_back({"F2_END", {}});
    out.push_back({"F_END", {}});
    return out;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: fuzz_seeds <freedoom1.wad> <folder>\n");
        return 2;
    }
    fs::path root = argv[2];
    if (FILE *f = fopen(argv[1], "rb")) {
        unsigned char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            wad.insert(wad.end(), buf, buf + n);
        fclose(f);
    }
    if (wad.size() < 12) {
        fprintf(stderr, "fuzz_seeds: cannot read %s\n", argv[1]);
        return 1;
    }
    numlumps = le32(&wad[4]);
    diroffset = le32(&wad[8]);
    for (int e = 1; e <= 3; e++)
        for (int m = 1; m <= 9; m++) {
            std::string name = "E" + std::to_string(e) + "M" + std::to_string(m);
            int32_t marker = find(name);
            if (marker < 0)
                continue;
            std::vector<lump> lumps = level(marker, name);
            save(root / "corpus-wadlevel", name, build("IWAD", lumps));
            save(root / "corpus-pwad", name, build("PWAD", lumps));
        }
    for (int slice = 0; slice < 8; slice++)
        save(root / "corpus-catalog", "slice" + std::to_string(slice), build("IWAD", catalog(slice)));
    return 0;
}
