/*
 * Tests DayStatus, which builds the status file for one day from the month files of a data folder,
 * stamps arrival and departure times onto its lines, and lists visitors from the day before who
 * are still on site. Each fixture test pins the clock to Today and works in a fresh DataFolder, so
 * file names and the meaning of today are fixed. StatusLines insists that every line ends in \r\n.
 * Forked children opened through a pipe gate run desks at the same moment, to show that concurrent
 * stamps and rebuilds lose nothing. The last two tests cover ArrivalDeparture, the rules behind
 * the arrival and departure buttons and the colours and captions of their labels.
 */
#include "core/desk/DayStatusFile.h"
#include "core/desk/ArrivalDeparture.h"

#include "DeskFiles.h"
#include "core/TextLines.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace DeskFiles;

namespace {

// A status file is named from the day as yymmdd and a month file as yymm, so this day gives
// 120615.vdf, built from 1206 and its neighbours.
const LocalDateTime Today{2012, 6, 15, 10, 30, 0};

class DayStatusFile : public ::testing::Test {
  protected:
    // Pinned before each test and unpinned after it, so later tests see the real clock again.
    void SetUp() override { Clock::Pin(Today); }
    void TearDown() override { Clock::Unpin(); }

    std::string StatusPath() const { return DayStatus::FilePath(data.root, Today); }
    // The expectation fails for a line with no \r\n end, since the cut then leaves an empty
    // string; the returned texts carry no ends.
    std::vector<std::string> StatusLines() const {
        std::vector<std::string> lines;
        const std::string bytes = Contents(StatusPath());
        for (const RawLine& line : SplitRawLines(bytes)) {
            EXPECT_EQ(line.whole.substr(line.text.size()), "\r\n");
            lines.emplace_back(line.text);
        }
        return lines;
    }
    std::string Stamps(const std::string& line) const {
        // Gives "arrival|departure", for example "09:20|  -  ", from the two stamp fields of a
        // line.
        return std::string(DayStatus::ArrivalTime(line)) + "|" + std::string(DayStatus::DepartureTime(line));
    }

    DataFolder data;
};

// Runs body in a child process once the gate pipe closes.
template <typename Body> pid_t Spawn(const int (&gate)[2], Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(gate[1]);
        char go;
        [[maybe_unused]] auto ignored = ::read(gate[0], &go, 1);
        ::_exit(body() ? 0 : 1);
    }
    return pid;
}

bool Succeeded(pid_t pid) {
    int status = 0;
    // True only for a normal exit with status 0; a child killed by a signal, or a failed wait,
    // counts as a failure.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// Of month 1206, only Ann (a time on day 15), Cy's pass ending today and Di's pass starting today
// qualify. Bo's day-16 time, Ed's pass that ended on the 14th and Flo's empty line do not. Other
// months count only through a pass, reaching six months each way: Ivy in 1112 and Kim in 1212 are
// in, while Jo in 1111 and Lu in 1301 are out.
TEST_F(DayStatusFile, FirstBuildTakesTodaysBookingsOfItsMonthAndPassesOfThirteenMonths) {
    EXPECT_EQ(StatusPath(), data.root + "/Status/120615.vdf");
    const std::string a = LineOf({"120601090000", "Ann", "Booked", {{15, "09:15"}}});
    const std::string c = LineOf({"120602090000", "Cy", "EndsToday", {}, "10-06-2012", "15-06-2012"});
    const std::string d = LineOf({"120603090000", "Di", "StartsToday", {}, "15-06-2012", "20-06-2012"});
    Write(data.month("1206"), FileOf({a, LineOf({"120604090000", "Bo", "Tomorrow", {{16, "09:00"}}}), c, d,
                                      LineOf({"120605090000", "Ed", "Ended", {}, "07-06-2012", "14-06-2012"}),
                                      LineOf({"120606090000", "Flo", "Nothing"})}));
    // Other months: only through a pass, even with a time in today's day number.
    const std::string h = LineOf({"120501090000", "Hal", "Pass", {{15, "08:00"}}, "01-05-2012", "30-06-2012"});
    Write(data.month("1205"), FileOf({LineOf({"120502090000", "Gus", "SlotOnly", {{15, "08:00"}}}), h}));
    const std::string i = LineOf({"111201090000", "Ivy", "SixBack", {}, "01-12-2011", "31-12-2012"});
    const std::string k = LineOf({"121201090000", "Kim", "SixAhead", {}, "01-06-2012", "31-12-2012"});
    Write(data.month("1112"), FileOf({i}));
    Write(data.month("1111"), FileOf({LineOf({"111101090000", "Jo", "SevenBack", {}, "01-11-2011", "31-12-2012"})}));
    Write(data.month("1212"), FileOf({k}));
    Write(data.month("1301"), FileOf({LineOf({"130101090000", "Lu", "SevenAhead", {}, "01-06-2012", "31-12-2012"})}));

    ASSERT_FALSE(DayStatus::Build(data.root, false));
    const std::vector<std::string> lines = StatusLines();
    // Lines come month by month from the oldest month, then in file order, which gives i, h, a, c,
    // d, k.
    const std::vector<std::string> expected{i, h, a, c, d, k};
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // A first build gives every line the "  -  " stamp for both times.
        EXPECT_EQ(Stamps(lines[n]), "  -  |  -  ") << n;
        std::string copy = lines[n];
        DayStatus::SetTimes(copy, "", "");
        EXPECT_EQ(copy, expected[n]) << n; // otherwise the month line as it stands
    }
}

