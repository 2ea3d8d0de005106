/*
 * Tests the booking store's month files end to end through BookingFiles: saving a booking under a
 * free number, reading it back, merging updates, deleting, and the error each call reports. Each
 * test builds a throwaway data folder with DataFolder and writes raw month-file bytes with Write.
 * It then calls the store and reads the bytes back with Contents, SplitRawLines and
 * ParseBookingLine to check exactly what reached the disk. The last three tests fork worker
 * processes, released together through a pipe or killed partway, then check that no line was lost,
 * doubled or left half written.
 */
#include "core/desk/MonthBookingFile.h"

#include "TempFolder.h"
#include "core/TextLines.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Time every save uses unless a test passes its own. With year "2012" and month "06" it gives the
// key 120631140509: two digits of year, the booking month, then the day, hour, minute and second
// of this time.
const LocalDateTime MadeAt{2012, 3, 31, 14, 5, 9};

// A data folder with its Record and photo folders.
struct DataFolder {
    // Owns the temporary folder, so everything a test writes goes when the DataFolder is
    // destroyed. root must stay declared after temp, since it is initialised from temp.
    TempFolder temp;
    std::string root = (temp.path() / "data").string();
    // Creates Record, where month files live, and photo/1206, where deletes of June 2012 bookings
    // look for photos. Tests that need these folders missing build their own root instead.
    DataFolder() {
        fs::create_directories(root + "/Record");
        fs::create_directories(root + "/photo/1206");
    }
    // Month files are named by two-digit year and month; the default is the June 2012 file that
    // every save here writes to.
    std::string month(const std::string& yymm = "1206") const { return root + "/Record/" + yymm + ".vrf"; }
};

