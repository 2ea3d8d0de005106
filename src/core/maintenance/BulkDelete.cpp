/*
 * Bulk deletion of bookings: dropping chosen lines from one month file, emptying a month file, and
 * removing the month files of a year. It also holds the checks and texts the desk shows around
 * these deletions. Each file change runs under that file's FileLock: line deletion reads and
 * rewrites through ChangeLockedFile, and emptying writes through WriteFileAtomically. Lines are
 * chosen with SearchFields::Matcher, so a deletion picks the same lines as the search list for the
 * same key and text. The remaining functions only check the day, month and year boxes or build
 * texts, and touch no file.
 */
#include "core/maintenance/BulkDelete.h"

#include "core/AtomicFile.h"
#include "core/FileLock.h"
#include "core/TextLines.h"
#include "core/TextUtil.h"
#include "core/desk/BookingRecord.h"
#include "core/desk/ListDate.h"
#include "core/desk/SearchFields.h"
#include "core/startup/Helpers.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace Maintenance {

namespace {

// Ends each line of the question texts.
const char* const CrLf = "\r\n";

bool DayBooked(std::string_view line, int day) {
    // A day outside 1..31 is never booked, so the Day rules then drop nothing, and DaySlot is only
    // asked for 1..31.
    return day >= 1 && day <= 31 && !Text::IsBlank(ColumnText(line, Columns::DaySlot(day)));
}

} // namespace

DeleteOutcome DeleteFromMonth(const std::string& path, DeleteRule rule, std::string_view key, std::string_view findText,
                              int day, bool sync) {
    // A missing folder is reported before the lock is taken. The lock is then held until the
    // function returns, across both the read and the rewrite.
    if (!IsFolder(FolderOf(path)))
        return {{ErrorNumber::PathNotFound, "Path not found"}, 0};
    FileLock lock(path);
    if (lock.error())
        return {lock.error(), 0};

    // Built once, outside the callback, so the search text is trimmed and folded once for all
    // lines.
    const SearchFields::Matcher matcher(Text::TrimView(key), Text::TrimView(findText));
    DeleteOutcome outcome;
    std::string kept;
    const FileError written = ChangeLockedFile(
        path,
        [&](const FileError& readError, std::string& bytes) -> FileChange {
            // Each call starts afresh, resetting outcome here and kept below, so nothing from an
            // earlier call carries over. On a read error nothing is changed and that error is the
            // result.
            outcome = {readError, 0};
            if (readError)
                return {};
            kept.clear();
            kept.reserve(bytes.size());
            // Lines are taken in file order, and kept ones are appended in that order, so each
            // keeps its place.
            for (const std::string_view line : SplitBookingLines(bytes)) {
                bool drop = false;
                switch (rule) {
                case DeleteRule::MatchingInMonth:
                    drop = matcher.Matches(line);
                    break;
                case DeleteRule::Day:
                    drop = DayBooked(line, day);
                    break;
                case DeleteRule::MatchingOnDay:
                    drop = DayBooked(line, day) && matcher.Matches(line);
                    break;
                }
                if (!drop) {
                    AppendLine(kept, line);
                    continue;
                }
                // Counts booking lines, not days: under Day, a booking that covers several days is
                // one deletion.
                ++outcome.deleted;
                // Only the booking goes; what another program left after it stays.
                if (!TailOf(line).empty())
                    AppendLine(kept, TailOf(line));
            }
            // An unchanged file is not rewritten: the empty change goes back with the NothingFound
            // error.
            if (outcome.deleted == 0) {
                outcome.error = {ErrorNumber::NothingFound, "Nothing to delete"};
                return {};
            }
            return {FileChange::Kind::Replace, kept};
        },
        sync);
    // A failed write takes precedence over the count, so deleted is 0 whenever error is set.
    if (written)
        return {written, 0};
    return outcome;
}

