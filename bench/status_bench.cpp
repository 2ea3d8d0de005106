// Day status file, search and month list costs on 13 months of 5,000
// bookings each around today: each measured against reading the files raw.
#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/desk/DayStatusFile.h"
#include "core/desk/MonthBookingFile.h"
#include "core/desk/MonthList.h"
#include "core/desk/SearchFields.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Thirteen month files of this many lines each make 65,000 bookings in all; below 10,000 the RegNo
// digits stay eight long.
constexpr int Bookings = 5000;
// Pinned as the clock's now before the folder is built, so the seventh of the thirteen month files
// is the current one.
const LocalDateTime Today{2012, 6, 15, 10, 30, 0};

// Day, month and four-digit year with dashes, as the booking fields hold their dates; ten
// characters and the end fit in the buffer.
std::string Date(int day, int month, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month, year);
    return text;
}

// The year's last two digits and the two-digit month, four characters that name a month file and
// start every RegNo of it.
std::string MonthName(int year, int month) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", year % 100, month);
    return text;
}

// A data folder with the month files from six months before today to six
// after: every booking booked on two to six days of its month, a third of
// them with a pass, a quarter of those passes running for three months.
class ThirteenMonths {
  public:
    // The process id in the folder's name keeps two runs at once apart; Record takes the month
    // files and Status is left for the day files.
    ThirteenMonths() {
        root_ = (fs::temp_directory_path() / "kestrane-status-bench-").string() + std::to_string(::getpid());
        fs::create_directories(root_ + "/Record");
        fs::create_directories(root_ + "/Status");
        // A fixed seed makes every run build the same files, so timings of runs compare.
        std::mt19937 random(11);
        for (int k = -6; k <= 6; ++k) {
            // Months are counted from year zero so that stepping k across a year's end needs no
            // special case: with month 6 and k = -6, index is year * 12 - 1, giving the year
            // before and month 12.
            const int index = Today.year * 12 + Today.month - 1 + k;
            const int year = index / 12, month = index % 12 + 1;
            const std::string yymm = MonthName(year, month);
            std::string bytes;
            for (int i = 0; i < Bookings; ++i) {
                BookingFields rec;
                // Four month characters and eight digits make a RegNo twelve characters long,
                // which BM_StampOne relies on when it cuts one from the start of a line.
                rec.RegNo = yymm + std::to_string(10000000 + i);
                rec.FirstName = "First" + std::to_string(i);
                rec.LastName = "Visitor" + std::to_string(i);
                rec.Organisation = "Harwell Fixings and Fastenings Ltd";
                rec.OrganisationEmail = "desk@harwell.example";
                rec.Department = "ENGINEERING";
                rec.Category = "CONTRACTOR";
                rec.PartySize.assign(1, '2');
                rec.ReportingTo = "J. Hartley";
                TimeCellTexts cells;
                // Days 0 to 27 shuffled, of which the first few are booked, so no day is booked
                // twice and every day exists in every month.
                std::array<int, 28> days;
                std::iota(days.begin(), days.end(), 0);
                std::shuffle(days.begin(), days.end(), random);
                // random() % 5 is 0 to 4, so each booking gets 2 to 6 days.
                const int booked = 2 + static_cast<int>(random() % 5);
                for (int b = 0; b < booked; ++b)
                    cells[static_cast<std::size_t>(days[static_cast<std::size_t>(b)])] = "09:30";
                if (random() % 3 == 0) {
                    // A start of 1 to 21 leaves room for the week pass's end at from + 7, at most
                    // 28.
                    const int from = 1 + static_cast<int>(random() % 21);
                    rec.PassStart = Date(from, month, year);
                    if (random() % 4 == 0) {
                        const int end = index + 3;
                        rec.PassEnd = Date(from, end % 12 + 1, end / 12);
                        rec.PassPeriod = "3M";
                    } else {
                        rec.PassEnd = Date(from + 7, month, year);
                        rec.PassPeriod = "1W";
                    }
                    rec.PassIssued = rec.PassStart + " 09:00:00";
                }
                // Every line ends in CR LF.
                bytes += BuildBookingLine(rec, cells) + "\r\n";
            }
            const std::string path = BookingFiles::MonthFilePath(root_, yymm);
            // Written unsynced: building the folder is not what is timed.
            WriteFileAtomically(path, bytes, false);
            paths_.push_back(path);
        }
    }
    ~ThirteenMonths() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    const std::string& root() const { return root_; }
    const std::vector<std::string>& paths() const { return paths_; }
    // Index 6 is k = 0, the month of Today.
    const std::string& current() const { return paths_[6]; }

  private:
    std::string root_;
    std::vector<std::string> paths_;
};

