#pragma once

#include "core/Clock.h"
#include "core/FileError.h"

#include <optional>
#include <string>
#include <string_view>

// Each day's arrivals and departures: DataRoot/Status/yymmdd.vdf holds a copy
// of every booking line that concerns the day (a time booked for it in its own
// month, or a pass valid on it), one CR LF terminated line each, with the
// arrival and departure times in two columns of their own. Only today's file
// is built; a departure after midnight goes into the file of its arrival.
// Every change is
// made under the file's cross-process lock and rewrites it atomically, made
// again on what the file holds when a writer that takes no lock changed it
// meanwhile (2004, file busy, when it keeps changing).
namespace DayStatus {

// DataRoot/Status/yymmdd.vdf of the date of day.
std::string FilePath(const std::string& dataRoot, const LocalDateTime& day);

// A line of the file is a whole booking line whose ArrivalTime and
// DepartureTime columns hold "hh:mm", NoTime, or five blanks on a line a
// rebuild added to an existing file.
inline constexpr std::string_view NoTime = "  -  ";
std::string_view ArrivalTime(std::string_view line);
std::string_view DepartureTime(std::string_view line);
// Each value padded or cut to its five columns; a short line is padded first.
void SetTimes(std::string& line, std::string_view arrival, std::string_view departure);

// Whether a stored stamp is a time "hh:mm" (blanks around it, or one digit
// of hours, allowed); midnight is a time.
bool IsStampTime(std::string_view stamp);
// Where a visitor stands by his line's stamps: without an arrival time not
// arrived; with an arrival and no departure time on site; with both gone,
// whatever the times (a departure after midnight is earlier than the arrival).
enum class Presence { NotArrived, OnSite, Departed };
Presence PresenceOf(std::string_view line);

// The caption error of a failed build is its error number plus this.
inline constexpr int BuildErrorOffset = 2120;
inline constexpr const char* BuildErrorPlace = " Write List ]";

// Rebuilds today's file (by Clock) from the month files of six months back to
// six months ahead: in the current month's file the lines with a time booked
// for today, in every file the lines whose pass covers today, in that order.
// A new file gets NoTime in both time columns; lines added to an existing file
// get blanks; lines still there keep their stamps; lines that no longer
// qualify go. A missing month file is a month without bookings; a missing
// Status folder is created. 76 when the data folder or its Record folder is
// missing: a folder that cannot be read is never taken for one without
// bookings. On any error today's file is left exactly as it was, so no stamp
// is lost to a passing fault.
struct BuildResult {
    FileError error;
    // What today's file holds, or would hold when it could not be written:
    // the bookings of today can still be shown. Empty when the month files or
    // the old status file could not be read.
    std::optional<std::string> content;

    explicit operator bool() const { return static_cast<bool>(error); }
};
BuildResult Build(const std::string& dataRoot, bool sync = true);

struct StampResult {
    FileError error;
    int stampedLines = 0;
};

// Writes arrival and departure into every line of the status file of day
// whose booking number is regNo (trimmed). Today's file is built first when
// it does not exist yet, or built afresh (keeping its stamps) when it does not
// hold the booking, which may have been saved since. A booking the file does
// not hold then changes nothing and is no error: stampedLines is 0. Another
// day's file is never built. Errors as for Build, with the file left as it
// was.
StampResult UpdateStatusLine(const std::string& dataRoot, const LocalDateTime& day, std::string_view regNo,
                             std::string_view arrival, std::string_view departure, bool sync = true);

// The lines of the day before today's status file whose visitors are still on
// site there and have no arrival in todaysBytes (today's file): those who
// stayed past midnight. CR LF ended, in their file's order; empty when that
// file is missing or cannot be read.
std::string StillOnSiteFromDayBefore(const std::string& dataRoot, const LocalDateTime& today,
                                     std::string_view todaysBytes);

} // namespace DayStatus
