// The thing type table, read once at start-up from OBJECTS.DAT.
#pragma once
#include <cstdint>

struct object_struct {
    int16_t type;
    char name[40];
    int16_t color;
};

constexpr int NUMOBJECTS = 96;
extern object_struct object_list[NUMOBJECTS];

int loadobjects();
int object_idx(int16_t type);
// The map colour of a type the table does not know.  It is one of the
// editor's fixed palette indices, named here because the table's lookup is
// what hands it out.
constexpr int UNKNOWNCOLOR = 197;
int objcolor(int16_t type);

namespace kaz {
// atol cut to its low 16 bits (the library's atoi keeps its own name).
int16_t atoi(const char *text);
}
