/*
 * Reads a WAD's header and its 16-byte directory entries straight from the bytes. The whole
 * directory is dropped when it would reach past the end of the file. A lump is copied out only
 * when its range lies inside the file.
 */
#include "wadimage.h"

#include <cstring>

#include "wad/wad.h"

WadImage::WadImage(std::vector<unsigned char> file) : bytes(std::move(file))
{
    if (bytes.size() < 12)
        return;
    // Kept in 64 bits so that at + 16 * count cannot overflow before the bounds check; e.g. count
    // 0x7FFFFFFF gives about 34 GB, far past any file.
    int64_t count = le32(&bytes[4]), at = le32(&bytes[8]);
    if (count < 0 || at < 0 || at + 16 * count > (int64_t)bytes.size())
        return;
    for (int64_t i = 0; i < count; i++, at += 16) {
        // A name may fill all 8 bytes with no NUL; strnlen stops at 8.
        const char *name = reinterpret_cast<const char *>(&bytes[at + 8]);
        dir.push_back(
            {std::string(name, strnlen(name, 8)), le32(&bytes[at]), le32(&bytes[at + 4])});
    }
}

int32_t WadImage::find(const std::string &name, int32_t from) const
{
    for (int32_t i = from < 0 ? 0 : from; i < (int32_t)dir.size(); i++)
        if (dir[i].name == name)
            return i;
    return -1;
}

std::vector<unsigned char> WadImage::lump(int32_t index) const
{
    if (index < 0 || index >= (int32_t)dir.size())
        return {};
    const WadLump &l = dir[index];
    // The sum is taken in 64 bits so that an offset and a size near INT32_MAX cannot wrap past the
    // check.
    if (l.offset < 0 || l.size < 0 || (int64_t)l.offset + l.size > (int64_t)bytes.size())
        return {};
    return std::vector<unsigned char>(bytes.begin() + l.offset, bytes.begin() + l.offset + l.size);
}
