/*
 * Test helpers: reading and writing whole files, a temporary working folder for a test to run in,
 * little-endian packing, and a builder that lays out a WAD's bytes. A WadBuilder collects named
 * lumps in order, through lump, level or marker, and bytes() then writes the header, all lump data
 * and the directory after it.
 */
#include "fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "wad/wad.h"

namespace fs = std::filesystem;

std::string freedoom_path()
{
    return fs::exists(KAZ_FREEDOOM) ? std::string(KAZ_FREEDOOM) : std::string();
}

std::string objects_dat_path()
{
    return std::string(KAZ_SOURCE_DIR) + "/data/OBJECTS.DAT";
}

std::vector<unsigned char> read_file(const std::string &path)
{
    std::vector<unsigned char> bytes;
    FILE *f = fopen(path.c_str(), "rb");
    // A file that cannot be opened reads as empty, the same as an empty file.
    if (!f)
        return bytes;
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    fclose(f);
    return bytes;
}

bool write_file(const std::string &path, const unsigned char *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // A zero size writes nothing, so data is not touched then; fclose is checked too, as buffered
    // bytes may fail only when flushed.
    bool ok = size == 0 || fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

ScratchDir::ScratchDir(bool with_objects, bool in_memory)
{
    old = fs::current_path().string();
    fs::path base =
        in_memory && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : fs::temp_directory_path();
    std::string templ = (base / "kaztest.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; without a folder no test can run, so the process
    // stops.
    if (!mkdtemp(templ.data()))
        abort();
    dir = templ;
    fs::current_path(dir);
    if (with_objects)
        fs::copy_file(objects_dat_path(), fs::path(dir) / "OBJECTS.DAT");
}

ScratchDir::~ScratchDir()
{
    // The folder is left before it is removed; owner permissions go back on the folder itself so
    // one made unwritable can still be emptied, and the error_code forms keep the destructor from
    // throwing.
    fs::current_path(old);
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
}

void put16(std::vector<unsigned char> &out, int value)
{
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

// Low byte first: 0x12345678 goes out as 78 56 34 12.
void put32(std::vector<unsigned char> &out, long value)
{
    for (int i = 0; i < 4; i++)
        out.push_back((value >> (8 * i)) & 0xFF);
}

void putname(std::vector<unsigned char> &out, const std::string &name)
{
    // Names shorter than 8 are padded with zeros, longer ones cut to 8.
    for (size_t i = 0; i < 8; i++)
        out.push_back(i < name.size() ? name[i] : 0);
}

WadBuilder &WadBuilder::lump(const std::string &name, const std::vector<unsigned char> &data)
{
    lumps.emplace_back(name, data);
    return *this;
}

WadBuilder &WadBuilder::level(const std::string &name, const Bytes &things, const Bytes &linedefs,
                              const Bytes &sidedefs, const Bytes &vertexes, const Bytes &sectors)
{
    // The five given lumps in their places in the level's order, filler in
    // the others.
    const Bytes *given[10] = {&things, &linedefs, &sidedefs, &vertexes, nullptr,
                              nullptr, nullptr,   &sectors,  nullptr,   nullptr};
    // Slots 0 to 3 and 7 take the given lumps; every other slot gets fixed-size filler bytes.
    const Bytes filler[10] = {{},          {},           {}, {},  Bytes(12, 1),
                              Bytes(4, 2), Bytes(28, 3), {}, {0}, Bytes(8, 4)};
    marker(name);
    for (int k = 0; k < 10; k++)
        lump(levellumps[k].name, given[k] ? *given[k] : filler[k]);
    return *this;
}

std::vector<unsigned char> WadBuilder::bytes() const
{
    std::vector<unsigned char> out(magic.begin(), magic.begin() + 4);
    // The directory follows all lump data, so its offset is the 12 header bytes plus their sizes:
    // lumps of 3 and 5 bytes put data at 12 and 15 and the directory at 20.
    long size = 12;
    for (auto &l : lumps)
        size += l.second.size();
    put32(out, lumps.size());
    put32(out, size);
    std::vector<long> offsets;
    for (auto &l : lumps) {
        offsets.push_back(out.size());
        out.insert(out.end(), l.second.begin(), l.second.end());
    }
    for (size_t i = 0; i < lumps.size(); i++) {
        // An empty lump is listed with offset 0.
        put32(out, lumps[i].second.empty() ? 0 : offsets[i]);
        put32(out, lumps[i].second.size());
        putname(out, lumps[i].first);
    }
    return out;
}
