/*
 * Rules behind the month time grid and its time entries: how many rows a month has, the texts of
 * the day column, which rows are closed, what a typed character does, and how a typed time is
 * checked and rewritten. Month names are matched exactly against ListDate's names; a text that is
 * no month name gives the grid 31 plain day rows. ClosedRowCount finds the "**" marker that
 * CurrentMonthDayTexts puts on today's row. CheckTimeToBook builds on CheckTimeEntry and adds the
 * blank case.
 */
#include "core/desk/TimeGridRules.h"

#include "core/TextUtil.h"
#include "core/desk/ListDate.h"
#include "core/startup/Helpers.h"

#include <chrono>

namespace TimeGridRules {

namespace {

// 1..12 for an exact month name, 0 otherwise.
int MonthNumber(const std::string& monthText) {
    // Index m holds month m+1, so the result is 1..12; a text in another case or with blanks gives
    // 0.
    const auto& names = ListDate::MonthNames();
    for (int m = 0; m < 12; ++m) {
        if (names[m] == monthText)
            return m + 1;
    }
    return 0;
}

bool IsLeapYearText(const std::string& yearText) {
    // Reducing by 400 keeps the leap rule's answer and keeps huge values in range.
    return StartUp::IsLeapYear(static_cast<int>(Text::Val(yearText) % 400));
}

std::string TwoDigits(int n) {
    std::string text(1, '0');
    text += std::to_string(n);
    // Keeps the last two characters of "0" followed by n: 7 gives "07", 12 gives "12" and 123
    // gives "23".
    return text.substr(text.size() - 2);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "hh:mm" of digits, hours 0..23, minutes 0..59.
bool IsTimeOfDigits(const std::string& text) {
    // The digit checks run only after StartUp::IsValidTime accepts the text, and they look at
    // positions 0, 1, 3 and 4 around the separator.
    return StartUp::IsValidTime(text) && IsDigit(text[0]) && IsDigit(text[1]) && IsDigit(text[3]) && IsDigit(text[4]);
}

} // namespace

bool IsMonthName(const std::string& monthText) {
    return MonthNumber(monthText) != 0;
}

int RowsForMonth(const std::string& monthText, const std::string& yearText) {
    const int month = MonthNumber(monthText);
    // A text that is no month name gets the full 31 day rows plus the header.
    if (month == 0)
        return 32;
    if (month == 2)
        return IsLeapYearText(yearText) ? 30 : 29;
    // February is handled above, so the year passed here cannot change the count. April gives 30 +
    // 1 = 31.
    return ListDate::DaysInMonth(month, 2001) + 1;
}

std::string DayNameOf(int day, const std::string& monthText, const std::string& yearText) {
    using namespace std::chrono;
    static const char* const names[7] = {"  Sunday",   "  Monday", "  Tuesday", "  Wednesday",
                                         "  Thursday", "  Friday", "  Saturday"};
    const int month = MonthNumber(monthText);
    const long year = Text::Val(yearText);
    // A year above 9999 is refused before it is narrowed to int, and a day outside 1..31 before it
    // becomes an unsigned chrono::day.
    if (month == 0 || day < 1 || day > 31 || year > 9999)
        return {};
    const year_month_day date{std::chrono::year{static_cast<int>(year)},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Rejects dates that do not exist, such as the 31st of April, or the 29th of February in a
    // non-leap year.
    if (!date.ok())
        return {};
    // c_encoding counts from Sunday as 0, which is the order of names.
    return names[weekday{sys_days{date}}.c_encoding()];
}

std::string TwoDigitDay(int day) {
    return TwoDigits(day);
}

std::vector<std::string> CurrentMonthDayTexts(const std::string& monthText, const std::string& yearText, int todayDay) {
    std::vector<std::string> texts;
    if (!IsMonthName(monthText)) {
        for (int d = 1; d <= 31; ++d)
            texts.push_back(TwoDigitDay(d));
        return texts;
    }
    // A February of 28 days also gets a leading "** " on today's row; every month gets the
    // trailing "  **" that ClosedRowCount looks for.
    const bool shortFebruary = monthText == "FEBRUARY" && !IsLeapYearText(yearText);
    const int days = RowsForMonth(monthText, yearText) - 1;
    for (int d = 1; d <= days; ++d) {
        std::string text = TwoDigitDay(d) + DayNameOf(d, monthText, yearText);
        if (d == todayDay)
            text = (shortFebruary ? "** " : "") + text + "  **";
        texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<std::string> OtherMonthDayTexts(const std::string& monthText, const std::string& yearText) {
    std::vector<std::string> texts;
    if (!IsMonthName(monthText))
        return texts;
    const int days = RowsForMonth(monthText, yearText) - 1;
    for (int d = 1; d <= days; ++d)
        texts.push_back(TwoDigitDay(d) + DayNameOf(d, monthText, yearText));
    return texts;
}

int ClosedRowCount(const std::vector<std::string>& dayTexts) {
    for (std::size_t i = 0; i < dayTexts.size(); ++i) {
        const std::string& t = dayTexts[i];
        // The index of the first marked row equals the number of rows before it. If today is day
        // 5, index 4 is marked, so 4 rows are closed.
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, "**") == 0)
            return static_cast<int>(i);
    }
    return static_cast<int>(dayTexts.size());
}

bool IsMonthPast(const std::string& monthNo, const std::string& yearText, int todayYear, int todayMonth) {
    const long year = Text::Val(yearText);
    // Both texts go through Text::Val. A month number "03" in the current year is past when
    // today's month is 4 or later.
    return year < todayYear || (year == todayYear && Text::Val(monthNo) < todayMonth);
}

TypedKey ClassifyTypedKey(int keyAscii) {
    // Codes 46..59 run from '.' to ';', so digits, ':' and '/' pass, along with backspace, '*',
    // ',' and '\\'. Codes 43 ('+') and 20 book, 45 ('-') removes, and every other code is dropped.
    if (keyAscii == 8 || keyAscii == 42 || keyAscii == 44 || (keyAscii >= 46 && keyAscii <= 59) || keyAscii == 92)
        return TypedKey::Pass;
    if (keyAscii == 43 || keyAscii == 20)
        return TypedKey::Book;
    if (keyAscii == 45)
        return TypedKey::Remove;
    return TypedKey::Drop;
}

TimeEntryCheck CheckTimeEntry(const std::string& cellText) {
    // text starts as the cell as typed, so a cell whose trimmed text is not five characters long
    // is judged untrimmed below.
    TimeEntryCheck check{cellText};
    const std::string t = Text::Trim(cellText);
    if (t.size() == 5) {
        switch (t[2]) {
        case ':':
            // Blanks around a well-formed time are dropped rather than failing the time check.
            check.text = t;
            break;
        case '.':
        case '/':
        case '\\':
        case ' ':
        case '-':
        case '*':
        case ',':
        case ';':
            // Any listed separator becomes ':': "09.30" gives "09:30", which the time check below
            // then accepts or empties.
            check.text = t.substr(0, 2) + ":" + t.substr(3, 2);
            break;
        default:
            // Returns before the time check, so the text stays as typed and emptied stays false.
            check.message = IncorrectFormatText;
            return check;
        }
    }
    // A blank cell passes with no message and stays blank. Anything else that is no valid time,
    // such as "9.30" or "25:00", is emptied.
    if (!IsTimeOfDigits(check.text) && !Text::Trim(check.text).empty()) {
        check.text.clear();
        check.message = InvalidFormatText;
        check.emptied = true;
    }
    return check;
}

TimeEntryCheck CheckTimeToBook(const std::string& timeBoxText) {
    TimeEntryCheck check = CheckTimeEntry(timeBoxText);
    // Applies only when CheckTimeEntry gave no message: a blank box, which CheckTimeEntry lets
    // through, cannot be booked.
    if (!check.message && Text::IsBlank(check.text)) {
        check.message = InvalidFormatText;
        check.emptied = true;
    }
    return check;
}

const std::vector<std::string>& TimeChoices() {
    // Built once, on the first call. 9:00 to 17:00 in steps of 15 minutes gives (1020 - 540) / 15
    // + 1 = 33 entries.
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> c;
        for (int minutes = 9 * 60; minutes <= 17 * 60; minutes += 15)
            c.push_back(TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60));
        return c;
    }();
    return choices;
}

} // namespace TimeGridRules
