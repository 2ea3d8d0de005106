/*
 * Converts a booking between its BookingFields and one fixed-column line of BookingLineLength
 * bytes, and splits a file's bytes into such lines. BuildBookingLine encodes the notes' line
 * breaks, lays each field of BookingColumns into a blank line and adds the grid's booked times.
 * ParseBookingLine reads the same columns back and decodes the notes. Every read goes through
 * ColumnText, so a short line yields empty fields instead of failing.
 */
#include "core/desk/BookingRecord.h"

#include "core/TextLines.h"
#include "core/TextUtil.h"

#include <algorithm>

namespace {

// The buffer must already reach column-1+width; a shorter value leaves the buffer's blanks after
// it in place.
void PutColumn(std::string& buffer, ColumnSpan span, std::string_view value) {
    value = value.substr(0, span.width);
    std::copy(value.begin(), value.end(), buffer.begin() + static_cast<std::ptrdiff_t>(span.column - 1));
}

// A booking number of 12 digits and the blank after it.
bool StartsBooking(std::string_view bytes) {
    // The size test also guarantees bytes[12] exists, so twelve digits at the very end of the
    // bytes start no booking.
    constexpr std::size_t width = Columns::RegNo.width;
    if (bytes.size() <= width || bytes[width] != ' ')
        return false;
    return std::all_of(bytes.begin(), bytes.begin() + width, [](char c) { return c >= '0' && c <= '9'; });
}

// The size check comes first, so no index past the end is read.
bool IsStoredLineBreakAt(std::string_view text, std::size_t i) {
    return i + 4 <= text.size() && text[i] == '<' && text[i + 1] == '$' && (text[i + 2] == 'c' || text[i + 2] == 'C') &&
           text[i + 3] == '>';
}

} // namespace

std::string EncodeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is encoded; a lone CR or LF is kept here and blanked
        // later by BuildBookingLine.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += StoredLineBreak;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string DecodeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsStoredLineBreakAt(text, i)) {
            out += "\r\n";
            // Together with the loop's ++i, this skips all four bytes of the marker.
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string BuildBookingLine(BookingFields& rec, const TimeCellTexts& timeCellTexts) {
    // rec keeps the encoded notes afterwards; text already encoded holds no CR LF, so encoding it
    // again changes nothing.
    rec.PrescriptionNotes = EncodeLineBreaks(rec.PrescriptionNotes);

    // Padded and cut, never trimmed: a number with a leading blank keeps
    // every field in its own columns.
    std::string line(BookingLineLength, ' ');
    for (const BookingColumn& c : BookingColumns)
        PutColumn(line, c.span, rec.Field(c.field));
    for (int day = 1; day <= BookingFields::DayCount; ++day) {
        // Example: day 3 with "09:30" puts "0930" at column 1068; a blank cell leaves that slot
        // blank.
        const std::string_view time = Text::TrimView(timeCellTexts[static_cast<std::size_t>(day - 1)]);
        if (time.empty())
            continue;
        PutColumn(line, Columns::DaySlot(day), TimeAsSlot(time));
    }
    // This comes after encoding, so it catches only breaks left in other fields or lone CR and LF.
    std::replace_if(
        line.begin(), line.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
    return line;
}

void ParseBookingLine(std::string_view line, BookingFields& out) {
    for (const BookingColumn& c : BookingColumns) {
        out.Field(c.field) =
            c.field == BookingFields::iRegNo ? std::string(ColumnText(line, c.span)) : TrimmedColumn(line, c.span);
    }
    // This overwrites the PassPeriod read by the loop with the count digit and unit letter, e.g.
    // "2" and "W" give "2W".
    out.PassPeriod = TrimmedColumn(line, Columns::PassLength) + TrimmedColumn(line, Columns::PassUnit);
    for (int day = 1; day <= BookingFields::DayCount; ++day)
        out.DayTimes[static_cast<std::size_t>(day - 1)] = TrimmedColumn(line, Columns::DaySlot(day));
    out.ArrivalTime = TrimmedColumn(line, Columns::ArrivalTime);
    out.DepartureTime = TrimmedColumn(line, Columns::DepartureTime);
    out.PrescriptionNotes = DecodeLineBreaks(out.PrescriptionNotes);
}

std::string TimeAsSlot(std::string_view time) {
    // Example: "09:30" gives "09" and "30", so "0930"; SlotAsTime turns "0930" back into "09:30".
    std::string slot(time.substr(0, 2));
    slot += time.substr(time.size() - std::min<std::size_t>(2, time.size()));
    return slot;
}

std::string SlotAsTime(std::string_view slot) {
    std::string time(slot.substr(0, 2));
    time += ':';
    time += slot.substr(slot.size() - std::min<std::size_t>(2, slot.size()));
    return time;
}

std::string LineKey(std::string_view line) {
    return TrimmedColumn(line, Columns::RegNo);
}

std::vector<std::string_view> SplitBookingLines(std::string_view bytes) {
    const std::vector<RawLine> lines = SplitRawLines(bytes);
    std::vector<std::string_view> bookings;
    bookings.reserve(lines.size());
    for (const RawLine& line : lines) {
        std::string_view rest = line.text;
        // Example: a 2372-byte line whose second half starts with twelve digits and a blank yields
        // two bookings; otherwise the extra bytes stay on the first one as its tail.
        while (rest.size() > BookingLineLength && StartsBooking(rest.substr(BookingLineLength))) {
            bookings.push_back(rest.substr(0, BookingLineLength));
            rest.remove_prefix(BookingLineLength);
        }
        bookings.push_back(rest);
    }
    return bookings;
}

std::string_view TailOf(std::string_view bookingLine) {
    return bookingLine.size() > BookingLineLength ? bookingLine.substr(BookingLineLength) : std::string_view();
}

std::string_view ColumnText(std::string_view line, std::size_t column, std::size_t width) {
    // Column 0 is rejected because columns are 1-based; substr cuts the width where the line ends.
    if (column == 0 || column > line.size())
        return {};
    return line.substr(column - 1, width);
}

std::string TrimmedColumn(std::string_view line, std::size_t column, std::size_t width) {
    return Text::Trim(ColumnText(line, column, width));
}
