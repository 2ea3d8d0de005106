// The lock of a shared file when its holder is gone, when it was taken away
// from a holder that stood still, and when the lock file itself is damaged.
#include "core/FileLock.h"
#include "core/AtomicFile.h"
#include "core/desk/MonthBookingFile.h"

#include "DeskFiles.h"
#include "LockHeldElsewhere.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace DeskFiles;
using namespace std::chrono_literals;

namespace {

const LocalDateTime Now{2012, 6, 15, 10, 30, 0};

class FileLockTest : public ::testing::Test {
  protected:
    void SetUp() override { Write(month, FileOf({ann})); }
    void TearDown() override {
        LockWaiting::SetBounds(LockWaiting::WaitBound, LockWaiting::StaleBound);
        SetBeforeChangeWritten({});
    }

    FileError save() {
        BookingFields rec;
        rec.FirstName = "Bo";
        rec.LastName = "Ray";
        return BookingFiles::SaveNewBooking(data.root, rec, {}, Now, "2012", "06", false).error;
    }
    std::size_t lines() {
        const std::string bytes = Contents(month);
        return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    }

    DataFolder data;
    const std::string month = data.month("1206");
    const std::string lockFile = FileLock::LockFilePath(FileBehindLinks(month));
    const std::string writerFile = FileLock::WriterFilePath(FileBehindLinks(month));
    const std::string ann = LineOf({"120601090000", "Ann", "Lee"});
};

// A writer file as a desk on another host leaves it.
std::string OtherHostsWriter(const std::string& token) {
    return "Kestrane writer\nhost other-desk\nmachine 4f1c\npid 4242\nstarted 77\ntaken 15-06-2012 10:29:58\ntoken " +
           token + "\n";
}

} // namespace

// A desk killed with -9 while it holds the lock: the next desk on this host
// takes the lock at once (the bounds here are far longer than the test may
// take), whether or not the dead process has been reaped yet.
TEST_F(FileLockTest, AHolderKilledOnThisHostIsTakenOverAtOnce) {
    LockWaiting::SetBounds(60s, 60s);
    for (const bool reaped : {false, true}) {
        SCOPED_TRACE(reaped ? "reaped" : "not reaped yet");
        LockHeldElsewhere holder(month);
        ASSERT_TRUE(holder.held());
        holder.kill();
        if (reaped)
            holder.release();
        ASSERT_TRUE(fs::exists(writerFile));
        const std::size_t before = lines();
        EXPECT_FALSE(save());
        EXPECT_EQ(lines(), before + 1);
        EXPECT_FALSE(fs::exists(writerFile));
    }
}

// The lock of a desk on another host cannot be proved gone: it is waited for,
// and taken only once it has stood unchanged for the stale bound, counted
// from when this desk first saw it, whatever the time written in it says.
// A writer of this desk that outlasts its own lock that way (its share hung
// while it wrote) finds the lock taken, and writes nothing.
TEST_F(FileLockTest, AnotherHostsLockIsTakenOnlyAfterStandingStillAndItsHolderWritesNothing) {
    Write(writerFile, OtherHostsWriter("a1"));
    LockWaiting::SetBounds(50ms, 60s);
    FileError error = save();
    EXPECT_EQ(error.number, ErrorNumber::FileLocked);
    EXPECT_EQ(error.description, "other-desk since 15-06-2012 10:29:58");
    EXPECT_EQ(error.path, FileBehindLinks(month));
    EXPECT_EQ(lines(), 1u);

    LockWaiting::SetBounds(60s, 300ms);
    EXPECT_FALSE(save());
    EXPECT_EQ(lines(), 2u);
    EXPECT_FALSE(fs::exists(writerFile));

    SetBeforeChangeWritten([&](const std::string&) { Write(writerFile, OtherHostsWriter("b2")); });
    error = save();
    EXPECT_EQ(error.number, ErrorNumber::FileLocked);
    EXPECT_EQ(error.path, FileBehindLinks(month));
    EXPECT_EQ(lines(), 2u);
    EXPECT_EQ(Contents(writerFile), OtherHostsWriter("b2")) << "the other desk's lock stays";
}

// A lock file that cannot serve is named, with what is wrong with it, and
// nothing is written; the month file itself is a plain writable file.
TEST_F(FileLockTest, ADamagedLockFileIsNamedWithWhatIsWrong) {
    const fs::path folder = data.temp.path() / "elsewhere";
    fs::create_directory(folder);
    const std::pair<std::string, std::function<void()>> damage[] = {
        {"is a folder", [&] { fs::create_directories(lockFile + "/inside"); }},
        {"is a link to a folder", [&] { fs::create_directory_symlink(folder, lockFile); }},
        {"is a folder", [&] { fs::create_directory(writerFile); }},
        {"is a link to a folder", [&] { fs::create_directory_symlink(folder, writerFile); }},
    };
    for (const auto& [what, make] : damage) {
        SCOPED_TRACE(what);
        make();
        const FileError error = save();
        EXPECT_EQ(error.number, ErrorNumber::LockFileUnusable);
        EXPECT_EQ(error.description, what);
        EXPECT_TRUE(error.path == lockFile || error.path == writerFile) << error.path;
        EXPECT_TRUE(fs::is_symlink(error.path) || fs::is_directory(error.path));
        fs::remove_all(error.path);
        EXPECT_EQ(lines(), 1u);
    }

    // A read-only lock file owned by root, as a desk user who is not root
    // finds it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a file owned by root takes root";
    Write(lockFile, "");
    ::chmod(lockFile.c_str(), 0444);
    ::chmod(data.root.c_str(), 0777);
    ::chmod((data.root + "/Record").c_str(), 0777);
    ::chmod(month.c_str(), 0666);
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const FileError error = save();
        const std::string told = std::to_string(error.number) + " " + error.path + " " + error.description;
        [[maybe_unused]] auto ignored = ::write(answer[1], told.data(), told.size());
        ::_exit(0);
    }
    ::close(answer[1]);
    std::string told;
    char buffer[512];
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(n));
    ::close(answer[0]);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(told, std::to_string(ErrorNumber::LockFileUnusable) + " " + lockFile + " is read-only for this user");
    EXPECT_EQ(lines(), 1u);
}