std::string Contents(const std::string& path) {
    // Opened in binary mode so CR and LF bytes reach the test unchanged.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::string& path, const std::string& bytes) {
    // Replaces the file's bytes outright, creating the file if needed, with line ends written
    // exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

ino_t Inode(const std::string& path) {
    // Zero-initialised, so a failed stat gives inode 0. The inode tells whether the store left the
    // same file in place or put a new one there.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

BookingFields Visitor(const std::string& first, const std::string& last) {
    // No RegNo is set, so a save gives this visitor a new number.
    BookingFields rec;
    rec.FirstName = first;
    rec.LastName = last;
    rec.Department = "STORES";
    rec.Organisation = "Harwell Fixings";
    return rec;
}

std::string LineOf(const std::string& regNo, const std::string& first, const std::string& last = "Lee") {
    // Built the same way the store builds lines, with no day times, to plant in month files by
    // hand.
    BookingFields rec = Visitor(first, last);
    rec.RegNo = regNo;
    return BuildBookingLine(rec, {});
}

// Every line a whole booking line ended by CR LF; gives the keys in order.
std::vector<std::string> WholeLineKeys(const std::string& bytes) {
    // Fails the current test on any line of another length or another end: whole is text plus its
    // end, so it must be exactly two bytes longer.
    std::vector<std::string> keys;
    for (const RawLine& line : SplitRawLines(bytes)) {
        EXPECT_EQ(line.text.size(), BookingLineLength);
        EXPECT_EQ(line.whole.size(), BookingLineLength + 2);
        keys.push_back(LineKey(line.text));
    }
    return keys;
}

BookingFields Parsed(const std::string& line) {
    BookingFields rec;
    // Any result ParseBookingLine returns is dropped, so a test sees only the fields.
    ParseBookingLine(line, rec);
    return rec;
}

// A booking saved as a desk saves it; gives the stored line.
std::string Saved(const DataFolder& data, const BookingFields& rec, const TimeCellTexts& times = {},
                  const LocalDateTime& at = MadeAt) {
    // Saves into June 2012 under data.root. A failed save fails the test with its description, but
    // the line is still returned so later checks fail visibly.
    const BookingFiles::SaveResult saved = BookingFiles::SaveNewBooking(data.root, rec, times, at, "2012", "06", false);
    EXPECT_FALSE(saved.error) << saved.error.description;
    return saved.storedLine;
}

std::size_t TemporariesIn(const std::string& folder) {
    std::size_t n = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        n += entry.path().extension() == ".tmp";
    return n;
}

using Labels = std::vector<std::string>;
using BookingFiles::Conflicts;

} // namespace

TEST(MonthBookingFile, SaveAppendsUnderAFreshNumberAndNeverGluesLines) {
    DataFolder data;
    // The notes hold a CR LF that must not split the stored line.
    BookingFields rec = Visitor("Ann", "Lee");
    rec.PrescriptionNotes = "a\r\nb";
    const std::string stored = Saved(data, rec);
    const std::string first = Contents(data.month());
    // 1188 is one booking line of BookingLineLength, 1186, plus CR LF.
    ASSERT_EQ(first.size(), 1188u);
    EXPECT_EQ(first, stored + "\r\n");
    // The key, a space, then Ann padded out to column 29.
    EXPECT_EQ(first.substr(0, 30), "120631140509 Ann" + std::string(14, ' '));
    // The CR LF inside the notes is stored as <$c>, so the line keeps its fixed length.
    EXPECT_EQ(first.substr(292, 7), "a<$c>b ");

    // Same second again: the next free second, carried into the minutes.
    Write(data.month(), first + LineOf("120631140510", "Bo") + "\r\n" + LineOf("120631140559", "Cy") + "\r\ntail");
    // Asked for second 09 again: 09 and 10 are taken, so 11.
    EXPECT_EQ(LineKey(Saved(data, Visitor("Di", "Lee"))), "120631140511");
    // At 14:05:59, second 59 is taken; the next second rolls over into minute 06, giving 140600.
    EXPECT_EQ(LineKey(Saved(data, Visitor("Ed", "Lee"), {}, {2012, 3, 31, 14, 5, 59})), "120631140600");

    const std::string all = Contents(data.month());
    const auto lines = SplitRawLines(all);
    // Ann, Bo, Cy, the tail, then the two new bookings: the tail got its own CR LF instead of
    // being glued to Di's line.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3].whole, "tail\r\n");
    EXPECT_EQ(LineKey(lines[4].text), "120631140511");
    EXPECT_EQ(lines[4].whole.size(), 1188u);
    EXPECT_EQ(LineKey(lines[5].text), "120631140600");

    // A last line ended by a lone CR is ended already: no blank line between.
    Write(data.month(), LineOf("120631140510", "Bo") + "\r");
    Saved(data, Visitor("Fe", "Lee"));
    const std::string ended = Contents(data.month());
    // Two lines, not three: the save adds no CR LF after the lone CR, and Bo's line keeps its lone
    // CR.
    ASSERT_EQ(SplitRawLines(ended).size(), 2u);
    EXPECT_EQ(SplitRawLines(ended)[0].whole, LineOf("120631140510", "Bo") + "\r");
}

TEST(MonthBookingFile, MissingFoldersFilesAndNumbersAreReportedAndNothingIsWritten) {
    // This root has no Record folder: every call reports 76 and creates nothing, not even a lock
    // file.
    TempFolder temp;
    const std::string root = (temp.path() / "data").string();
    fs::create_directories(root);
    BookingFields rec = Visitor("Ann", "Lee");
    EXPECT_EQ(BookingFiles::SaveNewBooking(root, rec, {}, MadeAt, "2012", "06").error.number, 76);
    rec.RegNo = "120631140509";
    EXPECT_EQ(BookingFiles::UpdateBooking(root, "", rec, nullptr, false, Conflicts::Ask).error.number, 76);
    EXPECT_EQ(BookingFiles::DeleteBooking(root, rec.RegNo).error.number, 76);
    EXPECT_EQ(BookingFiles::ReadBookingLine(root, rec.RegNo).error.number, 76);
    EXPECT_TRUE(fs::is_empty(root));
    // A root that does not exist at all gives the same 76 and is not created.
    EXPECT_EQ(BookingFiles::SaveNewBooking(root + "/none", rec, {}, MadeAt, "2012", "06").error.number, 76);
    EXPECT_FALSE(fs::exists(root + "/none"));

    DataFolder data;
    // An empty year or month, month 13, a non-digit, the year 2100 and a two-digit year each give
    // 75.
    for (const auto& [year, month] :
         {std::pair{"2012", ""}, {"", "06"}, {"2012", "13"}, {"20x2", "06"}, {"2100", "06"}, {"12", "06"}})
        EXPECT_EQ(BookingFiles::SaveNewBooking(data.root, rec, {}, MadeAt, year, month).error.number, 75)
            << year << month;
    // A key that is no booking number touches no file, not even a lock.
    for (const char* key : {"NEW Booking", "  ", "../x40509", "0"}) {
        // Each of these keys gives 2001 from update, delete and read, including the one holding
        // ../, and Record stays empty afterwards.
        BookingFields unsaved = rec;
        unsaved.RegNo = key;
        EXPECT_EQ(BookingFiles::UpdateBooking(data.root, "", unsaved, nullptr, false, Conflicts::Ask).error.number,
                  2001)
            << key;
        EXPECT_EQ(BookingFiles::DeleteBooking(data.root, key).error.number, 2001) << key;
        EXPECT_EQ(BookingFiles::ReadBookingLine(data.root, key).error.number, 2001) << key;
    }
    EXPECT_TRUE(fs::is_empty(data.root + "/Record"));
    // A well-formed key whose month file 1206.vrf does not exist gives 53 from each call, and the
    // file is not created.
    EXPECT_EQ(BookingFiles::UpdateBooking(data.root, "", rec, nullptr, false, Conflicts::Ask).error.number, 53);
    EXPECT_EQ(BookingFiles::DeleteBooking(data.root, rec.RegNo).error.number, 53);
    EXPECT_EQ(BookingFiles::ReadBookingLine(data.root, rec.RegNo).error.number, 53);
    EXPECT_EQ(BookingFiles::ReadBookingLine(data.root, "12/.40509").error.number, 53);
    EXPECT_FALSE(fs::exists(data.month()));

    // Deleted at another desk: nothing found, nothing written.
    const std::string bytes = LineOf("120631140509", "Ann") + "\r\n";
    Write(data.month(), bytes);
    // The inode is taken before the calls so the check below can show the file was not replaced by
    // a new one.
    const ino_t before = Inode(data.month());
    BookingFields other = Visitor("Bo", "Ray");
    other.RegNo = "120631140510";
    // Even with revoke and KeepOurs, an update of a booking no longer in the file gives 2001
    // rather than writing it back.
    EXPECT_EQ(
        BookingFiles::UpdateBooking(data.root, LineOf(other.RegNo, "Bo"), other, nullptr, true, Conflicts::KeepOurs)
            .error.number,
        2001);
    const BookingFiles::DeleteResult deleted = BookingFiles::DeleteBooking(data.root, other.RegNo);
    EXPECT_EQ(deleted.error.number, 2001);
    EXPECT_EQ(deleted.removedLines, 0);
    EXPECT_EQ(BookingFiles::ReadBookingLine(data.root, other.RegNo).error.number, 2001);
    EXPECT_EQ(Contents(data.month()), bytes);
    // Same bytes and same inode: the store did not rewrite the file.
    EXPECT_EQ(Inode(data.month()), before);
}

// A lone CR, a lone LF and CR LF each end a line; whatever end a kept line
// had, a rewrite writes its text back byte for byte, ended by CR LF.
TEST(MonthBookingFile, RewritesChangeOnlyTheBookingsFirstLineAndKeepEveryOtherLine) {
    // The file mixes every line end, a NUL, non-text bytes, a line longer than a booking, blank
    // lines and a second line with the same key.
    DataFolder data;
    const std::string key = "120631140509";
    std::string first = LineOf(key, "First");
    first.replace(990, 10, "09:00 10:0"); // columns of no field stay as they are
    const std::string lf = LineOf("120631140510", "Lf");
    const std::string second = LineOf(key, "Second");
    const std::string last = LineOf("120631140511", "Last");
    const std::string nul("garbage\0nul", 11);
    const std::string stray = "\xff\x01 stray", longLine(1300, 'L');
    // CR CR LF ends a line and then a blank one; the last line has no end.
    Write(data.month(),
          first + "\r" + nul + "\r\n" + lf + "\n" + stray + "\r\r\n" + longLine + "\r\n\r\n" + second + "\r" + last);
    // Expected file bytes: each text followed by CR LF, the only end a rewrite writes.
    const auto crLf = [](std::initializer_list<std::string> texts) {
        std::string bytes;
        for (const std::string& text : texts)
            bytes += text + "\r\n";
        return bytes;
    };

    // Reading by key gives the first line with that key, without the lone CR that ends it in the
    // file.
    const BookingFiles::LineResult read = BookingFiles::ReadBookingLine(data.root, key);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.line, first);
    EXPECT_EQ(BookingFiles::ReadBookingLine(data.root, "120631140510").line, lf);
    BookingFields rec = Parsed(read.line);
    rec.LastName = "Changed";
    TimeCellTexts cells;
    // Cell 2 is stored without its colon, as 0915 at column 1067. LastName starts at column 30,
    // where "Changed " overwrites Lee and its padding.
    cells[2] = "09:15";
    const BookingFiles::UpdateResult updated =
        BookingFiles::UpdateBooking(data.root, read.line, rec, &cells, false, Conflicts::Ask);
    ASSERT_FALSE(updated.error);
    EXPECT_TRUE(updated.conflicts.empty());
    std::string expected = first;
    expected.replace(30, 8, "Changed ");
    expected.replace(1067, 4, "0915");
    EXPECT_EQ(updated.storedLine, expected);
    // Only the first line with the key changed. The second same-key line, the NUL, the stray
    // bytes, the long line and the blanks come back byte for byte, and the unended last line gains
    // CR LF.
    EXPECT_EQ(Contents(data.month()), crLf({expected, nul, lf, stray, "", longLine, "", second, last}));

    // Here nul is followed by CR CR: a line ended by a lone CR, then a blank one.
    Write(data.month(), first + "\r" + lf + "\n" + nul + "\r\r" + second + "\n" + last);
    const BookingFiles::DeleteResult deleted = BookingFiles::DeleteBooking(data.root, key);
    ASSERT_FALSE(deleted.error);
    // Unlike update, delete takes out every line with the key, both first and second.
    EXPECT_EQ(deleted.removedLines, 2);
    EXPECT_EQ(Contents(data.month()), crLf({lf, nul, "", last}));
    ASSERT_FALSE(BookingFiles::DeleteBooking(data.root, "120631140511").error);
    // The blank line stays; only the line with the key goes.
    EXPECT_EQ(Contents(data.month()), crLf({lf, nul, ""}));

    // A leading CR LF gives a blank first line. LF, LF, CR gives longLine's end plus two blank
    // lines, since LF CR is no pair.
    Write(data.month(), "\r\n" + stray + "\r" + longLine + "\n\n\r" + lf);
    const BookingFiles::LinesResult lines = BookingFiles::ReadLines(data.month());
    ASSERT_FALSE(lines.error);
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"", stray, longLine, "", "", lf}));
    // A month with no file gives 53, the same as the by-key calls.
    EXPECT_EQ(BookingFiles::ReadLines(data.month("1207")).error.number, 53);
}

