/*
 * Decides what the arrival and departure buttons and their undo do to a booking's status labels,
 * and rebuilds those labels from the lines of the day's status file. MarkArrived and MarkDeparted
 * first run the shared form check, then stamp the time of the given moment. The undo functions
 * revert only while the label colour and the list mode still show the stamped state. Results are
 * returned, not written: callers apply the look and the times.
 */
#include "core/desk/ArrivalDeparture.h"

#include "core/TextUtil.h"
#include "core/desk/BookingRecord.h"
#include "core/desk/DayStatusFile.h"

namespace ArrivalDeparture {

namespace {

// What both buttons check first; Stamped means go on.
StampResult CheckForm(const StampForm& form, const char* noBookingText, std::size_t shortLastName) {
    StampResult result;
    // The order decides the outcome: read-only wins over a missing booking, and that over short
    // names.
    if (form.readOnly) {
        result.outcome = StampOutcome::ReadOnly;
    } else if (Text::Val(form.regNoText) == 0) {
        result.outcome = StampOutcome::NoBooking;
        result.message = noBookingText;
    } else if (Text::Trim(form.lastName).size() < shortLastName && Text::Trim(form.firstName).size() < 2) {
        result.outcome = StampOutcome::Refused;
    } else {
        result.outcome = StampOutcome::Stamped;
    }
    return result;
}

} // namespace

LabelLooks LooksFor(StatusLook look, const std::string& arrivalTime, const std::string& departureTime) {
    switch (look) {
    case StatusLook::OnSite:
        return {OnSiteBack, 0xFFFFFF, true, arrivalTime, GreyBack, NoTime};
    case StatusLook::Departed:
        return {GreyBack, 0, false, arrivalTime, DepartedBack, departureTime};
    case StatusLook::NotArrived:
        break;
    }
    // NotArrived, and any look not named in the switch, gives grey labels showing NoTime.
    return {GreyBack, 0, false, NoTime, GreyBack, NoTime};
}

StampResult MarkArrived(const StampForm& form, const LocalDateTime& now) {
    StampResult result = CheckForm(form, NoBookingToArriveText, 3);
    if (result.outcome != StampOutcome::Stamped)
        return result;
    result.look = StatusLook::OnSite;
    result.arrivalTime = now.TimeText();
    // A new arrival clears any departure shown before.
    result.departureTime = NoTime;
    return result;
}

StampResult MarkDeparted(const StampForm& form, const LocalDateTime& now) {
    StampResult result = CheckForm(form, NoBookingToDepartText, 4);
    if (result.outcome != StampOutcome::Stamped)
        return result;
    // A departure needs an arrival caption of at least five characters once trimmed, such as
    // "09:15".
    if (Text::Trim(form.arrivalCaption).size() < 5) {
        result.outcome = StampOutcome::Refused;
        return result;
    }
    result.look = StatusLook::Departed;
    result.arrivalTime = form.arrivalCaption;
    result.departureTime = now.TimeText();
    return result;
}

UndoResult UndoArrival(bool readOnly, ListMode listMode, long arrivalBackColour, const std::string& departureTime) {
    UndoResult result;
    // After a departure the arrival label is GreyBack, as LooksFor gives it, so an arrival cannot
    // be undone once departed.
    if (readOnly || arrivalBackColour != OnSiteBack || listMode != ListMode::OnSite)
        return result;
    result.outcome = UndoOutcome::Undone;
    result.look = StatusLook::NotArrived;
    result.arrivalTime = NoTime;
    result.departureTime = departureTime;
    return result;
}

UndoResult UndoDeparture(bool readOnly, ListMode listMode, long departureBackColour, const std::string& arrivalTime) {
    UndoResult result;
    if (readOnly || listMode != ListMode::OnSite || departureBackColour != DepartedBack)
        return result;
    result.outcome = UndoOutcome::Undone;
    result.look = StatusLook::OnSite;
    result.arrivalTime = arrivalTime;
    result.departureTime = NoTime;
    return result;
}

StoredStamps StampsInStatusLines(const std::vector<std::string>& lines, const std::string& regNo) {
    const std::string key = Text::Trim(regNo);
    StoredStamps stamps;
    for (const std::string& line : lines) {
        // Stamps are reset on each matching line, so the last line in the file for the number
        // wins.
        if (ColumnText(line, Columns::RegNo) != key)
            continue;
        stamps = {};
        // A line of NotArrived leaves the stamps at their defaults.
        switch (DayStatus::PresenceOf(line)) {
        case DayStatus::Presence::NotArrived:
            break;
        case DayStatus::Presence::OnSite:
            stamps.look = StatusLook::OnSite;
            stamps.arrivalTime = Text::Trim(DayStatus::ArrivalTime(line));
            break;
        case DayStatus::Presence::Departed:
            stamps.look = StatusLook::Departed;
            stamps.arrivalTime = Text::Trim(DayStatus::ArrivalTime(line));
            stamps.departureTime = Text::Trim(DayStatus::DepartureTime(line));
            break;
        }
    }
    return stamps;
}

LabelLooks LooksFor(const StoredStamps& stamps) {
    return LooksFor(stamps.look, stamps.arrivalTime, stamps.departureTime);
}

bool StampsOfDayBefore(const StoredStamps& today, const StoredStamps& dayBefore) {
    // True when today holds no stamp while the day before ended with the booking on site and not
    // departed.
    return today.look == StatusLook::NotArrived && dayBefore.look == StatusLook::OnSite;
}

} // namespace ArrivalDeparture