// Made on first use, which every benchmark makes before its timed loop.
ThirteenMonths& Months() {
    // Pinned on every call, before the static is made, so the build and every later call see the
    // same now; the folder is made once and shared by all benchmarks of the run.
    Clock::Pin(Today);
    static ThirteenMonths months;
    return months;
}

// The floor the other measures are set against: reading all thirteen month files with nothing
// parsed.
void BM_ReadThirteenRaw(benchmark::State& state) {
    const std::vector<std::string>& paths = Months().paths();
    std::string bytes;
    std::int64_t total = 0;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            ReadWholeFile(path, bytes);
            benchmark::DoNotOptimize(bytes.data());
            total += static_cast<std::int64_t>(bytes.size());
        }
    }
    state.SetBytesProcessed(total);
}
BENCHMARK(BM_ReadThirteenRaw)->Unit(benchmark::kMillisecond);

// Argument 0: without waiting for the disk; 1: synced, as the desk writes.
void BM_BuildDayStatusFile(benchmark::State& state) {
    const std::string root = Months().root();
    const bool sync = state.range(0) != 0;
    for (auto _ : state) {
        if (DayStatus::Build(root, sync))
            state.SkipWithError("build failed");
    }
    std::string bytes;
    ReadWholeFile(DayStatus::FilePath(root, Today), bytes);
    // Counted once after the loop, from the file the last build left.
    state.counters["lines"] = static_cast<double>(bytes.size() / 1188);
}
BENCHMARK(BM_BuildDayStatusFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Stamping one arrival in today's file (built from the thirteen months) in a
// Status folder that also keeps a number of earlier days' files with their
// lock files, which taking the lock looks through for leftover temporaries.
// Argument: the number of earlier days (0, or ten years).
void BM_StampOne(benchmark::State& state) {
    // A root of its own for each argument beside the shared one, so the earlier days' files never
    // reach the shared Status folder or the other argument's run.
    const std::string root = Months().root() + "-stamp" + std::to_string(state.range(0));
    fs::create_directories(root + "/Record");
    fs::create_directories(root + "/Status");
    for (int day = 0; day < state.range(0); ++day) {
        // Names run from 100000 upward, with 3650 days ending at 103649, all below today's name.
        const std::string name = std::to_string(100000 + day) + ".vdf"; // never today's "120615"
        WriteFileAtomically(root + "/Status/" + name, "", false);
        WriteFileAtomically(root + "/Status/." + name + ".lock", "", false);
    }
    // Today's file is built from the shared months once and copied in; the stamp root needs no
    // month files of its own.
    if (DayStatus::Build(Months().root(), false))
        state.SkipWithError("build failed");
    std::string today;
    ReadWholeFile(DayStatus::FilePath(Months().root(), Today), today);
    WriteFileAtomically(DayStatus::FilePath(root, Today), today, false);
    // The RegNo of the first line of today's file, taken as its first twelve characters.
    const std::string regNo = today.substr(0, 12);
    for (auto _ : state) {
        // The same line is stamped on every pass; any count but one line stamped stops the run.
        if (DayStatus::UpdateStatusLine(root, Today, regNo, "10:10", "  -  ", false).stampedLines != 1)
            state.SkipWithError("stamp failed");
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}
BENCHMARK(BM_StampOne)->Arg(0)->Arg(3650)->Unit(benchmark::kMillisecond);

void BM_ReadOneRaw(benchmark::State& state) {
    const std::string path = Months().current();
    std::string bytes;
    for (auto _ : state) {
        ReadWholeFile(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Every pass reads the same file, so the last read's size times the passes gives the bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadOneRaw)->Unit(benchmark::kMillisecond);

// Argument 0: "ANY TEXT"; 1: "NAME"; 2: "ORGANISATION".
void BM_SearchNothing(benchmark::State& state) {
    // The argument picks the key by index, so only 0, 1 and 2 are valid.
    static const char* keys[] = {"ANY TEXT", "NAME", "ORGANISATION"};
    const char* key = keys[state.range(0)];
    state.SetLabel(key);
    const std::string path = Months().current();
    for (auto _ : state) {
        // No generated field holds the text searched for, so any error number other than 2000 is
        // taken as a find.
        if (Lists::BuildSearchList(path, key, "zzqx").error.number != 2000)
            state.SkipWithError("search found something");
    }
}
BENCHMARK(BM_SearchNothing)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MonthList(benchmark::State& state) {
    const std::string path = Months().current();
    int rows = 0;
    for (auto _ : state) {
        // The count of the last pass is the one reported.
        rows = Lists::BuildMonthList(path, "1206", Today).list->RowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MonthList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
