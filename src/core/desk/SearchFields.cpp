/*
 * Case-insensitive search of booking lines by a chosen field, and the list built from every line
 * of a month file that such a search matches. A key picks a row of the field table, which gives
 * the whole line, the first and last name joined, or a fixed column span. Matcher folds the search
 * text once; Matches then looks for it in that value of each line without copying the line, except
 * to join a name. Keys lists the keys offered for listing, and PromptFor and ListByKeyOrAnyText
 * accept only those. BuildSearchList reads the file, runs one Matcher over its lines and keeps
 * each match with its first booked day.
 */
#include "core/desk/SearchFields.h"

#include "core/AtomicFile.h"
#include "core/TextUtil.h"
#include "core/desk/BookingRecord.h"

#include <algorithm>
#include <cstring>

namespace SearchFields {

namespace {

// The run of neighbouring fields from first to last.
constexpr ColumnSpan Through(ColumnSpan first, ColumnSpan last) {
    // The width runs from the start of first to the end of last, so every column between them is
    // included; last must not lie before first. For example, first at column 10 and last at column
    // 40 with width 5 give {10, 35}.
    return {first.column, last.column + last.width - first.column};
}

// Each row is key, span and prompt. The AnyText and Name rows have an empty span because ValueIn
// never reads a span for those keys. "REPORTING TO" is the one row not in Keys.
constexpr std::array<SearchField, 11> Fields{{
    {AnyText, {}, "FIND TEXT IN ANY FIELD"},
    {Name, {}, "LOOK FOR VISITOR BY"},
    {"ORGANISATION", Through(Columns::Organisation, Columns::OrganisationEmail), "SEARCH ALL FIELDS IN:"},
    {"HOME ADDRESS", Through(Columns::AddressLine, Columns::HomePhone), "SEARCH ALL FIELDS IN:"},
    {"CAR REGISTRATION", Columns::CarRegistration, "FIND WHOLE OR PART OF A"},
    {"DEPARTMENT", Columns::Department, "FIND OR LIST A:"},
    {"CATEGORY", Columns::Category, "FIND OR LIST A:"},
    {"BUILDING/LOCATION", Columns::Location, "FIND OR LIST A:"},
    {"REFERENCE NO", Columns::OurReference, "FIND OR LIST A:"},
    {"VISITING/REPORTING TO", Through(Columns::ReportingTo, Columns::HostPager), "FIND WHO A PERSON IS"},
    {"REPORTING TO", Through(Columns::ReportingTo, Columns::HostPager), ""},
}};

// The keys in the order the list offers them. This order differs from Fields, and no lookup by key
// depends on either order.
constexpr std::array<std::string_view, 10> Keys{"ANY TEXT",
                                                "NAME",
                                                "CATEGORY",
                                                "CAR REGISTRATION",
                                                "DEPARTMENT",
                                                "ORGANISATION",
                                                "VISITING/REPORTING TO",
                                                "BUILDING/LOCATION",
                                                "REFERENCE NO",
                                                "HOME ADDRESS"};

// Lower-cases A..Z and the Latin-1 capitals 0xC0..0xDE by setting bit 0x20, skipping 0xD7 (the
// multiplication sign). Every other byte comes back unchanged. A needle must already be in this
// case for ContainsFolded.
inline char Fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    const bool upper = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
    return static_cast<char>(upper ? u | 0x20 : u);
}

// The upper-case partner of a folded letter, or c itself.
inline char Unfold(char c) {
    const auto u = static_cast<unsigned char>(c);
    const bool lower = (u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7);
    return static_cast<char>(lower ? u & ~0x20 : u);
}

// Runs memchr over [from, end) and returns null when c is absent, which ends that stream of the
// search in ContainsFolded. from must not lie past end.
const char* Next(const char* from, const char* end, char c) {
    return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(end - from)));
}

// Whether folded needle occurs in text regardless of case. The text is never
// copied: both cases of the needle's first character are found with memchr,
// keeping each next position until it is used, so no byte is scanned twice.
bool ContainsFolded(std::string_view text, std::string_view needle) {
    if (needle.empty())
        return true;
    if (needle.size() > text.size())
        return false;
    // One past the last position where a match can start, so at[i] never reads beyond the text.
    // With a text of 10 and a needle of 3, starts run 0..7 and lastStart is data+8.
    const char* const lastStart = text.data() + (text.size() - needle.size()) + 1;
    const char lower = needle[0];
    // For a first character with no case, such as a digit, upper equals lower, so only one memchr
    // stream is kept.
    const char upper = Unfold(lower);
    const char* nextLower = Next(text.data(), lastStart, lower);
    const char* nextUpper = upper == lower ? nullptr : Next(text.data(), lastStart, upper);
    while (nextLower || nextUpper) {
        // Takes whichever candidate lies earlier, so starts are tried in text order and the other
        // stream's pending hit waits for a later turn.
        const bool takeLower = nextLower && (!nextUpper || nextLower < nextUpper);
        const char* at = takeLower ? nextLower : nextUpper;
        std::size_t i = 1;
        // Only the text byte is folded; the needle is already folded, as Matcher makes it.
        while (i < needle.size() && Fold(at[i]) == needle[i])
            ++i;
        if (i == needle.size())
            return true;
        if (takeLower)
            nextLower = Next(at + 1, lastStart, lower);
        else
            nextUpper = Next(at + 1, lastStart, upper);
    }
    return false;
}

