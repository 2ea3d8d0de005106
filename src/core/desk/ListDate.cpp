/*
 * Supplies the rules of the list-date boxes and the calendar panel: the month and day entry
 * tables, turning a month name into its two-digit number, day texts with ordinal suffixes,
 * checking a chosen day, month and year, and stepping the calendar one month at a time. The two
 * tables are function-local statics, built once on first use and shared by every caller.
 * ValidateSelectedDate takes the month's last day and message from the month name, then checks the
 * year range on its own, so one check can yield a day correction and a year message together.
 */
#include "core/desk/ListDate.h"

#include "core/Clock.h"
#include "core/TextUtil.h"
#include "core/startup/Helpers.h"

#include <cctype>

namespace ListDate {

const std::array<std::string, 12>& MonthNames() {
    static const std::array<std::string, 12> names = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                      "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                      "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
    return names;
}

namespace {

// Only 1, 2, 3, 21, 22, 23 and 31 are listed, so 11, 12 and 13 fall to the default: 12 gives "th".
const char* OrdinalSuffix(int day) {
    switch (day) {
    case 1:
    case 21:
    case 31:
        return "st";
    case 2:
    case 22:
        return "nd";
    case 3:
    case 23:
        return "rd";
    default:
        return "th";
    }
}

} // namespace

const std::array<std::string, 32>& DayEntries() {
    // The lambda runs once and fills every slot; index 0 holds "--" so that each later index
    // equals its day of month.
    static const std::array<std::string, 32> entries = [] {
        std::array<std::string, 32> e;
        e[0] = "--";
        for (int d = 1; d <= 31; ++d)
            e[d] = std::to_string(d) + OrdinalSuffix(d);
        return e;
    }();
    return entries;
}

std::optional<std::string> MonthNoFromName(std::string_view text) {
    if (text.size() < 3)
        return std::nullopt;
    // Only the first three characters count, so "mar", "March" and "MARX" all give "03".
    std::string head(text.substr(0, 3));
    for (char& c : head)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int m = 0; m < 12; ++m) {
        if (MonthNames()[m].compare(0, 3, head) == 0) {
            // Two digits are built by hand: m = 8 (SEPTEMBER) gives 9, so '0' and '9' make "09"; m
            // = 11 gives "12".
            const char no[3] = {static_cast<char>('0' + (m + 1) / 10), static_cast<char>('0' + (m + 1) % 10), 0};
            return std::string(no);
        }
    }
    return std::nullopt;
}

std::string DayText(int day) {
    // A zero is put in front only below 10: 7 gives "07th", while 22 gives "22nd".
    std::string text = day < 10 ? std::string(1, '0') : std::string();
    text += std::to_string(day);
    text += OrdinalSuffix(day);
    return text;
}

std::string TodayDayText() {
    return DayText(Clock::Now().day);
}

DateCheck ValidateSelectedDate(int dayIndex, const std::string& dayText, const std::string& monthText,
                               const std::string& yearText) {
    DateCheck check;
    const long dayValue = Text::Val(dayText);

    int lastDay = 0;
    std::string message;
    if (monthText == "JANUARY" || monthText == "MARCH" || monthText == "MAY" || monthText == "JULY" ||
        monthText == "AUGUST" || monthText == "OCTOBER" || monthText == "DECEMBER") {
        lastDay = 31;
        message = InvalidDayText;
    } else if (monthText == "APRIL" || monthText == "JUNE" || monthText == "SEPTEMBER" || monthText == "NOVEMBER") {
        lastDay = 30;
        message = Only30DaysText;
    } else if (monthText == "FEBRUARY") {
        // A year text that is no number counts as 0 here; the year check below refuses it.
        // Reducing by 400 keeps the leap rule's answer and keeps huge values in range.
        const long year = Text::Val(yearText);
        lastDay = StartUp::IsLeapYear(static_cast<int>(year % 400)) ? 29 : 28;
        message = "ATTENTION: Only [ " + std::to_string(lastDay) + " ] Days in February " + yearText;
    } else {
        // A month box holding no month name stops the check here, so no day correction or year
        // check is made.
        check.message = NoValidDateText;
        check.invalid = true;
        return check;
    }
    // Both the selected index and the typed day's value are tested; index 31 with APRIL sets
    // Only30DaysText and correctedDay 30.
    if (dayIndex > lastDay || dayValue > lastDay) {
        check.message = message;
        check.correctedDay = lastDay;
    }

    const long year = Text::Val(yearText);
    // This runs even after a day correction, so message and yearMessage can both be set.
    if (year < FirstYear || year > LastYear) {
        check.yearMessage = NoValidDateText;
        check.invalid = true;
    }
    return check;
}

std::string ListDateText(const std::string& dayText, const std::string& monthNo, const std::string& yearText) {
    return std::to_string(Text::Val(dayText)) + "-" + monthNo + "-" + yearText;
}

CalendarDate StepMonthBack(const CalendarDate& d) {
    // Going back from January at FirstYear stays in that year: {5, 1, 2010} becomes {5, 12, 2010}.
    if (d.month - 1 >= 1)
        return {d.day, d.month - 1, d.year};
    if (d.year - 1 >= FirstYear)
        return {d.day, 12, d.year - 1};
    return {d.day, 12, FirstYear};
}

CalendarDate StepMonthForward(const CalendarDate& d) {
    if (d.month + 1 <= 12)
        return {d.day, d.month + 1, d.year};
    if (d.year + 1 <= LastYear)
        return {d.day, 1, d.year + 1};
    // Going forward from December of LastYear wraps to FirstYear: {5, 12, 2099} becomes {5, 1,
    // 2010}.
    return {d.day, 1, FirstYear};
}

int DaysInMonth(int month, int year) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return StartUp::IsLeapYear(year) ? 29 : 28;
    default:
        // Any month outside 2, 4, 6, 9 and 11, including one outside 1..12, gets 31.
        return 31;
    }
}

} // namespace ListDate

// The text is trimmed, then it must be exactly four digits within FirstYear..LastYear: " 2014 "
// gives "14", and "1999" gives empty.
std::string ListDate::YearDigits(std::string_view yearText) {
    const std::string_view year = Text::TrimView(yearText);
    if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    const long value = Text::Val(year);
    if (value < FirstYear || value > LastYear)
        return {};
    return std::string(year.substr(2));
}
