// Opening only regular files, and replacing a file whole through a temporary
// file that nobody else can have made or redirected.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/files.h"

FILE *openregular(const char *path, const char *mode)
{
    if (mode[0] != 'r')
        return nullptr;
    // Without O_NONBLOCK the open of a FIFO waits for a writer that may never
    // come; the flag goes again once the file is known to be a regular one.
    int fd = open(path, (strchr(mode, '+') ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    int flags = fcntl(fd, F_GETFL);
    FILE *f = nullptr;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags != -1 &&
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0)
        f = fdopen(fd, mode);
    if (!f)
        close(fd);
    return f;
}

int sameid(const fileid &a, const fileid &b)
{
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
           a.mtime.tv_sec == b.mtime.tv_sec && a.mtime.tv_nsec == b.mtime.tv_nsec;
}

static void statid(const struct stat &st, fileid *id)
{
    id->dev = st.st_dev;
    id->ino = st.st_ino;
    id->size = st.st_size;
    id->mtime = st.st_mtim;
}

int fdid(int fd, fileid *id)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return 0;
    statid(st, id);
    return 1;
}

int pathid(const char *path, fileid *id)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return 0;
    statid(st, id);
    return 1;
}

// The file that a chain of symbolic links at path ends in; it need not exist
// yet.  0 for a loop of links or a name too long.
static int resolvelinks(const char *path, char *out, size_t size)
{
    if (snprintf(out, size, "%s", path) >= (int)size)
        return 0;
    for (int hops = 0; hops < 40; hops++) {
        struct stat st;
        if (lstat(out, &st) != 0 || !S_ISLNK(st.st_mode))
            return 1;
        char link[PATH_MAX], joined[PATH_MAX];
        ssize_t n = readlink(out, link, sizeof link - 1);
        if (n < 0)
            return 0;
        link[n] = 0;
        // A relative link is read from the folder that holds it.
        const char *slash = strrchr(out, '/');
        int folder = link[0] == '/' || !slash ? 0 : (int)(slash - out + 1);
        if (snprintf(joined, sizeof joined, "%.*s%s", folder, out, link) >= (int)sizeof joined ||
            snprintf(out, size, "%s", joined) >= (int)size)
            return 0;
    }
    return 0;
}

// The names around a target: its folder, the prefix its temporary files
// share ("<stem>.TMP."), a mkstemp template and the kept file's path.
struct placenames {
    char folder[PATH_MAX];
    char prefix[NAME_MAX + 1];
    char temp[PATH_MAX];
    char kept[PATH_MAX];
};

static int nameplace(const char *target, const char *keepas, placenames *p)
{
    const char *slash = strrchr(target, '/');
    const char *base = slash ? slash + 1 : target;
    const char *dot = strrchr(base, '.');
    int stem = dot && dot != base ? (int)(dot - base) : (int)strlen(base);
    // No folder part means the current folder; a lone leading slash, the root.
    const char *from = slash ? target : ".";
    int folder = slash && slash != target ? (int)(slash - target) : 1;
    return snprintf(p->folder, sizeof p->folder, "%.*s", folder, from) < (int)sizeof p->folder &&
           snprintf(p->prefix, sizeof p->prefix, "%.*s.TMP.", stem, base) < (int)sizeof p->prefix &&
           snprintf(p->temp, sizeof p->temp, "%s/%sXXXXXX", p->folder, p->prefix) <
               (int)sizeof p->temp &&
           snprintf(p->kept, sizeof p->kept, "%s/%s", p->folder, keepas ? keepas : "") <
               (int)sizeof p->kept;
}