std::string FoldCase(std::string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = Fold(text[i]);
    return out;
}

// Replaces each run of `from` found left to right by one blank.
std::string ReplaceBlanks(std::string_view text, std::string_view from) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // from must not be empty, since an empty from matches at every index without advancing i.
        // Runs are consumed left to right, so four blanks with from "   " leave two blanks.
        if (text.substr(i, from.size()) == from) {
            out += ' ';
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace

const std::array<SearchField, 11>& Table() {
    return Fields;
}

const std::array<std::string_view, 10>& ListByKeys() {
    return Keys;
}

std::optional<std::string_view> PromptFor(std::string_view key) {
    // A prompt is returned only for a key that is in Keys and also has a row in Fields. Any other
    // key, including "REPORTING TO", gives nullopt.
    if (std::find(Keys.begin(), Keys.end(), key) == Keys.end())
        return std::nullopt;
    for (const SearchField& f : Fields) {
        if (f.key == key)
            return f.prompt;
    }
    return std::nullopt;
}

std::string_view ListByKeyOrAnyText(std::string_view text) {
    const auto found = std::find(Keys.begin(), Keys.end(), text);
    // Any text that is not exactly one of Keys, such as an untrimmed key, falls back to AnyText.
    return found == Keys.end() ? AnyText : *found;
}

std::string NormaliseNameSearch(std::string_view text) {
    // Three blanks to one, then two to one, until no run is left: the same
    // text for every line searched.
    std::string current(text);
    // A pass can leave new runs, so passes repeat until one changes nothing. Five blanks become
    // two after the first pass and one after the second; the third pass changes nothing and ends
    // the loop.
    for (;;) {
        std::string next = ReplaceBlanks(ReplaceBlanks(current, "   "), "  ");
        if (next == current)
            return current;
        current = std::move(next);
    }
}

Matcher::Matcher(std::string_view key, std::string_view searchText) {
    // There is no break, so the last row with the key wins, though no key appears twice. When no
    // row has the key, this loop leaves field_ unset; Matches refuses every line while field_ is
    // null.
    for (const SearchField& f : Fields) {
        if (f.key == key)
            field_ = &f;
    }
    // Only a name search has its blank runs collapsed, so "ANN   LEE" finds "ANN LEE" as ValueIn
    // joins it. Every needle is folded here once rather than once per line.
    needle_ = FoldCase(field_ && field_->key == Name ? NormaliseNameSearch(searchText) : std::string(searchText));
}

// For a name, the returned view points into buffer and lives as long as the caller keeps buffer;
// for other keys it points into line. Must not be called while field_ is null.
std::string_view Matcher::ValueIn(std::string_view line, std::string& buffer) const {
    if (field_->key == AnyText)
        return line;
    if (field_->key == Name) {
        // The first name is trimmed so exactly one blank separates it from the last name. The last
        // name stays as stored, and trailing blanks there do not stop a substring match.
        buffer = Text::TrimView(ColumnText(line, Columns::FirstName));
        buffer += ' ';
        buffer += ColumnText(line, Columns::LastName);
        return buffer;
    }
    return ColumnText(line, field_->span);
}

bool Matcher::Matches(std::string_view line) const {
    if (!field_)
        return false;
    std::string buffer;
    return ContainsFolded(ValueIn(line, buffer), needle_);
}

} // namespace SearchFields

std::string SearchMessages::NothingFoundText(std::string_view monthText, std::string_view yearText) {
    return "No items have can be found for " + std::string(monthText) + " " + std::string(yearText);
}

namespace Lists {

// The list owns the file's bytes, and each added row is a view into them. The list is built even
// when the read fails, so the caller always gets a list along with the error.
ListResult BuildSearchList(const std::string& path, std::string_view key, std::string_view searchText) {
    std::string bytes;
    FileError error = ReadListFile(path, bytes);
    auto list = std::make_shared<BookingList>(std::move(bytes));
    if (error)
        return {std::move(error), std::move(list)};

    const SearchFields::Matcher matcher(Text::TrimView(key), Text::TrimView(searchText));
    for (const std::string_view line : SplitBookingLines(list->Bytes())) {
        if (!matcher.Matches(line))
            continue;
        // The first day 1..31 whose slot is not blank, or 0 when no day is booked; the value fits
        // the uint8_t stored with the row.
        int firstBooked = 0;
        for (int day = 1; day <= 31 && !firstBooked; ++day)
            if (!Text::IsBlank(ColumnText(line, Columns::DaySlot(day))))
                firstBooked = day;
        list->Add(line, static_cast<std::uint8_t>(firstBooked));
    }
    // A file read without error but with no matching line is reported as NothingFound.
    if (list->RowCount() == 0)
        return {{ErrorNumber::NothingFound, "Nothing found"}, std::move(list)};
    return {FileError::None(), std::move(list)};
}

} // namespace Lists