// Another program appending to a file whose last line had no end runs two
// bookings into one line. Each is read, numbered, updated and deleted alone
// and written back on a line of its own; other bytes after a booking's
// columns stay with it, or where it stood when it goes.
TEST(MonthBookingFile, BookingsRunTogetherOnOneLineAreEachKeptAlone) {
    DataFolder data;
    const std::string ann = LineOf("120631140509", "Ann"), bob = LineOf("120631140510", "Bob"),
                      cid = LineOf("120631140511", "Cid");
    // Ann has no line end before Bob, so one physical line holds two bookings, followed by Cid.
    const std::string together = ann + bob + "\r\n" + cid + "\r\n";
    Write(data.month(), together);
    // Bob is found though his key is not at the start of a line.
    EXPECT_EQ(BookingFiles::ReadBookingLine(data.root, "120631140510").line, bob);
    // ReadLines splits the run-together line at Bob's key.
    EXPECT_EQ(BookingFiles::ReadLines(data.month()).lines, (std::vector<std::string>{ann, bob, cid}));

    BookingFields rec = Parsed(ann);
    rec.MobilePhone = "07700 900123";
    std::string annUpdated = ann;
    // MobilePhone fills the 12 columns from column 51.
    annUpdated.replace(51, 12, "07700 900123");
    const auto update = [&] {
        const BookingFiles::UpdateResult r =
            BookingFiles::UpdateBooking(data.root, ann, rec, nullptr, false, Conflicts::Ask, false);
        EXPECT_FALSE(r.error) << r.error.description;
        return r.storedLine;
    };
    EXPECT_EQ(update(), annUpdated);
    // The update writes Ann and Bob back on lines of their own.
    EXPECT_EQ(Contents(data.month()), annUpdated + "\r\n" + bob + "\r\n" + cid + "\r\n");
    Write(data.month(), together);
    ASSERT_FALSE(BookingFiles::DeleteBooking(data.root, "120631140509", false).error);
    EXPECT_EQ(Contents(data.month()), bob + "\r\n" + cid + "\r\n");
    // A new booking made in Bob's second never takes his number.
    Write(data.month(), ann + bob);
    // At 14:05:10 the first free number is 11: 10 is Bob's, though it sits mid-line after Ann.
    EXPECT_EQ(LineKey(Saved(data, Visitor("Di", "Lee"), {}, {2012, 3, 31, 14, 5, 10})), "120631140511");

    // Bytes after a booking that start no booking of their own are its tail.
    const std::string tail = " 12063114051 not a booking";
    Write(data.month(), ann + tail + "\r\n" + cid);
    EXPECT_EQ(BookingFiles::ReadLines(data.month()).lines, (std::vector<std::string>{ann + tail, cid}));
    // The tail stays on Ann's updated line.
    EXPECT_EQ(update(), annUpdated + tail);
    EXPECT_EQ(Contents(data.month()), annUpdated + tail + "\r\n" + cid + "\r\n");
    ASSERT_FALSE(BookingFiles::DeleteBooking(data.root, "120631140509", false).error);
    // Deleting Ann leaves her tail where her line stood, on a line of its own.
    EXPECT_EQ(Contents(data.month()), tail + "\r\n" + cid + "\r\n");
}

