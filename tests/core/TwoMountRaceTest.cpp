// Two mounts of one data folder, as desks reach one share whose record locks
// stay on each client: six desks save, update and delete bookings of one
// month at once, half of them through each mount.
#include "core/FileLock.h"
#include "core/desk/MonthBookingFile.h"

#include "DeskFiles.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace DeskFiles;

namespace {

constexpr int Desks = 6;
constexpr int BookingsPerDesk = 150;

// A bindfs mount of a folder, undone at the end.
struct Mount {
    Mount(const fs::path& folder, const fs::path& at) : at(at.string()) {
        fs::create_directories(at);
        mounted = std::system(("bindfs '" + folder.string() + "' '" + this->at + "' 2>/dev/null").c_str()) == 0;
    }
    ~Mount() {
        if (mounted)
            static_cast<void>(std::system(("fusermount -u '" + at + "' || umount -l '" + at + "'").c_str()));
    }
    std::string at;
    bool mounted = false;
};

// Saves, updates and deletes (every third) the desk's bookings, writing what
// it did to report by the bookings' first names, as a number freed by a
// deletion may be given again: "S name" saved, "U name" updated, "D name"
// deleted, "F what error" failed.
void RunDesk(const std::string& dataRoot, int desk, const std::string& report) {
    std::ofstream done(report);
    for (int i = 0; i < BookingsPerDesk; ++i) {
        BookingFields rec;
        rec.FirstName = "D" + std::to_string(desk) + "-" + std::to_string(i);
        rec.LastName = "Saved";
        const auto saved =
            BookingFiles::SaveNewBooking(dataRoot, rec, {}, {2012, 6, 15, 10, 30, 0}, "2012", "06", false);
        if (saved.error) {
            done << "F save " << saved.error.number << " " << saved.error.description << "\n";
            continue;
        }
        done << "S " << rec.FirstName << "\n";
        BookingFields ours;
        ParseBookingLine(saved.storedLine, ours);
        ours.LastName = "Updated";
        const auto updated = BookingFiles::UpdateBooking(dataRoot, saved.storedLine, ours, nullptr, false,
                                                         BookingFiles::Conflicts::Ask, false);
        if (updated.error || !updated.conflicts.empty())
            done << "F update " << updated.error.number << " " << updated.error.description << "\n";
        else
            done << "U " << rec.FirstName << "\n";
        if (i % 3 != 0)
            continue;
        const auto deleted = BookingFiles::DeleteBooking(dataRoot, saved.storedLine.substr(0, 12), false);
        if (deleted.error)
            done << "F delete " << deleted.error.number << " " << deleted.error.description << "\n";
        else
            done << "D " << rec.FirstName << "\n";
    }
}

} // namespace

TEST(TwoMountRace, NothingIsLostNothingDoubledAndNoWriteFails) {
    if (::access("/dev/fuse", R_OK | W_OK) != 0 || std::system("command -v bindfs >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "two mounts of one folder need FUSE and bindfs (Debian package bindfs)";
    TempFolder temp;
    fs::create_directories(temp.path() / "share" / "Record");
    const Mount first(temp.path() / "share", temp.path() / "first");
    const Mount second(temp.path() / "share", temp.path() / "second");
    if (!first.mounted || !second.mounted)
        GTEST_SKIP() << "bindfs could not mount here (no FUSE for this user?)";

    // Only lost, doubled or failed writes count here, not a desk that waits
    // long on a machine busy with other work.
    LockWaiting::SetBounds(std::chrono::minutes(2), LockWaiting::StaleBound);
    const auto report = [&](int desk) { return (temp.path() / ("desk" + std::to_string(desk))).string(); };
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> desks;
    for (int desk = 0; desk < Desks; ++desk) {
        desks.push_back(::fork());
        if (desks.back() == 0) {
            ::close(gate[1]);
            char go;
            [[maybe_unused]] auto ignored = ::read(gate[0], &go, 1);
            RunDesk(desk % 2 ? second.at : first.at, desk, report(desk));
            ::_exit(0);
        }
    }
    ::close(gate[0]);
    ::close(gate[1]);                           // all start now
    std::map<char, std::set<std::string>> done; // by what was done
    std::map<std::string, int> failures;
    for (int desk = 0; desk < Desks; ++desk) {
        ::waitpid(desks[static_cast<std::size_t>(desk)], nullptr, 0);
        std::ifstream lines(report(desk));
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("F "))
                ++failures[line];
            else
                done[line[0]].insert(line.substr(2));
        }
    }
    LockWaiting::SetBounds(LockWaiting::WaitBound, LockWaiting::StaleBound);
    for (const auto& [what, n] : failures)
        ADD_FAILURE() << n << " x " << what;
    const std::set<std::string>&saved = done['S'], &updated = done['U'], &deleted = done['D'];
    EXPECT_EQ(saved.size(), std::size_t{Desks * BookingsPerDesk});
    EXPECT_EQ(updated.size(), saved.size());
    EXPECT_EQ(deleted.size(), std::size_t{Desks * ((BookingsPerDesk + 2) / 3)});

    std::set<std::string> numbers;
    std::map<std::string, std::string> stored; // first name: last name
    int twice = 0;
    std::ifstream file(temp.path() / "share" / "Record" / "1206.vrf", std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        BookingFields rec;
        ParseBookingLine(line.substr(0, line.size() - 1), rec);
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
}
