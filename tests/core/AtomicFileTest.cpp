/*
 * Tests WriteFileAtomically, ReadWholeFile and the removal of leftover temporaries that happens
 * when a FileLock is taken. A false result from either call means success, and a failure carries
 * an error number. Small helpers read a file whole, count a folder's entries and its .tmp files,
 * and fork a writer that dies part way through a write, which leaves a temporary beside the
 * target. The tests cover whole-file replacement with binary bytes, error numbers for missing
 * files and folders, and an old file surviving a failed write or rename. They also check which
 * temporaries the next lock holder removes and which it keeps.
 */
#include "core/AtomicFile.h"
#include "core/FileLock.h"
#include "core/Writer.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode returns \r\n and NUL bytes unchanged; a file that cannot be opened reads as an empty
// string.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts every entry, temporaries included, so a count of 1 shows that only the target file is
// left.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Adds 1 for each name ending in .tmp, including the dot-prefixed temporary names used below.
std::size_t TemporariesIn(const fs::path& folder) {
    std::size_t n = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        n += entry.path().extension() == ".tmp";
    return n;
}

// A writer of path killed half way through its write, as by a power cut or
// kill -9: the file size limit stops it with SIGXFSZ.
void KillWriterOf(const std::string& path) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Restores the default action for SIGXFSZ in the child, so crossing the size limit kills
        // the process instead of letting the write return an error.
        std::signal(SIGXFSZ, SIG_DFL);
        // With a 100-byte limit, the 1000-byte write is stopped part way and leaves a partial
        // temporary behind. Reaching _exit means the limit was never crossed, and the check on the
        // status below then fails.
        rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WriteFileAtomically(path, std::string(1000, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A failed ASSERT here returns only from this helper; gtest still marks the calling test as
    // failed, and the status is printed for diagnosis.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
}

} // namespace

TEST(AtomicFile, WritesAndReplacesWholeFilesLeavingNoTemporaries) {
    TempFolder folder;
    const std::string path = (folder.path() / "data.bin").string();
    // The explicit length 7 keeps the embedded NUL, so the bytes after it must also survive the
    // round trip.
    const std::string bytes("a\0b\xff\r\nz", 7);

    ASSERT_FALSE(WriteFileAtomically(path, bytes));
    EXPECT_EQ(Contents(path), bytes);
    // The shorter second write must truncate, not overlay, the 7 bytes already there; one folder
    // entry afterwards shows that no temporary was left.
    ASSERT_FALSE(WriteFileAtomically(path, "shorter", false));
    EXPECT_EQ(Contents(path), "shorter");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);

    std::string read;
    ASSERT_FALSE(ReadWholeFile(path, read));
    EXPECT_EQ(read, "shorter");
}

TEST(AtomicFile, ReportsMissingFilesAndFolders) {
    TempFolder folder;
    std::string read = "stale";
    // read starts as stale text so the test can show that a failed read empties it. A missing file
    // gives 53; a missing folder, or a path that runs through a plain file, gives 76 for reads and
    // writes alike.
    EXPECT_EQ(ReadWholeFile((folder.path() / "none.dat").string(), read).number, 53);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(ReadWholeFile((folder.path() / "nofolder" / "none.dat").string(), read).number, 76);

    EXPECT_EQ(WriteFileAtomically((folder.path() / "nofolder" / "x.dat").string(), "x").number, 76);
    std::ofstream(folder.path() / "plain") << "a file, not a folder";
    EXPECT_EQ(WriteFileAtomically((folder.path() / "plain" / "x.dat").string(), "x").number, 76);
    EXPECT_EQ(ReadWholeFile((folder.path() / "plain" / "x.dat").string(), read).number, 76);
}