// Two desks opened one booking; each stores its own edit from the same base.
TEST(MonthBookingFile, UpdatesMergeFieldByFieldAndAskAboutConflicts) {
    DataFolder data;
    BookingFields rec = Visitor("Ann", "Lee");
    rec.MobilePhone = "07700 900001";
    rec.Town = "Leeds";
    rec.PassStart = "01-06-2012";
    rec.PassEnd = "07-06-2012";
    rec.PassPeriod = "1W";
    rec.PassIssued = "31-05-2012 10:11:12";
    rec.PhotoOnFile = "1";
    TimeCellTexts times;
    times[14] = "09:00";
    // Base line every edit below starts from; day slot 14 holds 09:00.
    const std::string base = Saved(data, rec, times);
    auto update = [&](std::string_view from, const BookingFields& edit, const TimeCellTexts* cells, bool revoke,
                      Conflicts resolve) {
        BookingFiles::UpdateResult r =
            BookingFiles::UpdateBooking(data.root, from, edit, cells, revoke, resolve, false);
        EXPECT_FALSE(r.error) << r.error.description;
        return r;
    };

    // Different fields, and one day slot each: both kept.
    BookingFields theirs = Parsed(base);
    theirs.MobilePhone = "07700 900002";
    TimeCellTexts theirTimes = times;
    theirTimes[15] = "10:00";
    ASSERT_EQ(update(base, theirs, &theirTimes, false, Conflicts::Ask).conflicts, Labels{});
    BookingFields ours = Parsed(base);
    ours.CarRegistration = "XY99 ZZZ";
    TimeCellTexts ourTimes = times;
    ourTimes[14] = "09:30";
    // Ours comes from the same base, but the file now holds their change. Fields ours left at base
    // take theirs, and fields only ours changed take ours.
    const BookingFiles::UpdateResult first = update(base, ours, &ourTimes, false, Conflicts::Ask);
    EXPECT_EQ(first.conflicts, Labels{});
    BookingFields stored = Parsed(first.storedLine);
    EXPECT_EQ(stored.MobilePhone + "|" + stored.CarRegistration, "07700 900002|XY99 ZZZ");
    // Times read back without their colon.
    EXPECT_EQ(stored.DayTimes[14] + "|" + stored.DayTimes[15], "0930|1000");
    EXPECT_EQ(Contents(data.month()), first.storedLine + "\r\n");

    // The same field changed at both desks: to one value no conflict, to
    // different values asked about, and nothing written until answered.
    theirs = Parsed(first.storedLine);
    theirs.Town = "Hull";
    // Department goes to the same value at both desks, so it raises no conflict.
    theirs.Department = "GOODS IN";
    // Their PassEnd change meets our revoke below, which clears the pass; this is reported under
    // the label Pass.
    theirs.PassEnd = "14-06-2012";
    ASSERT_EQ(update(first.storedLine, theirs, nullptr, false, Conflicts::Ask).conflicts, Labels{});
    ours = Parsed(first.storedLine);
    ours.Town = "Selby";
    ours.Department = "GOODS IN";
    // With a null cells pointer the day times in ours are not applied, so this text is never
    // stored.
    ours.DayTimes[14] = "ignored without the grid";
    const std::string file = Contents(data.month());
    const BookingFiles::UpdateResult asked = update(first.storedLine, ours, nullptr, true, Conflicts::Ask);
    // With Ask nothing is stored, storedLine is empty and the file keeps its bytes.
    EXPECT_EQ(asked.conflicts, (Labels{"Town", "Pass"}));
    EXPECT_EQ(asked.storedLine, "");
    EXPECT_EQ(Contents(data.month()), file);
    // The same call with KeepOurs reports the same conflicts and stores our side of each.
    const BookingFiles::UpdateResult kept = update(first.storedLine, ours, nullptr, true, Conflicts::KeepOurs);
    EXPECT_EQ(kept.conflicts, (Labels{"Town", "Pass"}));
    stored = Parsed(kept.storedLine);
    // Department holds the common value, and slot 14 keeps 0930 since no grid was passed.
    EXPECT_EQ(stored.Town + "|" + stored.Department + "|" + stored.DayTimes[14], "Selby|GOODS IN|0930");
    EXPECT_EQ(stored.PassStart + stored.PassEnd + stored.PassPeriod + stored.PassIssued, ""); // revoked
    // After the revoke the 53 columns from 935 are blank, and the 1 that follows them survives.
    EXPECT_EQ(kept.storedLine.substr(935, 54), std::string(53, ' ') + "1");

    theirs = Parsed(kept.storedLine);
    // Their desk clears slot 14 with the grid passed, so the cleared slot is stored.
    theirs.DayTimes[14] = "";
    ASSERT_FALSE(update(kept.storedLine, theirs, &theirs.DayTimes, false, Conflicts::Ask).error);
    ours = Parsed(kept.storedLine);
    ours.LastName = "Leeward";
    ours.DayTimes[14] = "12:00";
    const BookingFiles::UpdateResult theirsKept =
        update(kept.storedLine, ours, &ours.DayTimes, false, Conflicts::KeepTheirs);
    // Slot 14 is labelled as day 15: labels count days from one.
    EXPECT_EQ(theirsKept.conflicts, Labels{"Time on day 15"});
    stored = Parsed(BookingFiles::ReadBookingLine(data.root, ours.RegNo).line);
    EXPECT_EQ(stored.LastName + "|" + stored.DayTimes[14] + "|" + stored.Town, "Leeward||Selby");
}

