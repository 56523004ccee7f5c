// A WAD file's directory read from its bytes without the code under test:
// what the tests check the loaders against, and where the fuzz seeds and the
// benchmarks find Freedoom's lumps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WadLump {
    std::string name; // up to the first NUL of the 8 bytes
    int32_t offset, size;
};

struct WadImage {
    std::vector<unsigned char> bytes;
    // Empty when the header or the directory does not lie inside the bytes;
    // an entry whose lump reaches outside them reads as no data.
    std::vector<WadLump> dir;

    explicit WadImage(std::vector<unsigned char> file);
    // The first entry of that name from `from` on; -1 when there is none.
    int32_t find(const std::string &name, int32_t from = 0) const;
    std::vector<unsigned char> lump(int32_t index) const;
};
