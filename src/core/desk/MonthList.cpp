/*
 * Builds the month list from a month booking file, with one row for each filled day slot of each
 * booking line. Rows are toned by whether their day comes before, on or after today. The rows
 * point into the file bytes that the shared BookingList holds. Rows are counted before they are
 * added, so storage is reserved once.
 */
#include "core/desk/MonthList.h"

#include "core/TextUtil.h"
#include "core/desk/BookingRecord.h"

namespace Lists {

ListResult BuildMonthList(const std::string& path, std::string_view yymm, const LocalDateTime& today) {
    std::string bytes;
    FileError error = ReadListFile(path, bytes);
    auto list = std::make_shared<BookingList>(std::move(bytes));
    // On a read error the list still holds its bytes but gets no rows.
    if (error)
        return {std::move(error), std::move(list)};

    // Dates as yymmdd numbers.
    const long monthKey = Text::Val(yymm) * 100;
    // Both dates are yymmdd numbers. For today 2014-03-07 this gives 140307; "1403" gives a
    // monthKey of 140300, and day 7 then matches as Today.
    const long todayKey = (today.year % 100) * 10000L + today.month * 100L + today.day;
    const std::vector<std::string_view> lines = SplitBookingLines(list->Bytes());
    std::size_t booked = 0; // counted first, so the rows are never copied as they grow
    for (const std::string_view line : lines)
        for (int day = 1; day <= 31; ++day)
            booked += !Text::IsBlank(ColumnText(line, Columns::DaySlot(day)));
    list->Reserve(booked);
    for (const std::string_view line : lines) {
        for (int day = 1; day <= 31; ++day) {
            if (Text::IsBlank(ColumnText(line, Columns::DaySlot(day))))
                continue;
            const long rowKey = monthKey + day;
            const std::uint8_t tone = rowKey < todayKey    ? DateTone::Earlier
                                      : rowKey == todayKey ? DateTone::Today
                                                           : DateTone::Later;
            list->Add(line, static_cast<std::uint8_t>(day), tone);
        }
    }
    return {FileError::None(), std::move(list)};
}

} // namespace Lists
