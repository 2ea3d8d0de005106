// Two mounts of one data folder, as desks reach one share whose record locks
// stay on each client: six desks save, update and delete bookings of one
// month at once, half of them through each mount.
#include "core/FileLock.h"
#include "core/desk/MonthBookingFile.h"

#include "DeskFiles.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace DeskFiles;

namespace {

constexpr int Desks = 6;
constexpr int BookingsPerDesk = 150;

// A bindfs mount of a folder, undone at the end.
class Mount {
  public:
    Mount(const fs::path& folder, const fs::path& at) : at_(at) {
        fs::create_directories(at);
        mounted_ = std::system(("bindfs '" + folder.string() + "' '" + at.string() + "' 2>/dev/null").c_str()) == 0;
    }
    ~Mount() {
        if (mounted_)
            static_cast<void>(std::system(
                ("fusermount -u '" + at_.string() + "' 2>/dev/null || umount -l '" + at_.string() + "'").c_str()));
    }
    bool mounted() const { return mounted_; }

  private:
    fs::path at_;
    bool mounted_ = false;
};

// What one desk did, as it reported it, by the bookings' first names: "S name"
// saved, "U name" updated, "D name" deleted, "F what: error" failed. (A
// number freed by a deletion may be given again.)
std::string RunDesk(const std::string& dataRoot, int desk) {
    std::ostringstream done;
    const LocalDateTime now{2012, 6, 15, 10, 30, 0};
    for (int i = 0; i < BookingsPerDesk; ++i) {
        BookingFields rec;
        rec.FirstName = "D" + std::to_string(desk) + "-" + std::to_string(i);
        rec.LastName = "Saved";
        const BookingFiles::SaveResult saved =
            BookingFiles::SaveNewBooking(dataRoot, rec, {}, now, "2012", "06", false);
        if (saved.error) {
            done << "F save: " << saved.error.number << " " << saved.error.description << "\n";
            continue;
        }
        const std::string key = saved.storedLine.substr(0, 12);
        done << "S " << rec.FirstName << "\n";
        BookingFields ours;
        ParseBookingLine(saved.storedLine, ours);
        ours.LastName = "Updated";
        const BookingFiles::UpdateResult updated = BookingFiles::UpdateBooking(
            dataRoot, saved.storedLine, ours, nullptr, false, BookingFiles::Conflicts::Ask, false);
        if (updated.error || !updated.conflicts.empty())
            done << "F update: " << updated.error.number << " " << updated.error.description << "\n";
        else
            done << "U " << rec.FirstName << "\n";
        if (i % 3 != 0)
            continue;
        const BookingFiles::DeleteResult deleted = BookingFiles::DeleteBooking(dataRoot, key, false);
        if (deleted.error)
            done << "F delete: " << deleted.error.number << " " << deleted.error.description << "\n";
        else
            done << "D " << rec.FirstName << "\n";
    }
    return done.str();
}

} // namespace

TEST(TwoMountRace, NothingIsLostNothingDoubledAndNoWriteFails) {
    if (::access("/dev/fuse", R_OK | W_OK) != 0 || std::system("command -v bindfs >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "two mounts of one folder need FUSE and bindfs (Debian package bindfs)";
    TempFolder temp;
    fs::create_directories(temp.path() / "share" / "Record");
    const Mount first(temp.path() / "share", temp.path() / "first"),
        second(temp.path() / "share", temp.path() / "second");
    if (!first.mounted() || !second.mounted())
        GTEST_SKIP() << "bindfs could not mount here (no FUSE for this user?)";

    // Only lost, doubled or failed writes count here, not a desk that waits
    // long on a machine busy with other work.
    LockWaiting::SetBounds(std::chrono::minutes(2), LockWaiting::StaleBound);
    std::vector<std::pair<pid_t, int>> desks;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    for (int desk = 0; desk < Desks; ++desk) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(gate[1]);
            ::close(report[0]);
            char go;
            [[maybe_unused]] auto ignored = ::read(gate[0], &go, 1);
            const std::string done = RunDesk((temp.path() / (desk % 2 ? "second" : "first")).string(), desk);
            for (std::size_t at = 0; at < done.size();) {
                const ssize_t n = ::write(report[1], done.data() + at, done.size() - at);
                if (n <= 0)
                    break;
                at += static_cast<std::size_t>(n);
            }
            ::_exit(0);
        }
        ::close(report[1]);
        desks.emplace_back(pid, report[0]);
    }
    ::close(gate[0]);
    ::close(gate[1]); // all start now

    std::set<std::string> saved, updated, deleted;
    std::map<std::string, int> failures;
    for (const auto& [pid, from] : desks) {
        std::string done;
        char buffer[65536];
        for (ssize_t n; (n = ::read(from, buffer, sizeof buffer)) > 0;)
            done.append(buffer, static_cast<std::size_t>(n));
        ::close(from);
        ::waitpid(pid, nullptr, 0);
        std::istringstream lines(done);
        for (std::string line; std::getline(lines, line);) {
            std::set<std::string>* kind = line.starts_with("S ")   ? &saved
                                          : line.starts_with("U ") ? &updated
                                          : line.starts_with("D ") ? &deleted
                                                                   : nullptr;
            if (kind)
                kind->insert(line.substr(2));
            else
                ++failures[line];
        }
    }
    for (const auto& [what, n] : failures)
        ADD_FAILURE() << n << " x " << what;
    EXPECT_EQ(saved.size(), std::size_t{Desks * BookingsPerDesk});
    EXPECT_EQ(updated.size(), saved.size());
    EXPECT_EQ(deleted.size(), std::size_t{Desks * ((BookingsPerDesk + 2) / 3)});

    const std::string bytes = Contents((temp.path() / "share" / "Record" / "1206.vrf").string());
    std::set<std::string> numbers;
    std::map<std::string, std::string> stored; // first name: last name
    int twice = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        BookingFields rec;
        ParseBookingLine(bytes.substr(at, end - at), rec);
        at = end == std::string::npos ? bytes.size() : end + 2;
        twice += !numbers.insert(rec.RegNo).second;
        stored[rec.FirstName] = rec.LastName;
    }
    EXPECT_EQ(twice, 0) << "numbers given twice";
    int lost = 0, notUpdated = 0, back = 0;
    for (const std::string& name : saved) {
        const auto line = stored.find(name);
        if (deleted.count(name))
            back += line != stored.end();
        else if (line == stored.end())
            ++lost;
        else
            notUpdated += updated.count(name) != 0 && line->second != "Updated";
    }
    EXPECT_EQ(lost, 0) << "saved bookings lost";
    EXPECT_EQ(notUpdated, 0) << "updates lost";
    EXPECT_EQ(back, 0) << "deleted bookings back";
    EXPECT_EQ(stored.size(), saved.size() - deleted.size());
    LockWaiting::SetBounds(LockWaiting::WaitBound, LockWaiting::StaleBound);
}