TEST(MonthBookingFile, DeletingABookingDeletesItsPhotoButNothingOutsideTheMonthFolder) {
    DataFolder data;
    const std::string folder = data.root + "/photo/1206/";
    // Booking 10's last name would climb out of the photo folder, 11's holds a backslash, and 12's
    // first name is two dots.
    Write(data.month(),
          LineOf("120631140509", "Ann", "Lee") + "\r\n" + LineOf("120631140510", "a", "/../../../victim") + "\r\n" +
              LineOf("120631140511", "Bo", "back\\slash") + "\r\n" + LineOf("120631140512", "..", "Lee") + "\r\n");
    // Photos are named key_first_last.bmp in the month's photo folder.
    for (const char* name : {"120631140509_Ann_Lee.bmp", "120631140511_Bo_back\\slash.bmp", "120631140512_.._Lee.bmp"})
        Write(folder + name, "BM");
    // This folder lets photo/1206/120631140510_a_/../../../victim.bmp resolve to data/victim.bmp,
    // a real file the delete must leave alone.
    fs::create_directories(folder + "120631140510_a_");
    Write(data.root + "/victim.bmp", "BM");

    for (const char* key : {"120631140509", "120631140510", "120631140511", "120631140512"})
        ASSERT_FALSE(BookingFiles::DeleteBooking(data.root, key).error) << key;
    // All four lines went, leaving an empty file rather than no file.
    EXPECT_EQ(Contents(data.month()), "");
    EXPECT_FALSE(fs::exists(folder + "120631140509_Ann_Lee.bmp"));
    // A first name of .. still makes a plain file name inside the folder, so that photo goes.
    EXPECT_FALSE(fs::exists(folder + "120631140512_.._Lee.bmp"));
    EXPECT_TRUE(fs::exists(data.root + "/victim.bmp"));
    EXPECT_TRUE(fs::exists(folder + "120631140511_Bo_back\\slash.bmp"));
}