TEST(AtomicFile, FailedWriteLeavesOldFileAndNoTemporary) {
    TempFolder folder;
    const fs::path path = folder.path() / "data.bin";
    const std::string old(500, 'o');
    ASSERT_FALSE(WriteFileAtomically(path.string(), old));
    {
        FileSizeLimit limit(1000);
        // Inside the limit's scope the 5000-byte write must report an error; afterwards the old
        // 500 bytes stand and the folder still holds only the target.
        EXPECT_TRUE(WriteFileAtomically(path.string(), std::string(5000, 'n')));
    }
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(EntriesIn(folder.path()), 1u);

    // The rename itself fails when a non-empty folder stands in the way.
    const fs::path blocked = folder.path() / "blocked";
    fs::create_directories(blocked / "inner");
    EXPECT_TRUE(WriteFileAtomically(blocked.string(), "x"));
    EXPECT_TRUE(fs::is_directory(blocked));
    // The two entries are data.bin and the blocked folder, so the temporary was removed after the
    // rename failed.
    EXPECT_EQ(EntriesIn(folder.path()), 2u);
}

TEST(AtomicFile, TheNextLockHolderRemovesOnlyItsOwnFilesTemporariesOfGoneWriters) {
    TempFolder folder;
    auto path = [&](const std::string& name) { return (folder.path() / name).string(); };
    // Two long names alike in their first 40 characters, and a short one.
    const std::string first = path(std::string(40, 'm') + "-first.vrf");
    const std::string second = path(std::string(40, 'm') + "-second.vrf");
    const std::string month = path("1206.vrf");
    // Each file is written whole first, so every temporary made later belongs to a writer that
    // died after a complete file already existed.
    for (const std::string& file : {first, second, month})
        ASSERT_FALSE(WriteFileAtomically(file, "kept", false));
    KillWriterOf(first);
    for (int i = 0; i < 2; ++i)
        KillWriterOf(second);
    for (int i = 0; i < 3; ++i)
        KillWriterOf(month);
    // The killed writers, 1 + 2 + 3, leave 6 temporaries.
    ASSERT_EQ(TemporariesIn(folder.path()), 6u);

    // Each lock removes only its own file's temporaries. The unrelated 1207.vrf leaves 6, first
    // takes its 1 (5 left), second its 2 (3 left) and the month file its 3 (0 left). Because first
    // and second share their first 40 characters, matching must look past those 40 characters.
    const std::pair<std::string, std::size_t> steps[] = {{path("1207.vrf"), 6}, {first, 5}, {second, 3}, {month, 0}};
    for (const auto& [file, left] : steps) {
        FileLock lock(file);
        ASSERT_FALSE(lock.error());
        EXPECT_EQ(TemporariesIn(folder.path()), left) << file;
    }
    // Removing the temporaries never touches the finished files.
    for (const std::string& file : {first, second, month})
        EXPECT_EQ(Contents(file), "kept");

    // A temporary whose writer may still rename it is kept: one of a live
    // process of this host, or a young one of another host (or of a desk that
    // wrote no owner into its names); older than any write, it goes.
    char live[33];
    // The owner is at most 8 characters of this host's key, then this process id as 8 hex digits,
    // then 16 fixed characters: 32 characters plus the terminating NUL, hence 33.
    std::snprintf(live, sizeof live, "%.8s%08x0123456789abcdef", ThisHostKey().c_str(), ::getpid());
    const std::string otherHost = "0000000000001234fedcba9876543210", noOwner = "fedcba9876543210";
    const std::string young[] = {".1206.vrf." + std::string(live) + ".tmp", ".1206.vrf." + otherHost + ".tmp",
                                 ".1206.vrf." + noOwner + ".tmp"};
    const std::string old[] = {".1206.vrf.1111111111112222" + std::string(16, 'a') + ".tmp",
                               ".1206.vrf." + std::string(16, 'b') + ".tmp"};
    for (const std::string& name : young)
        std::ofstream(folder.path() / name) << "half";
    for (const std::string& name : old) {
        std::ofstream(folder.path() / name) << "half";
        // The first timeval sets the access time and the second the modification time, both 7200
        // seconds back.
        const timeval twoHoursAgo[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
        ::utimes((folder.path() / name).c_str(), twoHoursAgo);
    }
    // A fresh lock on the month file runs the clean-up again, over the five new names only.
    EXPECT_FALSE(FileLock(month).error());
    for (const std::string& name : young)
        EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
    for (const std::string& name : old)
        EXPECT_FALSE(fs::exists(folder.path() / name)) << name;
}
