// The thing type table: name and map colour of each thing type, read once at
// start-up from OBJECTS.DAT and never changed afterwards.
#include "resources/objects.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"

// Every lookup scans all of it, in the order of the file.
object_struct object_list[NUMOBJECTS];

namespace {

// Lines longer than this split and shift the records after them.
constexpr int LINELEN = 80;
// Every name is copied into 30-byte slots for the picker list.
constexpr size_t MAXNAME = 29;

// Reads one line, line feed included; 0 at the end of the file.
int readline(FILE *f, char *line)
{
    memset(line, 0, LINELEN);
    return fgets(line, LINELEN, f) != nullptr;
}

// The name is the line without its ending (CR LF, or a line feed alone).
void setname(object_struct &obj, char *line)
{
    size_t n = strlen(line);
    if (n > 0 && line[n - 1] == '\n')
        line[--n] = 0;
    if (n > 0 && line[n - 1] == '\r')
        line[--n] = 0;
    if (n > MAXNAME)
        n = MAXNAME;
    memset(obj.name, 0, sizeof obj.name);
    memcpy(obj.name, line, n);
}

// One record of three lines; 0 when the file ends inside it, which counts as
// a missing record.
int readrecord(FILE *f, object_struct &obj)
{
    char line[LINELEN];
    if (!readline(f, line))
        return 0;
    obj.type = kaz::atoi(line);
    if (!readline(f, line))
        return 0;
    setname(obj, line);
    if (!readline(f, line))
        return 0;
    obj.color = kaz::atoi(line);
    return 1;
}

} // namespace

int16_t kaz::atoi(const char *text)
{
    return static_cast<int16_t>(atol(text));
}

int loadobjects()
{
    // A FIFO or a device in its place would hold the start-up up, so only a
    // regular file is read.
    FILE *f = openregular("OBJECTS.DAT", "rb");
    if (!f) {
        printf("Error opening OBJECTS.DAT\n");
        return 0;
    }
    for (int i = 0; i < NUMOBJECTS; i++) {
        if (!readrecord(f, object_list[i])) {
            fclose(f);
            printf("Incorrect number of objects in OBJECTS.DAT\n");
            return 0;
        }
    }
    fclose(f);
    return 1;
}

int object_idx(int16_t type)
{
    for (int i = 0; i < NUMOBJECTS; i++)
        if (object_list[i].type == type)
            return i;
    return -1;
}

int objcolor(int16_t type)
{
    int i = object_idx(type);
    return i < 0 ? UNKNOWNCOLOR : object_list[i].color;
}