FileError EmptyMonthFile(const std::string& path, bool sync) {
    if (!IsFolder(FolderOf(path)))
        return {ErrorNumber::PathNotFound, "Path not found"};
    FileLock lock(path);
    if (lock.error())
        return lock.error();
    // The write runs while the lock taken above is held, and empty bytes replace the whole file.
    return WriteFileAtomically(path, {}, sync);
}

YearOutcome DeleteYear(const std::string& dataRoot, std::string_view yearText) {
    YearOutcome outcome;
    // An empty result means the year text names no month files, and no file is touched.
    const std::string yy = ListDate::YearDigits(yearText);
    if (yy.empty()) {
        outcome.error = {ErrorNumber::PathFileAccess, "No valid year"};
        return outcome;
    }
    const std::string folder = dataRoot + "/Record";
    if (!IsFolder(folder)) {
        outcome.error = {ErrorNumber::PathNotFound, "Path not found"};
        return outcome;
    }
    for (int month = 1; month <= 12; ++month) {
        // Months below 10 get a leading 0: yy "16" with month 3 gives Record/1603.vrf.
        const std::string path = folder + "/" + yy + (month < 10 ? "0" : "") + std::to_string(month) + ".vrf";
        // A month with no file is skipped and counts as neither deleted nor failed.
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        // Each file is locked on its own, and the lock is released at the end of its iteration, so
        // months are removed one at a time.
        FileLock lock(path);
        FileError error = lock.error();
        if (!error && IsMarkedReadOnly(path))
            error = FileErrorFromErrno(EACCES); // kept, as a rewrite keeps it
        else if (!error && ::unlink(path.c_str()) != 0 && errno != ENOENT)
            error = FileErrorFromErrno(errno);
        // Only the first failure is kept as the error, but every failing month is counted.
        if (error) {
            if (!outcome.error)
                outcome.error = error;
            ++outcome.failed;
        } else {
            ++outcome.deleted;
        }
    }
    // SyncFolder runs only when at least one file was removed; a year with no files at all gives
    // NothingFound.
    if (outcome.deleted == 0 && outcome.failed == 0)
        outcome.error = {ErrorNumber::NothingFound, "No month file of the year"};
    else if (outcome.deleted > 0)
        SyncFolder(folder);
    return outcome;
}

SelectionCheck ValidateSelection(int dayIndex, std::string_view dayText, std::string_view monthText,
                                 std::string_view yearText) {
    SelectionCheck check;
    // The range check on this value is skipped for "All Days".
    const long dayValue = Text::Val(Text::TrimView(dayText));
    if (dayText != "All Days" && (dayValue < 1 || dayValue > 31)) {
        check.messages.emplace_back("ATTENTION: The DAY entered is not valid - Try selecting again");
        check.invalid = true;
        return check;
    }
    // The larger of the box index and the typed value is checked against the month.
    const long day = std::max<long>(dayIndex, dayValue);
    const long year = Text::Val(yearText);
    const auto refuse = [&](std::string message, int lastDay) {
        check.messages.push_back(std::move(message));
        check.correctedDay = lastDay;
        check.invalid = true;
    };
    // Each month is checked against its own last day, and a refusal sets correctedDay to that day.
    // For example, day 31 in APRIL gives Only30DaysText and 30.
    if (monthText != "All Months") {
        if (monthText == "JANUARY" || monthText == "MARCH" || monthText == "MAY" || monthText == "JULY" ||
            monthText == "AUGUST" || monthText == "OCTOBER" || monthText == "DECEMBER") {
            if (day > 31)
                refuse(ListDate::InvalidDayText, 31);
        } else if (monthText == "APRIL" || monthText == "JUNE" || monthText == "SEPTEMBER" || monthText == "NOVEMBER") {
            if (day > 30)
                refuse(ListDate::Only30DaysText, 30);
        } else if (monthText == "FEBRUARY") {
            // Reducing by 400 keeps the leap answer: 2000 gives 0, a leap year, and 2023 gives 23,
            // so day 29 then gets the message with 28.
            const int lastDay = StartUp::IsLeapYear(static_cast<int>(year % 400)) ? 29 : 28;
            if (day > lastDay)
                refuse("ATTENTION: Only [ " + std::to_string(lastDay) + " ] Days in February " + std::string(yearText),
                       lastDay);
        } else {
            // Any month text other than the twelve names and "All Months" is refused without a
            // corrected day.
            check.messages.emplace_back(ListDate::NoValidDateText);
            check.invalid = true;
        }
    }
    // Only a four-digit year names its month files; "2016abc" must not.
    if (ListDate::YearDigits(yearText).empty()) {
        // Checked even after a month refusal, so both messages can be shown in order.
        check.messages.emplace_back(ListDate::NoValidDateText);
        check.invalid = true;
    }
    return check;
}