TEST_F(DayStatusFile, RebuildKeepsStampsAddsBlankLinesAndDropsWhatNoLongerQualifies) {
    const std::string kept = LineOf({"120601090000", "Ann", "Kept", {{15, "09:15"}}});
    const std::string revoked = LineOf({"120602090000", "Rex", "Revoked", {}, "10-06-2012", "20-06-2012"});
    const std::string twice = LineOf({"120603090000", "Tom", "Twice", {{15, "11:00"}}});
    Write(data.month("1206"), FileOf({kept, revoked, twice, twice}));
    ASSERT_FALSE(DayStatus::Build(data.root, false));

    auto stamp = [&](const char* regNo, const char* arrival, const char* departure) {
        const DayStatus::StampResult r =
            DayStatus::UpdateStatusLine(data.root, Today, regNo, arrival, departure, false);
        EXPECT_FALSE(r.error) << regNo;
        return r.stampedLines;
    };
    // The blanks around the number do not stop the match, and an unknown number stamps 0 lines
    // without an error.
    EXPECT_EQ(stamp(" 120601090000 ", "09:20", "  -  "), 1);
    EXPECT_EQ(stamp("120602090000", "09:30", "10:00"), 1);
    EXPECT_EQ(stamp("120603090000", "10:05", "  -  "), 2); // every line of the booking
    EXPECT_EQ(stamp("120699999999", "10:05", "  -  "), 0);

    // The pass is revoked and a booking for today is added.
    const std::string added = LineOf({"120615100000", "New", "Added", {{15, "14:00"}}});
    // Rex's line has lost its pass dates, so the rebuild drops it. Ann and both Tom lines keep
    // their stamps, and the new booking is appended exactly as it stands in the month file, with
    // blank stamps: 4 lines in all.
    Write(data.month("1206"), FileOf({kept, LineOf({"120602090000", "Rex", "Revoked"}), twice, twice, added}));
    ASSERT_FALSE(DayStatus::Build(data.root, false));
    const std::vector<std::string> lines = StatusLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 12), "120601090000");
    EXPECT_EQ(Stamps(lines[0]), "09:20|  -  ");
    EXPECT_EQ(Stamps(lines[1]), "10:05|  -  ");
    EXPECT_EQ(Stamps(lines[2]), "10:05|  -  ");
    EXPECT_EQ(lines[3], added);
    EXPECT_EQ(Stamps(lines[3]), "     |     ");

    // Nobody left today: an empty file.
    Write(data.month("1206"), "");
    // An empty month file leaves an empty status file in place, rather than no file.
    ASSERT_FALSE(DayStatus::Build(data.root, false));
    EXPECT_EQ(Contents(StatusPath()), "");
}

