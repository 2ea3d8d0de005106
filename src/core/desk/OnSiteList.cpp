/*
 * Builds the on-site list, with one row per line of a day status file, in file order. Each row is
 * toned by its visitor's presence. A row shows today's booked slot only when its booking number's
 * month is today's month. BuildOnSiteList reads the file from a path. BuildTodaysOnSiteList reads
 * today's file, or takes unwritten bytes, and appends the visitors carried over from the day
 * before. Both then pass the bytes to BuildOnSiteListOf.
 */
#include "core/desk/OnSiteList.h"

#include "core/TextUtil.h"
#include "core/desk/BookingRecord.h"
#include "core/desk/DayStatusFile.h"
#include "core/desk/RegNo.h"

namespace Lists {

namespace {

std::uint8_t ToneOf(DayStatus::Presence presence) {
    switch (presence) {
    case DayStatus::Presence::OnSite:
        return StampTone::OnSite;
    case DayStatus::Presence::Departed:
        return StampTone::Departed;
    case DayStatus::Presence::NotArrived:
        break;
    }
    // NotArrived, and any value the switch does not list, gets the NotArrived tone.
    return StampTone::NotArrived;
}

} // namespace

ListResult BuildOnSiteList(const std::string& path, const LocalDateTime& today) {
    std::string bytes;
    if (FileError error = ReadListFile(path, bytes))
        return {std::move(error), std::make_shared<BookingList>()};
    return BuildOnSiteListOf(std::move(bytes), today);
}

ListResult BuildTodaysOnSiteList(const std::string& dataRoot, const LocalDateTime& today,
                                 const std::optional<std::string>& unwritten) {
    std::string bytes;
    if (unwritten)
        bytes = *unwritten;
    else if (FileError error = ReadListFile(DayStatus::FilePath(dataRoot, today), bytes))
        return {std::move(error), std::make_shared<BookingList>()};
    // The carried-over lines follow today's lines, so their rows come last.
    bytes += DayStatus::StillOnSiteFromDayBefore(dataRoot, today, bytes);
    return BuildOnSiteListOf(std::move(bytes), today);
}

ListResult BuildOnSiteListOf(std::string bytes, const LocalDateTime& today) {
    auto list = std::make_shared<BookingList>(std::move(bytes));

    // Two month digits to compare with the booking number's mm: 3 gives "03".
    const char month[2] = {static_cast<char>('0' + today.month / 10), static_cast<char>('0' + today.month % 10)};
    for (const std::string_view line : SplitBookingLines(list->Bytes())) {
        // A pass holder from another month is not expected on today's day number.
        const std::string_view regNo = ColumnText(line, Columns::RegNo);
        const bool expected = !Text::IsBlank(ColumnText(line, Columns::DaySlot(today.day))) &&
                              BookedMonthOf(regNo).mm == std::string_view(month, 2);
        // Day 0 is passed when the booking is not expected today, so the row shows no booked time.
        list->Add(line, expected ? static_cast<std::uint8_t>(today.day) : 0, ToneOf(DayStatus::PresenceOf(line)));
    }
    return {FileError::None(), std::move(list)};
}

} // namespace Lists
