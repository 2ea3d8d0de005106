/*
 * Checks the month, day, on-site and search lists built from booking files: which bookings become
 * rows, what text each cell shows and what colour each cell takes against a given moment. Each
 * test writes booking lines into a temporary data folder with the DeskFiles helpers and builds a
 * list through a Build function. It then reads the list back cell by cell through CellText and
 * CellColour, joined into one string by the local Shown helper. For a missing file or folder the
 * tests expect an error number together with a list of no rows, not a missing list.
 */
#include "core/desk/DayList.h"
#include "core/desk/DayStatusFile.h"
#include "core/desk/MonthList.h"
#include "core/desk/OnSiteList.h"
#include "core/desk/SearchFields.h"

#include "DeskFiles.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace DeskFiles;
using namespace Lists;

namespace {

// Resizes to exactly width characters: spaces are added on the right, and longer text is cut. For
// example, Pad("STORES", 24) gives STORES followed by 18 spaces.
std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Overwrites value.size() characters from the span's 1-based column, so the line keeps its length.
// Text in the span beyond the value stays, which is why callers pad the value.
std::string WithField(std::string line, ColumnSpan span, const std::string& value) {
    line.replace(span.column - 1, value.size(), value);
    return line;
}

// The cells of a row as the list shows them, joined by "|"; a cell in a
// colour other than black is followed by that colour, as "{808080}".
std::string Shown(const ListDescription& list, const ListResult& result, int row, int first = 0, int last = -1) {
    // A negative last means up to the final column of the list description.
    if (last < 0)
        last = static_cast<int>(list.columns.size()) - 1;
    std::string out, scratch;
    for (int c = first; c <= last; ++c) {
        out += c > first ? "|" : "";
        out += CellText(list, *result.list, row, c, scratch);
        // Colour 0 counts as black and adds nothing, so an uncoloured cell shows as its bare text.
        if (const long colour = CellColour(list, *result.list, row, c)) {
            char text[16];
            // Upper-case hex without leading zeros: 0x808080 gives "{808080}" and 0xFF gives
            // "{FF}".
            std::snprintf(text, sizeof text, "{%lX}", colour);
            out += text;
        }
    }
    return out;
}

} // namespace

TEST(MonthList, OneRowPerBookedDayColouredByDate) {
    DataFolder data;
    std::string odd = LineOf({"120603090000", "Cy", "Odd"});
    // Puts " 9x " into the slot of the 4th, a value that is not a valid time but is not blank
    // either.
    odd.replace(Columns::DaySlot(4).column - 1, 4, " 9x ");
    Write(data.month("1206"),
          FileOf({LineOf({"120601090000", "Ann", "Lee", {{1, "09:15"}, {2, "10:00"}, {30, "16:45"}}}),
                  LineOf({"120602090000", "Bo", "PassOnly", {}, "01-06-2012", "30-06-2012"}), odd}));
    // Ann's three slots give three rows, Cy's odd slot gives one, and Bo, who has a pass but no
    // slot, gives none: four rows in all. The moment is the 2nd at noon.
    ListResult month = BuildMonthList(data.month("1206"), "1206", {2012, 6, 2, 12, 0, 0});
    ASSERT_FALSE(month.error);
    ASSERT_EQ(month.list->RowCount(), 4);
    const std::string grey = "{808080}";
    // Row 0 is Ann on the 1st, before the 2nd, so every cell except the registration number and
    // the final one carries the grey colour.
    std::string expected = "120601090000";
    for (const std::string& cell :
         std::vector<std::string>{"Ann", "Lee", Pad("Harwell Fixings", 50), std::string("01"), std::string("09:15"),
                                  Pad("VISITOR", 20), std::string(), Pad("", 16), Pad("", 10), Pad("", 19), Pad("", 1),
                                  std::string(), Pad("", 10), Pad("", 10), Pad("", 36), Pad("STORES", 24), Pad("", 16)})
        expected += "|" + cell + grey;
    // The closing "|" is the final column, which is empty and uncoloured.
    EXPECT_EQ(Shown(MonthList, month, 0), expected + "|");
    // Row 1 is Ann on the 2nd, the day of the moment itself, which takes a colour of its own.
    EXPECT_EQ(Shown(MonthList, month, 1, 0, 5), "120601090000|Ann{A00000}|Lee{A00000}|" + Pad("Harwell Fixings", 50) +
                                                    "{A00000}|02{A00000}|10:00{A00000}");
    EXPECT_EQ(Shown(MonthList, month, 2, 4, 5), "30|16:45"); // after today: black
    // Anything non-blank in a slot is a booked day.
    EXPECT_EQ(Shown(MonthList, month, 3, 0, 5), "120603090000|Cy|Odd|" + Pad("Harwell Fixings", 50) + "|04| 9:x ");

    // A month seen from the next year is all in the past; from the year before, all ahead.
    month = BuildMonthList(data.month("1206"), "1206", {2013, 1, 1, 0, 0, 0});
    // Column 17 is the last of the greyed columns in row 0, so it shows the date colour on every
    // row.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(CellColour(MonthList, *month.list, r, 17), 0x808080);
    month = BuildMonthList(data.month("1206"), "1206", {2011, 12, 31, 0, 0, 0});
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(CellColour(MonthList, *month.list, r, 17), 0);

    // No file has been written for 1207, so this is error number 53.
    EXPECT_EQ(BuildMonthList(data.month("1207"), "1207", {2012, 6, 2, 12, 0, 0}).error.number, 53);
    // A file in a folder that does not exist gives error number 76, and the result still holds a
    // list with no rows.
    month = BuildMonthList(data.root + "/none/1207.vrf", "1207", {2012, 6, 2, 12, 0, 0});
    EXPECT_EQ(month.error.number, 76);
    EXPECT_EQ(month.list->RowCount(), 0);
}