// Two desks saving and updating bookings of one month at the same moment.
TEST(MonthBookingFile, TwoProcessesSavingAndUpdatingTogetherLoseNothing) {
    DataFolder data;
    // The pipe is a start gate: each child blocks reading it until every write end is closed, and
    // then both reads return end of file at once.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    constexpr int PerProcess = 200;
    std::vector<pid_t> children;
    // Each child names its bookings with its own letter, P or Q, followed by the loop index.
    for (char who : {'P', 'Q'}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child ends through _exit with 0 on success, 1 for a failed save, or 2 for a failed
        // or conflicting update.
        if (pid == 0) {
            ::close(gate[1]);
            char go;
            [[maybe_unused]] auto ignored = ::read(gate[0], &go, 1);
            std::vector<std::string> made;
            int failure = 0;
            // One pass more than the saves, so the last booking saved is also updated once; any
            // failure stops the loop.
            for (int i = 0; i <= PerProcess && failure == 0; ++i) {
                if (i < PerProcess) {
                    // Every save uses MadeAt, so the two processes ask for the same numbers and
                    // each must find a free one.
                    const BookingFiles::SaveResult saved = BookingFiles::SaveNewBooking(
                        data.root, Visitor(who + std::to_string(i), "Saved"), {}, MadeAt, "2012", "06", false);
                    made.push_back(saved.storedLine);
                    if (saved.error)
                        failure = 1;
                }
                // Updates the booking saved in the previous pass, from the line that save
                // returned, setting slot i % 30; for booking j that is slot (j + 1) % 30.
                if (i > 0) {
                    const std::string& base = made[static_cast<std::size_t>(i - 1)];
                    BookingFields rec = Parsed(base);
                    rec.LastName = "Updated";
                    TimeCellTexts cells;
                    cells[static_cast<std::size_t>(i % 30)] = "10:00";
                    const BookingFiles::UpdateResult updated =
                        BookingFiles::UpdateBooking(data.root, base, rec, &cells, false, Conflicts::Ask, false);
                    // Any conflict counts as a failure: no other process edits this booking.
                    if (updated.error || !updated.conflicts.empty())
                        failure = 2;
                }
            }
            ::_exit(failure);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]); // both start now
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Each child must end normally with status 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "worker status " << status;
    }

    const std::string bytes = Contents(data.month());
    // 400 lines, each a whole booking line ended by CR LF, none lost or run together.
    const std::vector<std::string> keys = WholeLineKeys(bytes);
    ASSERT_EQ(keys.size(), 2u * PerProcess);
    // No two bookings got the same number.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    std::set<std::string> names;
    for (const RawLine& line : SplitRawLines(bytes)) {
        const BookingFields rec = Parsed(std::string(line.text));
        names.insert(rec.FirstName);
        EXPECT_EQ(rec.LastName, "Updated") << rec.FirstName;
        const int i = std::stoi(rec.FirstName.substr(1));
        // Each booking kept its updated last name and the slot its update set, with 10:00 stored
        // as 1000.
        EXPECT_EQ(rec.DayTimes[static_cast<std::size_t>((i + 1) % 30)], "1000") << rec.FirstName;
    }
    EXPECT_EQ(names.size(), 2u * PerProcess);
}

