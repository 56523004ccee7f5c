// The per-user working folder, made ready before the start-up reads
// OBJECTS.DAT and kaz.inf from the current folder.
#include "menu/workdir.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

// The game WADs Debian's packages install, in the order they are offered:
// the commercial game before the shareware episode before Freedoom.
const char *const GAMEWADS[] = {
    "/usr/share/games/doom/doom.wad",
    "/usr/share/games/doom/doom1.wad",
    "/usr/share/games/doom/freedoom1.wad",
};

int exists(const char *path)
{
    struct stat st;
    return lstat(path, &st) == 0;
}

int joined(char *buf, size_t size, const char *folder, const char *name)
{
    int n = snprintf(buf, size, "%s/%s", folder, name);
    return n > 0 && size_t(n) < size;
}

// mkdir -p, private to the user as the data folders are meant to be.
int makefolders(const char *path)
{
    char part[PATH_MAX];
    if (snprintf(part, sizeof part, "%s", path) >= int(sizeof part))
        return 0;
    for (char *p = part + 1;; p++) {
        if (*p != '/' && *p != 0)
            continue;
        char c = *p;
        *p = 0;
        struct stat st;
        if (mkdir(part, 0700) != 0 &&
            (errno != EEXIST || stat(part, &st) != 0 || !S_ISDIR(st.st_mode)))
            return 0;
        *p = c;
        if (c == 0)
            return 1;
    }
}

int copyfrom(FILE *out, void *arg)
{
    FILE *in = openregular(static_cast<const char *>(arg), "rb");
    if (!in)
        return 0;
    char buf[8192];
    size_t n;
    int ok = 1;
    while (ok && (n = fread(buf, 1, sizeof buf, in)) > 0)
        ok = fwrite(buf, 1, n, out) == n;
    ok = ok && !ferror(in);
    fclose(in);
    return ok;
}

// kaz.inf is one line, as the level screen writes it.
int writeline(FILE *out, void *arg)
{
    return fprintf(out, "%s\n", static_cast<const char *>(arg)) > 0;
}

// The program's own file, through the link the kernel keeps for it.
int installedobjects(char *buf, size_t size)
{
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return 0;
    exe[n] = 0;
    return objectsbeside(exe, buf, size) && isregular(buf);
}

} // namespace

int userfolder(char *buf, size_t size)
{
    const char *data = getenv("XDG_DATA_HOME"), *home = getenv("HOME");
    int n;
    if (data && data[0] == '/')
        n = snprintf(buf, size, "%s/kaz", data);
    else if (home && home[0] == '/')
        n = snprintf(buf, size, "%s/.local/share/kaz", home);
    else
        return 0;
    return n > 0 && size_t(n) < size;
}

int objectsbeside(const char *exe, char *buf, size_t size)
{
    const char *slash = strrchr(exe, '/');
    if (exe[0] != '/' || !slash)
        return 0;
    // The program's folder, then the folder that holds it (the root for a
    // program at the root or one folder below it).
    int len = int(slash - exe);
    while (len > 1 && exe[len - 1] != '/')
        len--;
    int n = snprintf(buf, size, "%.*sshare/kaz/OBJECTS.DAT", len > 0 ? len : 1, exe);
    return n > 0 && size_t(n) < size;
}

int prepareworkdir(const char *folder, const char *objects, const char *const wads[], int nwads)
{
    char path[PATH_MAX];
    if (!makefolders(folder) || !joined(path, sizeof path, folder, "OBJECTS.DAT"))
        return 0;
    if (!exists(path) && objects)
        createfile(path, copyfrom, const_cast<char *>(objects));
    if (!exists(path))
        return 0;
    if (!joined(path, sizeof path, folder, "kaz.inf") || exists(path))
        return 1;
    for (int i = 0; i < nwads; i++)
        if (isregular(wads[i])) {
            createfile(path, writeline, const_cast<char *>(wads[i]));
            break;
        }
    return 1;
}

void workdir()
{
    if (exists("OBJECTS.DAT"))
        return;
    char folder[PATH_MAX], objects[PATH_MAX];
    if (!userfolder(folder, sizeof folder))
        return;
    int installed = installedobjects(objects, sizeof objects);
    int nwads = int(sizeof GAMEWADS / sizeof GAMEWADS[0]);
    if (prepareworkdir(folder, installed ? objects : nullptr, GAMEWADS, nwads))
        (void)!chdir(folder);
}