TEST(DayList, ListsBookingsTimedOnTheDayOrWithAPassCoveringIt) {
    DataFolder data;
    auto line = [](const std::string& regNo, int day, const std::string& from, const std::string& to,
                   const std::string& period) {
        // The surname is the last two digits of the registration number, as in "01". The only slot
        // is at 09:30 on the given day, and the pass period is padded to 10 characters so that
        // WithField covers the whole field.
        return WithField(LineOf({regNo, "Ann", regNo.substr(10), {{day, "09:30"}}, from, to}), Columns::PassPeriod,
                         Pad(period, 10));
    };
    Write(data.month("2403"),
          FileOf({line("240301100001", 7, "", "", ""), line("240301100002", 1, "05-03-2024", "07-03-2024", "3D"),
                  line("240301100003", 8, "01-03-2024", "06-03-2024", "1W"),
                  line("240301100004", 2, "07-03-2024", "13-03-2024", "1W")}));
    // For the 7th: booking 1 has its slot on the 7th, booking 2's pass runs from the 5th to the
    // 7th, and booking 4's pass runs from the 7th to the 13th. Booking 3 has its slot on the 8th
    // and a pass ending on the 6th, so it is left out, which gives three rows.
    const ListResult day = BuildDayList(data.month("2403"), 7, "07-03-2024");
    ASSERT_FALSE(day.error);
    ASSERT_EQ(day.list->RowCount(), 3);
    EXPECT_EQ(Shown(DayList, day, 0), "240301100001|Ann|01|" + Pad("Harwell Fixings", 50) + "|" + Pad("VISITOR", 20) +
                                          "||" + Pad("", 16) + "|09:30|" + Pad("", 10) + "|" + Pad("", 19) + "| ||" +
                                          Pad("", 10) + "|" + Pad("", 10) + "|" + Pad("", 36) + "|" +
                                          Pad("STORES", 24) + "|" + Pad("", 16) + "|");
    // Listed for its pass alone: four blanks for a time.
    EXPECT_EQ(Shown(DayList, day, 1, 7, 12), "    |05-03-2024|05-03-2024 09:00:00|3|Day|07-03-2024");
    // Column 7 is the time, so joining column 0 to columns 7 to 11 puts the four blanks of the
    // pass-only row straight after its registration number. Its period "1W" shows as 1 and Week.
    EXPECT_EQ(Shown(DayList, day, 2, 0, 0) + Shown(DayList, day, 2, 7, 11),
              "240301100004    |07-03-2024|" + std::string("07-03-2024 09:00:00|1|Week"));
    // A month with no file gives error number 53.
    EXPECT_EQ(BuildDayList(data.month("2404"), 7, "07-04-2024").error.number, 53);
}