// Two desks store their edits of one booking at the same moment: the second
// gets the other's field merged in and is asked about the field both changed.
TEST(MonthBookingFile, TwoDesksUpdatingOneBookingAtOnceKeepBothChanges) {
    DataFolder data;
    const std::string base = Saved(data, Visitor("Ann", "Lee"));
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    // Forks a desk that waits at the gate, applies edit to the base fields and updates from base.
    // It exits 0 if it stored without conflicts, 1 if it was asked about Town and then stored with
    // KeepOurs, and 10 to 12 otherwise.
    auto desk = [&](auto edit) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char go;
            [[maybe_unused]] auto ignored = ::read(gate[0], &go, 1);
            BookingFields ours = Parsed(base);
            edit(ours);
            BookingFiles::UpdateResult r =
                BookingFiles::UpdateBooking(data.root, base, ours, nullptr, false, Conflicts::Ask, false);
            if (r.error)
                ::_exit(10);
            if (r.conflicts.empty())
                ::_exit(0);
            if (r.conflicts != Labels{"Town"})
                ::_exit(11);
            // The second try from the same base with KeepOurs still reports Town, and stores our
            // Town.
            r = BookingFiles::UpdateBooking(data.root, base, ours, nullptr, false, Conflicts::KeepOurs, false);
            ::_exit(r.error || r.conflicts != Labels{"Town"} ? 12 : 1); // asked, then kept its own town
        }
        return pid;
    };
    // The two edits touch different fields except Town, which each sets to a different value.
    const pid_t mobileDesk = desk([](BookingFields& f) {
        f.MobilePhone = "07700 900111";
        f.Town = "Ayr";
    });
    const pid_t carDesk = desk([](BookingFields& f) {
        f.CarRegistration = "BB22 BBB";
        f.Town = "Bude";
    });
    ::close(gate[0]);
    ::close(gate[1]);
    int mobileStatus = 0, carStatus = 0;
    ASSERT_EQ(::waitpid(mobileDesk, &mobileStatus, 0), mobileDesk);
    ASSERT_EQ(::waitpid(carDesk, &carStatus, 0), carDesk);
    ASSERT_TRUE(WIFEXITED(mobileStatus) && WIFEXITED(carStatus));
    const int mobileAsked = WEXITSTATUS(mobileStatus), carAsked = WEXITSTATUS(carStatus);
    // One desk stored first without conflicts and the other was asked once, giving exit codes 0
    // and 1.
    ASSERT_EQ(mobileAsked + carAsked, 1) << mobileAsked << " " << carAsked; // one first, the other asked

    const BookingFields stored = Parsed(BookingFiles::ReadBookingLine(data.root, LineKey(base)).line);
    // Fields changed at only one desk are kept, whichever desk stored first.
    EXPECT_EQ(stored.MobilePhone, "07700 900111");
    EXPECT_EQ(stored.CarRegistration, "BB22 BBB");
    // Town is the asked desk's, since it kept its own.
    EXPECT_EQ(stored.Town, mobileAsked ? "Ayr" : "Bude");
}