TEST_F(DayStatusFile, StampFindsLinesByAnyLineEndOrRunTogetherAndKeepsEveryOtherLine) {
    const std::string a = LineOf({"120601090000", "Ann", "Lee", {{15, "09:15"}}});
    const std::string b = LineOf({"120602090000", "Bo", "Ray", {{15, "09:15"}}});
    const std::string c = LineOf({"120603090000", "Cy", "Day", {{15, "09:15"}}});
    const std::string odd = "120601 short line";
    // The lines end in \r, \n, \r\n and a lone \r (which makes an empty line), and the last line
    // has no end. The stamp rewrites the whole file with \r\n ends and keeps the empty line and
    // the short odd line as they were.
    Write(StatusPath(), a + "\r" + b + "\n" + odd + "\r\n\r" + c); // the last line without its end
    ASSERT_EQ(DayStatus::UpdateStatusLine(data.root, Today, "120602090000", "11:11", "12:12", false).stampedLines, 1);
    std::string stamped = b;
    DayStatus::SetTimes(stamped, "11:11", "12:12");
    EXPECT_EQ(Contents(StatusPath()), FileOf({a, stamped, odd, "", c}));

    // Bookings run together on one line are copied, stamped and written alone.
    Write(StatusPath(), a + b + "\r\n" + c);
    ASSERT_EQ(DayStatus::UpdateStatusLine(data.root, Today, "120602090000", "11:11", "12:12", false).stampedLines, 1);
    EXPECT_EQ(Contents(StatusPath()), FileOf({a, stamped, c}));
    Write(data.month("1206"), a + b + "\r\n");
    ASSERT_FALSE(DayStatus::Build(data.root, false));
    // A build over an existing file keeps b's stamp from that file and writes a and b as separate
    // lines; c, absent from the month, is dropped.
    EXPECT_EQ(StatusLines(), (std::vector<std::string>{a, stamped}));
}

// Today's file is built for a stamp when it is missing or lacks the booking
// (saved since); the day before's file only ever takes stamps of its lines.
TEST_F(DayStatusFile, StampBuildsTodaysFileForItsBookingButNoOtherDaysFile) {
    const std::string ann = LineOf({"120601090000", "Ann", "Lee", {{15, "09:15"}}});
    Write(data.month("1206"), FileOf({ann, LineOf({"120602090000", "Bo", "Ray", {{15, "09:45"}}})}));
    const auto stamp = [&](const LocalDateTime& day, const char* regNo, const char* arrival, const char* departure) {
        const DayStatus::StampResult r = DayStatus::UpdateStatusLine(data.root, day, regNo, arrival, departure, false);
        EXPECT_FALSE(r.error) << r.error.description;
        return r.stampedLines;
    };
    // No file exists yet, so the stamp first builds today's file with both bookings, then stamps
    // Bo's line only.
    EXPECT_EQ(stamp(Today, "120602090000", "09:40", "  -  "), 1);
    std::vector<std::string> lines = StatusLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Stamps(lines[0]), "  -  |  -  ");
    EXPECT_EQ(Stamps(lines[1]), "09:40|  -  ");

    Write(data.month("1206"), FileOf({ann, LineOf({"120602090000", "Bo", "Ray", {{15, "09:45"}}}),
                                      LineOf({"120615100000", "Cy", "Later", {{15, "14:00"}}})}));
    // Cy's booking was saved after the file was built, so the stamp rebuilds the file to take it
    // in; Bo's earlier stamp survives the rebuild.
    EXPECT_EQ(stamp(Today, "120615100000", "14:05", "  -  "), 1);
    lines = StatusLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Stamps(lines[1]) + " " + Stamps(lines[2]), "09:40|  -   14:05|  -  ");
    const std::string todays = Contents(StatusPath());
    EXPECT_EQ(stamp(Today, "120616100000", "14:05", "  -  "), 0) << "not for today";
    // A number with no booking leaves today's file byte for byte as it was.
    EXPECT_EQ(Contents(StatusPath()), todays);

    // A visitor of the day before who stayed past midnight leaves in its file.
    const LocalDateTime dayBefore = DayBefore(Today);
    const std::string before = DayStatus::FilePath(data.root, dayBefore);
    // Without a file for the day before, the stamp finds 0 lines and creates nothing.
    EXPECT_EQ(stamp(dayBefore, "120601090000", "14:20", "00:05"), 0);
    EXPECT_FALSE(fs::exists(before)) << "never built";
    std::string onSite = ann;
    DayStatus::SetTimes(onSite, "14:20", "  -  ");
    Write(before, FileOf({onSite}));
    // Bo has no line in the day before's file, so nothing is stamped there; Ann's line takes the
    // 00:05 departure, and today's file stays unchanged.
    EXPECT_EQ(stamp(dayBefore, "120602090000", "14:20", "00:05"), 0);
    EXPECT_EQ(stamp(dayBefore, "120601090000", "14:20", "00:05"), 1);
    std::string left = ann;
    DayStatus::SetTimes(left, "14:20", "00:05");
    EXPECT_EQ(Contents(before), FileOf({left}));
    EXPECT_EQ(Contents(StatusPath()), todays);
}

