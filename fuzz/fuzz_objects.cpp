// The thing type table read from OBJECTS.DAT: the input is the file.  What
// loads must match a plain reading of its lines, and every lookup must find
// the first entry of its type.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzwad.h"
#include "resources/objects.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_scratch();
    // The loader's messages are expected; they need not fill the log.
    if (!freopen("/dev/null", "w", stdout))
        abort();
    return 0;
}

// The file's lines as an 80-byte line buffer takes them: up to a line feed,
// or 79 bytes of a longer line.
static std::vector<std::string> lines(const uint8_t *data, size_t size)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < size) {
        size_t n = 0;
        while (at + n < size && n < 79)
            if (data[at + n++] == '\n')
                break;
        out.emplace_back((const char *)data + at, n);
        at += n;
    }
    return out;
}

// The name as the table holds it: the line up to its first NUL, without its
// line feed and carriage return, at most 29 characters.
static std::string name(std::string line)
{
    line = line.substr(0, strnlen(line.c_str(), line.size()));
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.substr(0, 29);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write("OBJECTS.DAT", data, size);
    memset(object_list, 0x55, sizeof object_list);
    int loaded = loadobjects();
    std::vector<std::string> text = lines(data, size);
    if (loaded != (text.size() >= 3 * NUMOBJECTS))
        abort();
    if (!loaded)
        return 0;
    for (int i = 0; i < NUMOBJECTS; i++) {
        const object_struct &o = object_list[i];
        if (strnlen(o.name, sizeof o.name) > 29 || name(text[3 * i + 1]) != o.name)
            abort();
        int first = object_idx(o.type);
        if (first < 0 || first > i || object_list[first].type != o.type ||
            objcolor(o.type) != object_list[first].color)
            abort();
    }
    return 0;
}