// A desk killed at any moment of a save or an update leaves the month file
// whole: as it was, or with the whole new line; and the next desk to take the
// file's lock clears its temporary away.
TEST(MonthBookingFile, AKilledWriterNeverLeavesAHalfWrittenFile) {
    DataFolder data;
    std::vector<std::string> lines;
    // Forty saved bookings, 0V to 39V, give the file a size for the cuts below to step through;
    // their lines are kept for later updates.
    for (int i = 0; i < 40; ++i)
        lines.push_back(Saved(data, Visitor(std::to_string(i) + "V", "Lee")));
    std::vector<std::string> keys = WholeLineKeys(Contents(data.month()));
    // Every line whole, the lines before the kill still there, and at most
    // newLines more.
    const auto killed = [&](pid_t pid, std::size_t newLines, const std::string& when) {
        ::waitpid(pid, nullptr, 0);
        // Waits for the child. Every line must be whole, the keys known before the kill must lead
        // in the same order, and there may be no more than newLines beyond them.
        const std::vector<std::string> now = WholeLineKeys(Contents(data.month()));
        EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + std::min(now.size(), keys.size())), keys) << when;
        EXPECT_LE(now.size() - std::min(now.size(), keys.size()), newLines) << when;
        // The keys seen now become the baseline for the next kill.
        keys = now;
        // This update takes the lock the killed child may have held; it must succeed and leave no
        // temporary behind.
        ASSERT_FALSE(
            BookingFiles::UpdateBooking(data.root, "", Parsed(lines[0]), nullptr, false, Conflicts::KeepOurs, false)
                .error)
            << when;
        EXPECT_EQ(TemporariesIn(data.root + "/Record"), 0u) << when;
    };

    // A save stopped at every point of its write, as a kill or a power cut
    // stops it: the size limit ends the process at that byte.
    const std::size_t size = fs::file_size(data.month());
    // Limits run from 0 to two booking lines past the file's size in steps of 331, so the cut
    // lands at many points of the save's writes.
    for (std::size_t at = 0; at < size + 2 * BookingLineLength; at += 331) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // SIGXFSZ goes back to its default so that writing past the limit ends the process at
            // that byte, as a kill would, instead of failing the write.
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{at, at};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            BookingFiles::SaveNewBooking(data.root, Visitor("Cut", "Short"), {}, MadeAt, "2012", "06", false);
            ::_exit(0);
        }
        // A cut save adds at most its one line.
        killed(pid, 1, "cut at byte " + std::to_string(at));
    }

    // A fixed seed makes the kill times repeat from run to run.
    std::mt19937 random(12345);
    for (int round = 0; round < 30; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Loops until killed: odd n updates one of the forty bookings with KeepOurs, and even
            // n saves a copy of it as a new booking.
            for (unsigned n = 0;; ++n) {
                BookingFields rec = Parsed(lines[n % lines.size()]);
                rec.LastName = "Round" + std::to_string(n);
                if (n % 2)
                    BookingFiles::UpdateBooking(data.root, "", rec, nullptr, false, Conflicts::KeepOurs, n % 4 == 0);
                else
                    BookingFiles::SaveNewBooking(data.root, rec, {}, MadeAt, "2012", "06", n % 4 == 0);
            }
        }
        // Kills after a random 1 to 16 ms, so the kill lands at any point of a save or an update.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 15000));
        ::kill(pid, SIGKILL);
        // SIZE_MAX allows any number of saves to have finished before the kill.
        killed(pid, SIZE_MAX, "round " + std::to_string(round));
    }
}