TEST(OnSiteList, ShowsTodaysExpectedTimesAndColoursTheStamps) {
    DataFolder data;
    const LocalDateTime today{2012, 6, 15, 10, 30, 0};
    // Builds a status line from a booking and writes the arrival and departure stamps into it.
    auto status = [](const Booking& b, const char* arrival, const char* departure) {
        std::string line = LineOf(b);
        DayStatus::SetTimes(line, arrival, departure);
        return line;
    };
    const std::string path = DayStatus::FilePath(data.root, today);
    Write(path, FileOf({status({"120601090000", "Ann", "Lee", {{15, "09:15"}}}, "  -  ", "  -  "),
                        status({"120602090000", "Bo", "Ray", {{15, "09:15"}}}, "10:15", "  -  "),
                        status({"120603090000", "Cy", "Day", {}, "10-06-2012", "20-06-2012"}, "10:15", "11:00"),
                        status({"120604090000", "Di", "Ames", {}}, "10:15", "09:00"),
                        status({"120605090000", "Ed", "Ng", {}}, "00:00", "11:00"),
                        status({"120501090000", "Flo", "Hart", {{15, "08:00"}}, "01-05-2012", "30-06-2012"}, "     ",
                               "     ")}));
    const ListResult onSite = BuildOnSiteList(path, today);
    ASSERT_FALSE(onSite.error);
    std::vector<std::string> shown; // Expected | Arrived | Departed
    for (int r = 0; r < onSite.list->RowCount(); ++r)
        shown.push_back(Shown(OnSiteList, onSite, r, 5, 7));
    // An arrival while the visitor is still on site takes colour FF, as Bo shows. Once a departure
    // is stamped, the arrival turns grey and the departure takes colour 8000. A blank stamp, as in
    // Flo's row, shows as "  -  ".
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "09:15|  -  |  -  ", "09:15|10:15{FF}|  -  ", "  -  |10:15{808080}|11:00{8000}",
                         "  -  |10:15{808080}|09:00{8000}", // a departure after midnight is one
                         "  -  |00:00{808080}|11:00{8000}", // so is an arrival at midnight
                         "  -  |  -  |  -  ",               // a pass holder of another month is not expected
                     }));
    // Cy holds a pass from the 10th to the 20th and has no slot, so the expected time stays "  -
    // ".
    EXPECT_EQ(Shown(OnSiteList, onSite, 2), "120603090000|Cy|Day|" + Pad("Harwell Fixings", 50) + "|" +
                                                Pad("VISITOR", 20) + "|  -  |10:15{808080}|11:00{8000}|10-06-2012|" +
                                                "10-06-2012 09:00:00|1|Week|20-06-2012||" + Pad("", 16) + "|" +
                                                Pad("", 10) + "|" + Pad("", 36) + "|" + Pad("STORES", 24) + "|" +
                                                Pad("", 16) + "|");

    // A missing status file gives error number 53 and an empty list.
    const ListResult missing = BuildOnSiteList(data.root + "/Status/999999.vdf", today);
    EXPECT_EQ(missing.error.number, 53);
    EXPECT_EQ(missing.list->RowCount(), 0);
}

// Bookings another program ran together on one line are listed each as one
// booking, in every list; what is no booking stays with the booking before.
TEST(Lists, BookingsRunTogetherAreListedEachAsOne) {
    DataFolder data;
    const LocalDateTime today{2012, 6, 7, 9, 0, 0};
    const std::string ann = LineOf({"120601090000", "Ann", "Lee", {{7, "09:15"}}}),
                      bob = LineOf({"120601090001", "Bob", "Ray", {{7, "10:00"}}}),
                      cid = LineOf({"120601090002", "Cid", "Oak", {{7, "11:00"}}});
    // Ann and Bob are run together with no line break, and Cid's line carries trailing text.
    Write(data.month("1206"), ann + bob + "\r\n" + cid + " and a note\r\n");
    const auto registrations = [](const ListDescription& description, const ListResult& result) {
        EXPECT_FALSE(result.error) << result.error.description;
        std::string all;
        for (int r = 0; r < result.list->RowCount(); ++r)
            all += Shown(description, result, r, 0, 0) + " ";
        return all;
    };
    const std::string three = "120601090000 120601090001 120601090002 ";
    EXPECT_EQ(registrations(DayList, BuildDayList(data.month("1206"), 7, "07-06-2012")), three);
    EXPECT_EQ(registrations(MonthList, BuildMonthList(data.month("1206"), "1206", today)), three);
    // The name search ignores case, and it finds Bob even though he shares a line with Ann.
    EXPECT_EQ(registrations(SearchList, BuildSearchList(data.month("1206"), "NAME", "bob ray")), "120601090001 ");
    // " and a note" stays with Cid, the booking before it, so a search for the note finds only
    // Cid.
    EXPECT_EQ(registrations(SearchList, BuildSearchList(data.month("1206"), "ANY TEXT", "note")), "120601090002 ");

    std::string status = ann + bob;
    DayStatus::SetTimes(status, "  -  ", "  -  ");
    // The second booking starts BookingLineLength characters in, so these 10 characters at its
    // arrival column give Bob an arrival of 10:02 and "  -  " after it.
    status.replace(BookingLineLength + Columns::ArrivalTime.column - 1, 10, "10:02  -  ");
    const ListResult onSite = BuildOnSiteListOf(status, today);
    EXPECT_EQ(registrations(OnSiteList, onSite), "120601090000 120601090001 ");
    // Bob is expected at 10:00, has arrived at 10:02 and has not left, so his arrival takes colour
    // FF.
    EXPECT_EQ(Shown(OnSiteList, onSite, 1, 5, 7), "10:00|10:02{FF}|  -  ");
}
