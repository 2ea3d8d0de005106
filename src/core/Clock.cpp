/*
 * Gives the local date and time, or a fixed one once pinned: Now returns the pinned value while
 * one is set and otherwise reads the system clock through localtime_r. Pin and Unpin set and clear
 * a single process-wide value that every caller of Now shares. DayBefore steps back one calendar
 * day through the chrono calendar and zeroes the time; DateText and TimeText format as
 * day-month-year and hours:minutes.
 */
#include "core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

std::string LocalDateTime::DateText() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", day, month, year);
    return buf;
}

std::string LocalDateTime::TimeText() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    return buf;
}

LocalDateTime DayBefore(const LocalDateTime& day) {
    using namespace std::chrono;
    // Going through sys_days carries month and year ends: day 1 of month 3 in a leap year gives
    // day 29 of month 2.
    const year_month_day date{sys_days{std::chrono::year{day.year} / day.month / day.day} - days{1}};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            0,
            0,
            0};
}

std::optional<LocalDateTime>& Clock::pinned() {
    // A function-local static is made on first use, so Pin works even from static initialisation.
    static std::optional<LocalDateTime> value;
    return value;
}

LocalDateTime Clock::Now() {
    if (pinned())
        return *pinned();
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::Pin(const LocalDateTime& when) {
    pinned() = when;
}

void Clock::Unpin() {
    pinned().reset();
}