std::string Criteria(std::string_view key, std::string_view findText) {
    // The find text is trimmed inside the brackets, and the ANY TEXT key gets its own wording.
    const std::string text = "[ " + Text::Trim(findText) + " ]";
    if (key == "ANY TEXT")
        return text + " found in ANY field";
    return text + " in the " + std::string(key) + " field";
}

std::string MonthQuestion(std::string_view dayText, std::string_view findText, std::string_view key,
                          std::string_view monthText, std::string_view yearText) {
    const std::string month = std::string(monthText) + " " + std::string(yearText);
    const bool allDays = dayText == "All Days";
    const bool blank = Text::IsBlank(findText);
    std::string q;
    // Three wordings: the whole month with no find text, the whole month with find text, or one
    // day. The criteria follow only when there is find text.
    if (allDays)
        q = blank ? "DELETE ALL BOOKINGS for the Entire MONTH of " + month + "."
                  : "DELETE ALL BOOKINGS for the Month of " + month;
    else
        q = "DELETE ALL Bookings made on the " + std::string(dayText) + " of " + month;
    if (!blank)
        q += std::string(" with:") + CrLf + CrLf + Criteria(key, findText) + CrLf;
    return q + CrLf + "Do you wish to proceed?";
}

std::string YearQuestion(std::string_view yearText) {
    return "This will DELETE ALL BOOKINGS for the Entire YEAR of " + std::string(yearText) + "." + CrLf +
           "Do you wish to proceed?";
}

std::string DeletedStatus(int count, std::string_view dayText, std::string_view monthText, std::string_view yearText) {
    // No deletions, one, and more each get their own wording; 3 gives "3 Records Deleted for ".
    std::string status = count == 0   ? "No Records Deleted for "
                         : count == 1 ? "One Record Deleted for "
                                      : std::to_string(count) + " Records Deleted for ";
    if (!dayText.empty())
        status += "the " + std::string(dayText) + " of ";
    return status + std::string(monthText) + " " + std::string(yearText);
}

std::string WholeMonthStatus(std::string_view monthText, std::string_view yearText) {
    return "All Bookings for " + std::string(monthText) + " " + std::string(yearText) + " Deleted";
}

std::string FailedStatus(std::string_view dayText, std::string_view monthText, std::string_view yearText) {
    std::string status = "Could not remove the Bookings for ";
    if (!dayText.empty())
        status += "the " + std::string(dayText) + " of ";
    return status + std::string(monthText) + " " + std::string(yearText);
}

std::string YearStatus(const YearOutcome& outcome, std::string_view yearText) {
    const std::string year(yearText);
    // Four cases, checked in order: all removed, some removed with the rest counted, none removed
    // with failures, and no file at all.
    if (outcome.failed == 0 && outcome.deleted > 0)
        return "All Bookings for the year " + year + " Deleted";
    if (outcome.deleted > 0)
        return "Not all Bookings for the year " + year + " could be removed: " + std::to_string(outcome.failed) +
               (outcome.failed == 1 ? " month file remains" : " month files remain");
    if (outcome.failed > 0)
        return "No Bookings for the year " + year + " could be removed";
    return "No Bookings found for the year " + year;
}

} // namespace Maintenance
