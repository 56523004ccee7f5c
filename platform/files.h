// Files as the system reads and writes them: only regular files are opened,
// and a file is replaced whole or not at all.
#pragma once
#include <cstdio>
#include <ctime>
#include <sys/types.h>

// Opens path with fopen's mode only when it names a regular file (a link to
// one counts); a FIFO, a device or a folder gives null at once, without
// waiting for a writer or reading endless bytes.
FILE *openregular(const char *path, const char *mode);

// One version of one file: the same inode with the same size and time stamp.
struct fileid {
    dev_t dev;
    ino_t ino;
    off_t size;
    timespec mtime;
};
int sameid(const fileid &a, const fileid &b);
// The identity of the file an open descriptor, or a path (following links),
// names; 0 when there is none.
int fdid(int fd, fileid *id);
int pathid(const char *path, fileid *id);

// Fills the new file; 1 only when every byte went out.
typedef int (*filler)(FILE *f, void *arg);

// Replaces the file at path, or the file a symbolic link there names (the
// link stays), with what fill writes: into a fresh temporary file
// "<stem>.TMP.XXXXXX" beside it, flushed and synced, then renamed over it and
// the folder synced.  A temporary file left by a killed replacement of the
// same file is removed first.  An existing file that is not a regular file,
// or that the user may not write, is refused.  When keepas names a file (no
// folder) and a file stands at the target, that file is kept under keepas in
// its folder, replacing an older one.  written, when not null, receives the
// new file's identity.  1 on success; on 0 the temporary file is gone and
// the old file is where it was.
int replacefile(const char *path, filler fill, void *arg, const char *keepas, fileid *written);

// Replaces a setting whose failure goes unmentioned (the game WAD's location)
// as replacefile does, keeping no old file.  A backend that keeps files in
// storage of its own may go on storing it after the return, so the setting
// never holds the program up.
void replacesetting(const char *path, filler fill, void *arg);

// Makes a new file at path, written whole as replacefile writes, only where
// no file is: one that is there, or comes meanwhile, is never replaced.
int createfile(const char *path, filler fill, void *arg);

// 1 when path is a regular file that can be opened for reading.
int isregular(const char *path);