// The visitors still on site in the day before's file, unless they arrived
// again today, join today's on-site list.
TEST_F(DayStatusFile, VisitorsStillOnSiteFromTheDayBeforeAreFound) {
    const auto withStamps = [](const std::string& regNo, const char* arrival, const char* departure) {
        std::string line = LineOf({regNo, "Ann", "Lee"});
        DayStatus::SetTimes(line, arrival, departure);
        return line;
    };
    const std::string stayed = withStamps("120614090000", "14:20", "  -  ");
    const std::string atMidnight = withStamps("120614090001", "00:00", "     ");
    // Of the five lines, one has departed, one never arrived, and one (…004) arrived again today
    // at 08:30; only stayed and atMidnight remain, so a midnight arrival with a blank departure
    // counts as on site.
    Write(DayStatus::FilePath(data.root, DayBefore(Today)),
          FileOf({withStamps("120614090002", "09:00", "10:00"), stayed, withStamps("120614090003", "  -  ", "  -  "),
                  withStamps("120614090004", "15:00", "  -  "), atMidnight}));
    const std::string todays = FileOf({withStamps("120614090004", "08:30", "  -  ")});
    EXPECT_EQ(DayStatus::StillOnSiteFromDayBefore(data.root, Today, todays), FileOf({stayed, atMidnight}));
    // For the day before as the day, its own previous day has no file, so the result is empty.
    EXPECT_EQ(DayStatus::StillOnSiteFromDayBefore(data.root, DayBefore(Today), todays), "");
}

TEST_F(DayStatusFile, AMissingOrUnreadableFolderIsAnErrorAndLeavesTodaysFileAsItWas) {
    DataFolder noStatus(false);
    Write(noStatus.month("1206"), FileOf({LineOf({"120601090000", "Ann", "Lee", {{15, "09:15"}}})}));
    // Even with a DataFolder made with false, Build succeeds and writes today's file with its one
    // line, and a stamp alone also leaves the file in place.
    ASSERT_FALSE(DayStatus::Build(noStatus.root, false));
    EXPECT_EQ(SplitRawLines(Contents(DayStatus::FilePath(noStatus.root, Today))).size(), 1u);
    DataFolder again(false);
    ASSERT_FALSE(DayStatus::UpdateStatusLine(again.root, Today, "120601090000", "09:00", "  -  ", false).error);
    EXPECT_TRUE(fs::exists(DayStatus::FilePath(again.root, Today)));

    const std::string missing = data.temp.path().string() + "/gone";
    // A missing data root gives 76 for both calls, and neither creates anything at that path.
    EXPECT_EQ(DayStatus::Build(missing, false).error.number, 76);
    EXPECT_EQ(DayStatus::UpdateStatusLine(missing, Today, "120601090000", "09:00", "  -  ", false).error.number, 76);
    EXPECT_FALSE(fs::exists(missing));

    // A stamp survives the Record folder going away for a while.
    Write(data.month("1206"), FileOf({LineOf({"120601090000", "Ann", "Lee", {{15, "09:15"}}})}));
    ASSERT_FALSE(DayStatus::Build(data.root, false));
    ASSERT_FALSE(DayStatus::UpdateStatusLine(data.root, Today, "120601090000", "09:20", "  -  ", false).error);
    const std::string stamped = Contents(StatusPath());
    fs::rename(data.root + "/Record", data.root + "/Record.away");
    EXPECT_EQ(DayStatus::Build(data.root, false).error.number, 76);
    const DayStatus::StampResult refused =
        DayStatus::UpdateStatusLine(data.root, Today, "120601090000", "10:00", "  -  ", false);
    // With the Record folder away, the stamp is refused with 76 and 0 lines, and today's file
    // keeps the earlier stamp.
    EXPECT_EQ(refused.error.number, 76);
    EXPECT_EQ(refused.stampedLines, 0);
    EXPECT_EQ(Contents(StatusPath()), stamped);
    fs::rename(data.root + "/Record.away", data.root + "/Record");
    ASSERT_FALSE(DayStatus::Build(data.root, false));
    // Once the folder is back, a rebuild keeps the 09:20 stamp made before it went away.
    EXPECT_EQ(Contents(StatusPath()), stamped);

    // 1207 falls within the months read for today, so a folder standing in its place makes Build
    // fail and leaves today's file untouched.
    fs::create_directory(data.month("1207")); // cannot be read as a file
    EXPECT_TRUE(DayStatus::Build(data.root, false));
    EXPECT_EQ(Contents(StatusPath()), stamped);
}

