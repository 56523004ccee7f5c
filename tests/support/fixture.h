// What the tests, the fuzz targets and the benchmarks share, without gtest: a
// scratch working folder, Freedoom's IWAD, and small WADs built in memory to
// show specific faults.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Freedoom's IWAD, installed by the set-up; empty when it is missing.
std::string freedoom_path();

// The checkout's data/OBJECTS.DAT.
std::string objects_dat_path();

std::vector<unsigned char> read_file(const std::string &path);
bool write_file(const std::string &path, const unsigned char *data, size_t size);
inline bool write_file(const std::string &path, const std::vector<unsigned char> &bytes)
{
    return write_file(path, bytes.data(), bytes.size());
}

// A fresh temporary folder made the current directory for the scope; it holds
// a copy of OBJECTS.DAT when asked.  The old directory comes back afterwards.
// in_memory puts it in /dev/shm where there is one, for the fuzz targets'
// millions of small files.
class ScratchDir {
public:
    explicit ScratchDir(bool with_objects = true, bool in_memory = false);
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    const std::string &path() const { return dir; }

private:
    std::string dir, old;
};

// Builds a WAD file: lumps in order, then the directory at the end.
class WadBuilder {
public:
    explicit WadBuilder(const char *magic = "IWAD") : magic(magic) {}
    WadBuilder &lump(const std::string &name, const std::vector<unsigned char> &data);
    WadBuilder &marker(const std::string &name) { return lump(name, {}); }
    // A level's marker and its ten lumps; the segs, subsectors, nodes, reject
    // and blockmap are filler the editor carries through unchanged.
    using Bytes = std::vector<unsigned char>;
    WadBuilder &level(const std::string &name, const Bytes &things, const Bytes &linedefs,
                      const Bytes &sidedefs, const Bytes &vertexes, const Bytes &sectors);
    std::vector<unsigned char> bytes() const;
    bool write(const std::string &path) const { return write_file(path, bytes()); }

private:
    std::string magic;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> lumps;
};

// Little-endian appenders for lump contents.
void put16(std::vector<unsigned char> &out, int value);
void put32(std::vector<unsigned char> &out, long value);
void putname(std::vector<unsigned char> &out, const std::string &name); // 8 bytes, NUL-filled

// The tiny level's records: a sidedef with offsets 0, no upper or lower
// texture, STARTAN3 in the middle and sector 0, and its one sector (floor 0,
// ceiling 128, FLOOR4_8 and CEIL3_5, light 160).
void put_tiny_side(std::vector<unsigned char> &out);
void put_tiny_sector(std::vector<unsigned char> &out);

// A tiny valid level (a square room, one sector, one thing of the given type)
// with its ten lumps, a palette, one texture of one patch and two flats: enough
// for the editor to open.  `level` names the marker.
WadBuilder tiny_wad(const std::string &level = "E1M1");