// A temporary file of a replacement that was killed before its rename.  One
// still locked belongs to a replacement in progress, here or in another
// process, and stays.
static void removeleftovers(const placenames &p)
{
    DIR *d = opendir(p.folder);
    if (!d)
        return;
    size_t n = strlen(p.prefix);
    while (dirent *e = readdir(d)) {
        if (strncmp(e->d_name, p.prefix, n) != 0 || strlen(e->d_name) != n + 6)
            continue;
        int fd = openat(dirfd(d), e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held, named;
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirfd(d), e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            unlinkat(dirfd(d), e->d_name, 0);
        close(fd);
    }
    closedir(d);
}

// mkstemp creates the file with O_CREAT|O_EXCL, so the name can be neither an
// existing file nor a link planted there.  The lock marks it as in use until
// it is renamed; one removed as a leftover before the lock was taken is
// given up for a new one.
static int maketemp(char *name)
{
    size_t len = strlen(name);
    for (int tries = 0; tries < 100; tries++) {
        memcpy(name + len - 6, "XXXXXX", 6);
        int fd = mkostemp(name, O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat st;
        flock(fd, LOCK_EX);
        if (fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        close(fd);
    }
    return -1;
}

// A new name is on the disk only once its folder is synced.  Some file
// systems cannot sync a folder and say so with EINVAL.
static int syncfolder(const char *folder)
{
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int ok = fsync(fd) == 0 || errno == EINVAL;
    close(fd);
    return ok;
}

static mode_t newfilemode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Keeps the file at target under kept, replacing an older one.  A hard link
// keeps it without taking it from its place, so that nobody, another KAZ
// saving at the same moment included, finds the place empty; where the file
// system has no links it is moved instead, and *moved says so.
static int keepold(const char *target, const char *kept, int *moved)
{
    *moved = 0;
    if (unlink(kept) != 0 && errno != ENOENT)
        return 0;
    // EEXIST: a save running beside this one has just kept the same file.
    if (link(target, kept) == 0 || errno == EEXIST || errno == ENOENT)
        return 1;
    *moved = rename(target, kept) == 0;
    return *moved;
}

// Puts the written temporary file in the target's place, keeping the old
// file first when asked; on 0 the old file is where it was.
static int putinplace(const char *target, const placenames &p, int keep)
{
    int moved = 0;
    if (keep && !keepold(target, p.kept, &moved))
        return 0;
    if (rename(p.temp, target) == 0)
        return 1;
    if (moved)
        rename(p.kept, target);
    return 0;
}

// onlynew: the file is put in place only where none is, by a link that
// fails rather than replace one, so a user's own copy is never overwritten.
static int replace(const char *path, filler fill, void *arg, const char *keepas, fileid *written,
                   int heed, int onlynew)
{
    char target[PATH_MAX];
    placenames p;
    if (!resolvelinks(path, target, sizeof target) || !nameplace(target, keepas, &p))
        return 0;
    // A file without any write permission is protected even from a user
    // whom access lets write it (root).
    struct stat old;
    int exists = stat(target, &old) == 0;
    if (onlynew && exists)
        return 0;
    if (exists && (!S_ISREG(old.st_mode) || access(target, W_OK) != 0 || !(old.st_mode & 0222)))
        return 0;
    removeleftovers(p);
    int fd = maketemp(p.temp);
    if (fd < 0)
        return 0;
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(p.temp);
        return 0;
    }
    int ok = fchmod(fd, exists ? old.st_mode & 07777 : newfilemode()) == 0 && fill(f, arg) &&
             fflush(f) == 0 && fsync(fd) == 0 && (!written || fdid(fd, written)) &&
             (onlynew ? link(p.temp, target) == 0 : putinplace(target, p, keepas && exists));
    if (!ok || onlynew)
        unlink(p.temp);
    // Closing releases the lock, which must hold until the rename is done.
    fclose(f);
    return ok && syncfolder(p.folder) && be_filewritten(path, heed);
}

int replacefile(const char *path, filler fill, void *arg, const char *keepas, fileid *written)
{
    return replace(path, fill, arg, keepas, written, 1, 0);
}

void replacesetting(const char *path, filler fill, void *arg)
{
    replace(path, fill, arg, nullptr, nullptr, 0, 0);
}

int createfile(const char *path, filler fill, void *arg)
{
    return replace(path, fill, arg, nullptr, nullptr, 1, 1);
}

int isregular(const char *path)
{
    FILE *f = openregular(path, "rb");
    if (!f)
        return 0;
    fclose(f);
    return 1;
}