// Two desks stamp different bookings while a third rebuilds the file.
TEST_F(DayStatusFile, DesksStampingAndRebuildingAtOnceLoseNoStamp) {
    constexpr int Bookings = 300;
    // Booking n has number 120601000000 + n, so booking 5 is 120601000005.
    auto regNo = [](int n) { return std::to_string(120601000000LL + n); };
    std::string bytes;
    for (int n = 0; n < Bookings; ++n)
        bytes += LineOf({regNo(n), "Ann", "Lee", {{15, "09:15"}}}) + "\r\n";
    Write(data.month("1206"), bytes);
    ASSERT_FALSE(DayStatus::Build(data.root, false));

    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> desks;
    for (int desk = 0; desk < 2; ++desk) {
        desks.push_back(Spawn(gate, [&, desk] {
            // Desk 0 stamps the even bookings at 10:10 and desk 1 the odd ones at 10:11; one
            // error, or a count other than 1, fails that child.
            for (int n = desk; n < Bookings; n += 2) {
                const DayStatus::StampResult r = DayStatus::UpdateStatusLine(
                    data.root, Today, regNo(n), desk == 0 ? "10:10" : "10:11", "  -  ", false);
                if (r.error || r.stampedLines != 1)
                    return false;
            }
            return true;
        }));
    }
    desks.push_back(Spawn(gate, [&] {
        // The third child rebuilds 150 times, Bookings / 2, while the stamps go on.
        for (int n = 0; n < Bookings / 2; ++n) {
            if (DayStatus::Build(data.root, false))
                return false;
        }
        return true;
    }));
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t pid : desks)
        EXPECT_TRUE(Succeeded(pid));

    const std::vector<std::string> lines = StatusLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(Bookings));
    int lost = 0;
    for (std::size_t n = 0; n < lines.size(); ++n)
        lost += Stamps(lines[n]) != (n % 2 == 0 ? "10:10|  -  " : "10:11|  -  ");
    EXPECT_EQ(lost, 0);
}

namespace AD = ArrivalDeparture;

TEST(ArrivalDeparture, ButtonsRefuseWithoutABookingOrAName) {
    const LocalDateTime now{2012, 6, 15, 9, 5, 0};
    // The fields are read-only flag, booking number text, first name, last name and arrival
    // caption.
    AD::StampForm form{false, "120601090000", "J", "Li", "  -  "};

    EXPECT_EQ(AD::MarkArrived(form, now).outcome, AD::StampOutcome::Refused); // 2-letter last, 1-letter first
    form.lastName = " Lee ";
    // The last name with blanks around it is accepted for arrival.
    EXPECT_EQ(AD::MarkArrived(form, now).outcome, AD::StampOutcome::Stamped);
    form.arrivalCaption = "09:00";
    EXPECT_EQ(AD::MarkDeparted(form, now).outcome, AD::StampOutcome::Refused); // 4 letters needed to depart
    form.lastName = "Leek";
    EXPECT_EQ(AD::MarkDeparted(form, now).outcome, AD::StampOutcome::Stamped);
    form.arrivalCaption = "  -  ";
    EXPECT_EQ(AD::MarkDeparted(form, now).outcome, AD::StampOutcome::Refused); // nothing to depart from

    // An empty number, the new-booking text and 0 all count as no saved booking, and each button
    // gives its own message.
    for (const char* number : {"", "NEW Booking", "0"}) {
        form.regNoText = number;
        const AD::StampResult in = AD::MarkArrived(form, now);
        EXPECT_EQ(in.outcome, AD::StampOutcome::NoBooking);
        EXPECT_EQ(in.message, "Can't mark as ARRIVED: No booking has been created or saved!");
        const AD::StampResult out = AD::MarkDeparted(form, now);
        EXPECT_EQ(out.outcome, AD::StampOutcome::NoBooking);
        EXPECT_EQ(out.message, "Can't mark as DEPARTED: No booking has been created or saved!");
    }
    form.readOnly = true;
    EXPECT_EQ(AD::MarkArrived(form, now).outcome, AD::StampOutcome::ReadOnly);
    EXPECT_EQ(AD::MarkDeparted(form, now).outcome, AD::StampOutcome::ReadOnly);
    // Read-only also makes both undo steps ignore the request.
    EXPECT_EQ(AD::UndoArrival(true, ListMode::OnSite, AD::OnSiteBack, "  -  ").outcome, AD::UndoOutcome::Ignored);
    EXPECT_EQ(AD::UndoDeparture(true, ListMode::OnSite, AD::DepartedBack, "09:00").outcome, AD::UndoOutcome::Ignored);
}

