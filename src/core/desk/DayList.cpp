/*
 * Reads one month file into a BookingList that owns its bytes and keeps the lines concerning one
 * day, namely those with a time booked in that day's slot and those whose pass covers listDate.
 * Booked lines are tagged with the day and pass lines with 0.
 */
#include "core/desk/DayList.h"

#include "core/TextUtil.h"
#include "core/desk/BookingRecord.h"
#include "core/startup/Helpers.h"

namespace Lists {

ListResult BuildDayList(const std::string& path, int day, const std::string& listDate) {
    std::string bytes;
    FileError error = ReadListFile(path, bytes);
    // The list is made before the checks, so a failed read or a day outside 1..31 still returns
    // the bytes with no lines.
    auto list = std::make_shared<BookingList>(std::move(bytes));
    if (error || day < 1 || day > 31)
        return {std::move(error), std::move(list)};

    for (const std::string_view line : SplitBookingLines(list->Bytes())) {
        const bool booked = !Text::IsBlank(ColumnText(line, Columns::DaySlot(day)));
        if (!booked && !StartUp::IsDateInRange(std::string(ColumnText(line, Columns::PassStart)),
                                               std::string(ColumnText(line, Columns::PassEnd)), listDate))
            continue;
        list->Add(line, booked ? static_cast<std::uint8_t>(day) : 0);
    }
    return {FileError::None(), std::move(list)};
}

} // namespace Lists
