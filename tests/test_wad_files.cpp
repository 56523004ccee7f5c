// Files as the system opens and replaces them: only regular files are read,
// and a replacement is whole or leaves the old file where it was.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/fixture.h"
#include "wad/wad.h"

namespace fs = std::filesystem;

namespace {

// Runs body in a child process that the alarm ends after two seconds, so an
// open that blocks fails the test instead of hanging it.  The child's result
// is body's, or -1 when the alarm or a crash ended it.
int inchild(int (*body)(const char *), const char *arg)
{
    pid_t pid = fork();
    if (pid == 0) {
        alarm(2);
        _exit(body(arg));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 1 when openregular gave a stream, 0 when it refused.
int opens(const char *path)
{
    FILE *f = openregular(path, "rb");
    if (f)
        fclose(f);
    return f != nullptr;
}

std::vector<unsigned char> bytes(const char *text)
{
    return std::vector<unsigned char>(text, text + strlen(text));
}

int writes(FILE *f, void *arg)
{
    const char *text = (const char *)arg;
    return fwrite(text, 1, strlen(text), f) == strlen(text);
}

int failspartway(FILE *f, void *)
{
    fputs("half", f);
    return 0;
}

// Names in the folder that look like temporary files of "file".
int temporaries(const std::string &folder = ".")
{
    int n = 0;
    for (auto &e : fs::directory_iterator(folder))
        n += e.path().filename().string().rfind("file.TMP.", 0) == 0;
    return n;
}

// 1 when the file at path was taken as the game WAD.
int opensasgamewad(const char *path)
{
    wadfilename = path;
    int ok = read_wad_dir();
    closewad();
    return ok;
}

// 1 when the level came from the PWAD in KAZ_E1M1.WAD's place.
int loadsaspwad(const char *)
{
    int ok = pwadexists("E1M1");
    releasemem();
    return ok;
}

} // namespace

TEST(Files, OnlyRegularFilesOpenAndNothingElseBlocks)
{
    ScratchDir scratch(false);
    ASSERT_TRUE(write_file("regular", bytes("data")));
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    fs::create_directory("folder");
    fs::create_symlink("regular", "link");
    fs::create_symlink("fifo", "fifolink");
    struct {
        const char *path;
        int opens;
    } cases[] = {
        {"regular", 1}, {"link", 1},      {"fifo", 0},      {"fifolink", 0},
        {"folder", 0},  {"/dev/zero", 0}, {"/dev/null", 0}, {"missing", 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(inchild(opens, c.path), c.opens) << c.path;
}

TEST(Files, AnOpenedFileReadsAndWritesAsAnyStream)
{
    ScratchDir scratch(false);
    ASSERT_TRUE(write_file("regular", bytes("data")));
    FILE *f = openregular("regular", "rb+");
    ASSERT_NE(f, nullptr);
    char buf[4];
    EXPECT_EQ(fread(buf, 1, 4, f), 4u);
    EXPECT_EQ(memcmp(buf, "data", 4), 0);
    // The descriptor blocks again, as a plain fopen's would.
    EXPECT_EQ(fcntl(fileno(f), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(fseek(f, 0, SEEK_SET), 0);
    EXPECT_EQ(fputc('D', f), 'D');
    fclose(f);
    EXPECT_EQ(read_file("regular"), bytes("Data"));
    EXPECT_EQ(openregular("regular", "wb"), nullptr); // only read modes
}

TEST(Files, AReplacementIsWholeKeepsTheModeAndLeavesNoTemporaryFile)
{
    ScratchDir scratch(false);
    ASSERT_TRUE(write_file("file.dat", bytes("old")));
    chmod("file.dat", 0640);
    fileid id, now;
    ASSERT_EQ(replacefile("file.dat", writes, (void *)"new bytes", nullptr, &id), 1);
    EXPECT_EQ(read_file("file.dat"), bytes("new bytes"));
    ASSERT_EQ(pathid("file.dat", &now), 1);
    EXPECT_TRUE(sameid(id, now));
    struct stat st;
    ASSERT_EQ(stat("file.dat", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(temporaries(), 0);

    // A new file gets the usual mode for the user's umask.
    mode_t mask = umask(022);
    ASSERT_EQ(replacefile("file.new", writes, (void *)"x", nullptr, nullptr), 1);
    umask(mask);
    ASSERT_EQ(stat("file.new", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(Files, AFailedReplacementLeavesTheOldFileAndNoTemporaryFile)
{
    ScratchDir scratch(false);
    ASSERT_TRUE(write_file("file.dat", bytes("old")));
    EXPECT_EQ(replacefile("file.dat", failspartway, nullptr, "file.bak", nullptr), 0);
    EXPECT_EQ(read_file("file.dat"), bytes("old"));
    EXPECT_FALSE(fs::exists("file.bak"));
    EXPECT_EQ(temporaries(), 0);
}

TEST(Files, WhatCannotBeReplacedIsRefusedUntouched)
{
    ScratchDir scratch(false);
    fs::create_directory("folder");
    ASSERT_EQ(mkdir("folder/file.dat", 0700), 0); // a folder in the way
    ASSERT_TRUE(write_file("file.dat", bytes("old")));
    chmod("file.dat", 0444); // read-only
    ASSERT_EQ(mkfifo("dat", 0600), 0);
    const char *refused[] = {"folder/file.dat", "file.dat", "dat", "nofolder/file.dat"};
    for (const char *path : refused)
        EXPECT_EQ(replacefile(path, writes, (void *)"new", "file.bak", nullptr), 0) << path;
    EXPECT_EQ(read_file("file.dat"), bytes("old"));
    EXPECT_TRUE(fs::is_directory("folder/file.dat"));
    EXPECT_EQ(fs::status("dat").type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists("file.bak"));
}

TEST(Files, TheOldFileCanBeKeptBesideTheNewOne)
{
    ScratchDir scratch(false);
    ASSERT_TRUE(write_file("file.dat", bytes("first")));
    ASSERT_TRUE(write_file("file.bak", bytes("older keep")));
    ASSERT_EQ(replacefile("file.dat", writes, (void *)"second", "file.bak", nullptr), 1);
    EXPECT_EQ(read_file("file.dat"), bytes("second"));
    EXPECT_EQ(read_file("file.bak"), bytes("first"));
    // Nothing to keep: the older keep stays as it is.
    fs::remove("file.dat");
    ASSERT_EQ(replacefile("file.dat", writes, (void *)"third", "file.bak", nullptr), 1);
    EXPECT_EQ(read_file("file.bak"), bytes("first"));
}

TEST(Files, ALinkStaysAndItsTargetIsReplacedInItsOwnFolder)
{
    ScratchDir scratch(false);
    fs::create_directories("project/maps");
    ASSERT_TRUE(write_file("project/maps/file.dat", bytes("old")));
    fs::create_symlink("project/maps/file.dat", "hop");
    fs::create_symlink("hop", "file.dat");                  // a chain of two links
    fs::create_symlink("project/maps/new.dat", "dangling"); // a target yet to come
    ASSERT_EQ(replacefile("file.dat", writes, (void *)"new", "file.bak", nullptr), 1);
    ASSERT_EQ(replacefile("dangling", writes, (void *)"made", nullptr, nullptr), 1);
    EXPECT_TRUE(fs::is_symlink("file.dat"));
    EXPECT_TRUE(fs::is_symlink("hop"));
    EXPECT_TRUE(fs::is_symlink("dangling"));
    EXPECT_EQ(read_file("project/maps/file.dat"), bytes("new"));
    EXPECT_EQ(read_file("project/maps/file.bak"), bytes("old"));
    EXPECT_EQ(read_file("project/maps/new.dat"), bytes("made"));
    EXPECT_FALSE(fs::exists("file.bak"));
    fs::create_symlink("loop2", "loop1");
    fs::create_symlink("loop1", "loop2");
    EXPECT_EQ(replacefile("loop1", writes, (void *)"x", nullptr, nullptr), 0);
}

TEST(Files, ALeftoverTemporaryFileGoesButOneInUseOrPlantedStays)
{
    ScratchDir scratch(false);
    ASSERT_TRUE(write_file("file.TMP.k1ll3d", bytes("killed save")));
    ASSERT_TRUE(write_file("file.TMP.other", bytes("not one of ours"))); // not 6 characters
    ASSERT_TRUE(write_file("victim", bytes("keep me")));
    fs::create_symlink("victim", "file.TMP.l1nk3d");
    ASSERT_TRUE(write_file("file.TMP.busy01", bytes("in progress")));
    int busy = open("file.TMP.busy01", O_RDONLY);
    ASSERT_EQ(flock(busy, LOCK_EX), 0);
    ASSERT_EQ(replacefile("file.dat", writes, (void *)"new", nullptr, nullptr), 1);
    close(busy);
    EXPECT_FALSE(fs::exists("file.TMP.k1ll3d"));
    EXPECT_TRUE(fs::exists("file.TMP.other"));
    EXPECT_TRUE(fs::is_symlink("file.TMP.l1nk3d"));
    EXPECT_TRUE(fs::exists("file.TMP.busy01"));
    EXPECT_EQ(read_file("victim"), bytes("keep me"));
    EXPECT_EQ(read_file("file.dat"), bytes("new"));
}

TEST(Files, AGameWadOrPwadThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    ScratchDir scratch(false);
    ASSERT_TRUE(tiny_wad().write("game.wad"));
    ASSERT_EQ(mkfifo("fifo.wad", 0600), 0);
    fs::create_directory("folder.wad");
    EXPECT_EQ(inchild(opensasgamewad, "game.wad"), 1);
    for (const char *path : {"fifo.wad", "folder.wad", "/dev/zero"})
        EXPECT_EQ(inchild(opensasgamewad, path), 0) << path;

    // The tiny level written as its own PWAD loads; a FIFO or a link to a
    // device in its place is refused like any file that is no PWAD.
    wadfilename = "game.wad";
    ASSERT_TRUE(read_wad_dir() && readmap("E1M1"));
    ASSERT_EQ(savepwad("E1M1"), 1);
    releasemem();
    closewad();
    EXPECT_EQ(inchild(loadsaspwad, nullptr), 1);
    fs::remove("KAZ_E1M1.WAD");
    ASSERT_EQ(mkfifo("KAZ_E1M1.WAD", 0600), 0);
    EXPECT_EQ(inchild(loadsaspwad, nullptr), 0);
    fs::remove("KAZ_E1M1.WAD");
    fs::create_symlink("/dev/zero", "KAZ_E1M1.WAD");
    EXPECT_EQ(inchild(loadsaspwad, nullptr), 0);
}