TEST(ArrivalDeparture, StatesMoveAsTheTableSays) {
    AD::StampForm form{false, "120601090000", "Ann", "Lee", "  -  "};
    // The labels after a step, as "arrival back/text/emphasis caption | departure back caption".
    auto shown = [](const auto& r) {
        // Prints the colours in hex, the emphasis flag and the captions, so one string compares a
        // whole look.
        const AD::LabelLooks l = AD::LooksFor(r.look, r.arrivalTime, r.departureTime);
        char text[96];
        std::snprintf(text, sizeof text, "%lX/%lX/%d %s | %lX %s", l.arrivalBackColour, l.arrivalTextColour,
                      l.arrivalEmphasised, l.arrivalCaption.c_str(), l.departureBackColour, l.departureCaption.c_str());
        return std::string(text);
    };

    const AD::StampResult in = AD::MarkArrived(form, {2012, 6, 15, 9, 5, 0});
    EXPECT_EQ(shown(in), "FF/FFFFFF/1 09:05 | F0F0F0   -  ");
    // The departure needs the arrival caption on the form, so the 09:05 stamp is copied there
    // first; the seconds are never shown.
    form.arrivalCaption = in.arrivalTime;
    const AD::StampResult out = AD::MarkDeparted(form, {2012, 6, 15, 16, 40, 0});
    EXPECT_EQ(out.arrivalTime + out.departureTime, "09:0516:40");
    EXPECT_EQ(shown(out), "F0F0F0/0/0 09:05 | FF00 16:40");

    // A departed visitor keeps the arrival; the departure goes, in the on-site list only.
    EXPECT_EQ(AD::UndoArrival(false, ListMode::OnSite, AD::GreyBack, "16:40").outcome, AD::UndoOutcome::Ignored);
    EXPECT_EQ(AD::UndoDeparture(false, ListMode::DayList, AD::DepartedBack, "09:05").outcome, AD::UndoOutcome::Ignored);
    const AD::UndoResult back = AD::UndoDeparture(false, ListMode::OnSite, AD::DepartedBack, "09:05");
    ASSERT_EQ(back.outcome, AD::UndoOutcome::Undone);
    EXPECT_EQ(shown(back), "FF/FFFFFF/1 09:05 | F0F0F0   -  ");
    EXPECT_EQ(back.departureTime, "  -  ");

    EXPECT_EQ(AD::UndoArrival(false, ListMode::MonthList, AD::OnSiteBack, "  -  ").outcome, AD::UndoOutcome::Ignored);
    const AD::UndoResult gone = AD::UndoArrival(false, ListMode::OnSite, AD::OnSiteBack, "  -  ");
    ASSERT_EQ(gone.outcome, AD::UndoOutcome::Undone);
    EXPECT_EQ(shown(gone), "F0F0F0/0/0   -   | F0F0F0   -  ");
    EXPECT_EQ(gone.arrivalTime, "  -  ");

    // On-Site after a departure: a new arrival, the departure cleared.
    const AD::StampResult again = AD::MarkArrived(form, {2012, 6, 15, 17, 0, 0});
    // The form still shows the 09:05 arrival, yet a new arrival replaces it and resets the
    // departure to "  -  ".
    EXPECT_EQ(again.arrivalTime + again.departureTime, "17:00  -  ");

    // The labels show a line's stamps as the on-site list reads them: a stamp
    // cut short by the line's end is no time, midnight is one, and a departure
    // after midnight, earlier than the arrival, is a departure.
    const std::string number = "120601090000", upToStamps = number + std::string(990 - number.size(), ' ');
    const auto shownOf = [&](const std::string& stamps) {
        const AD::LabelLooks l = AD::LooksFor(AD::StampsInStatusLines({upToStamps + stamps}, number));
        return l.arrivalCaption + "|" + l.departureCaption + (l.arrivalBackColour == AD::OnSiteBack ? " on site" : "");
    };
    EXPECT_EQ(shownOf("9"), "  -  |  -  ");
    EXPECT_EQ(shownOf("00:015"), "00:01|  -   on site");
    EXPECT_EQ(shownOf("00:00  -  "), "00:00|  -   on site");
    EXPECT_EQ(shownOf("14:2000:05"), "14:20|00:05");
}
