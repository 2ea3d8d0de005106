/*
 * Drives the desk window's booking time grid, list date boxes and calendar panel with simulated
 * clicks and keys, and checks what each shows. The fixture opens the desk at a fixed clock, clears
 * the recorded message boxes, and reaches the grid and combo boxes by their object names. bookOn
 * writes a month file holding one booking so that a listing can be checked. `boxes` records every
 * message box raised, with its title and text, so each check can count the boxes its own steps
 * caused. The tests cover which days are open, whether day texts fit, how times are booked and
 * refused, how list dates are corrected, and calendar steps and picks.
 */
#include "UiTestSupport.h"
#include "core/Clock.h"
#include "core/desk/BookingRecord.h"
#include "platform/Grid.h"
#include "platform/MonthCalendar.h"
#include "platform/Platform.h"
#include "ui/desk/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <fstream>

#include <gtest/gtest.h>

namespace {

// The booking month's time grid and the list date, as the desk uses them.
class TimeGridTest : public DeskWindowTest {
  protected:
    // Reopens the desk at 09:00 on the given day and drops any boxes the opening raised, so later
    // counts see only the test's own actions.
    frmMain& shownOn(int y, int m, int d) {
        openOn({y, m, d, 9, 0, 0});
        boxes.clear();
        return *main;
    }
    // Column 1 holds a day's time and column 0 its name, so a day counts as closed when its time
    // cell takes no typing.
    bool closed(int row) { return !CellTakesTyping(grid(), row, 1); }
    Grid* grid() { return Control<Grid>(main, "TimeGrid"); }
    QComboBox* combo(const char* name) { return Control<QComboBox>(main, name); }
    void clickCell(int row, int col) { User::ClickCell(main, grid(), row, col); }
    // A month file holding one booking, at nine on the day given.
    void bookOn(const char* yymm, const char* regNo, int day) {
        BookingFields booked;
        booked.RegNo = regNo;
        TimeCellTexts times;
        // Day d is held at index d - 1, so day 1 lands at index 0.
        times[static_cast<std::size_t>(day - 1)] = "09:00";
        // The line is written in binary and ended with CR LF, so the month file named by yymm (as
        // in "1403") holds exactly this one booking.
        std::ofstream(monthFile(yymm), std::ios::binary) << BuildBookingLine(booked, times) << "\r\n";
    }
    // Reads row 1, column 0 of the list grid, which the tests compare with a booking's
    // registration number.
    QString firstListed() { return Control<Grid>(main, "StatGrid")->Cell(1, 0).Text(); }
};

} // namespace

TEST_F(TimeGridTest, DaysBeforeTodayAreClosed) {
    shownOn(2014, 3, 15);
    // There is one heading row plus one row per day of the month: 31 days give 32 rows, a common
    // February 29 and a leap February 30.
    EXPECT_EQ(grid()->Rows(), 32);
    EXPECT_EQ(grid()->Cell(0, 0).Text(), "MARCH");
    EXPECT_EQ(grid()->Cell(0, 1).Text(), "Due In");
    // Today's row ends in "**", and when today is the 1st the marker shows on both sides; the day
    // before today is a plain row.
    EXPECT_EQ(grid()->Cell(15, 0).Text(), "15  Saturday  **");
    EXPECT_EQ(grid()->Cell(14, 0).Text(), "14  Friday");
    EXPECT_TRUE(closed(14));
    // A closed day's time cell is painted differently from today's open cell.
    EXPECT_EQ(grid()->Cell(14, 1).BackColor(), 0xE0E0E0);
    EXPECT_FALSE(closed(15));
    EXPECT_EQ(grid()->Cell(15, 1).BackColor(), 0xFFFFFF);
    // On opening, the active cell starts on today's row.
    EXPECT_EQ(grid()->ActiveCell().Row(), 15);

    shownOn(2014, 2, 1);
    EXPECT_EQ(grid()->Rows(), 29);
    EXPECT_EQ(grid()->Cell(1, 0).Text(), "** 01  Saturday  **");
    EXPECT_FALSE(closed(1));
    // On a leap day every row from 1 to 28 is closed, and only the 29th is open.
    shownOn(2012, 2, 29);
    EXPECT_EQ(grid()->Rows(), 30);
    for (int r = 1; r < 29; ++r)
        EXPECT_TRUE(closed(r)) << r;
    EXPECT_FALSE(closed(29));

    // Other months are past or open whole.
    shownOn(2014, 3, 15);
    // A later month opens every row. A past month closes every row, down to its leap-day 29th.
    User::Pick(combo("CBMonth"), "APRIL");
    EXPECT_EQ(grid()->Rows(), 31);
    EXPECT_FALSE(closed(1));
    User::Pick(combo("CBMonth"), "FEBRUARY");
    User::Pick(combo("CBYear"), "2012");
    EXPECT_EQ(grid()->Rows(), 30);
    for (int r = 1; r < 30; ++r)
        EXPECT_TRUE(closed(r));
    EXPECT_EQ(grid()->Cell(29, 0).Text(), "29  Wednesday");
    // None of the month and year picks so far has raised a box.
    EXPECT_TRUE(boxes.calls().empty());
    // A month text that is not in the list, followed by a year change, raises exactly one error
    // box, whose title carries that error number.
    User::Retype(combo("CBMonth")->lineEdit(), "SMARCH");
    User::Pick(combo("CBYear"), "2013");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, "Kestrane [ Err: 6169 Array Boundary ]");
}

// Every day shows whole beside its time, today's marker and the longest
// weekday included.
TEST_F(TimeGridTest, DayTextsShowWhole) {
    // The three days chosen cover a mid-month day, a day in February and a leap day, so both
    // today's marker and the widest weekday name are measured.
    for (const QDate today : {QDate(2014, 3, 12), QDate(2014, 2, 26), QDate(2012, 2, 29)}) {
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        shownOn(today.year(), today.month(), today.day());
        for (int r = 1; r < grid()->Rows(); ++r) {
            const QString text = grid()->Cell(r, 0).Text();
            // Each day text plus 6 pixels of margin must fit column 0, and both columns together
            // must fit the visible area of the grid.
            EXPECT_LE(grid()->fontMetrics().horizontalAdvance(text) + 6, grid()->columnWidth(0)) << text.toStdString();
        }
        EXPECT_LE(grid()->columnWidth(0) + grid()->columnWidth(1), grid()->viewport()->width());
    }
}

TEST_F(TimeGridTest, PlusMinusAndKeysBookTimesOnOpenDays) {
    frmMain& w = shownOn(2014, 3, 15);
    // Clicking the time column's heading leaves no day selected. Add then refuses with one box,
    // shows the border frame and leaves the bookings unchanged.
    User::ClickHeading(grid(), 1);
    click("cmdADD");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Can't Book Time  - No DAY has been Selected! ");
    EXPECT_FALSE(Control<QFrame>(&w, "shDayBorder")->isHidden());
    EXPECT_FALSE(state.BookingsChanged);
    // A click through the border frame still reaches the cell below it, hides the frame and
    // selects that row.
    clickCell(20, 1); // through the red border
    EXPECT_TRUE(Control<QFrame>(&w, "shDayBorder")->isHidden());
    EXPECT_EQ(grid()->ActiveCell().Row(), 20);

    boxes.clear();
    // On a closed day Add books nothing and raises no box.
    clickCell(10, 1); // a closed day
    click("cmdADD");
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(grid()->Cell(10, 1).Text(), "");

    // Add books the time box's text into the selected open day and marks the bookings as changed.
    User::Retype(combo("cbTime")->lineEdit(), "11:45");
    clickCell(20, 1);
    click("cmdADD");
    EXPECT_EQ(grid()->Cell(20, 1).Text(), "11:45");
    EXPECT_TRUE(state.BookingsChanged);

    clickCell(21, 1);
    // The Plus key books the same time that Add does, and a letter key leaves the cell as it was.
    QTest::keyClick(grid(), Qt::Key_Plus, Qt::NoModifier);
    EXPECT_EQ(grid()->Cell(21, 1).Text(), "11:45");
    QTest::keyClick(grid(), Qt::Key_A);
    EXPECT_EQ(grid()->Cell(21, 1).Text(), "11:45") << "a letter is no time";

    // The time box is checked as the grid's own edit checks a time: what is
    // no time is told and booked nowhere, by the button or by the key.
    const auto book = [&](const char* typed, bool byKey) {
        User::Retype(combo("cbTime")->lineEdit(), QString::fromLatin1(typed));
        clickCell(23, 1);
        boxes.clear();
        if (byKey)
            QTest::keyClick(grid(), Qt::Key_Plus, Qt::NoModifier);
        else
            click("cmdADD");
        return grid()->Cell(23, 1).Text();
    };
    // These cases cover an out-of-range hour and minute, letters, a one-digit hour and an empty
    // box. Each is refused with one "Invalid" box, by the button and by the key alike, and the
    // cell stays empty.
    for (const char* bad : {"25:99", "ab:cd", "9:30", ""}) {
        for (const bool byKey : {false, true}) {
            EXPECT_EQ(book(bad, byKey), "") << bad;
            ASSERT_EQ(boxes.calls().size(), 1u) << bad;
            EXPECT_EQ(boxes.calls()[0].text, "Can't Enter This:  Invalid Time Format") << bad;
        }
    }
    // Five digits with no separator raise the other message, "Incorrect Time Format", while a dot
    // as the separator is booked and shown with a colon.
    EXPECT_EQ(book("12345", false), "");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Can't Enter This:  Incorrect Time Format");
    EXPECT_EQ(book("09.30", true), "09:30");
    EXPECT_TRUE(boxes.calls().empty());

    // The day name column is shown only. A digit key opens no editor, Return changes nothing, and
    // Tab moves the focus out of the grid.
    clickCell(22, 0); // the day's name is shown, not edited
    boxes.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    EXPECT_EQ(QApplication::focusWidget(), grid()) << "no cell editor opens";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid()->Cell(22, 0).Text(), "22  Saturday");
    EXPECT_TRUE(boxes.calls().empty());
    QTest::keyClick(grid(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), grid()) << "Tab goes on to the next control";

    clickCell(20, 1);
    // Sub empties the selected day, and Clear All empties every day, here including row 21's
    // earlier time.
    click("cmdSUB");
    EXPECT_EQ(grid()->Cell(20, 1).Text(), "");
    click("cmdCLEARAll");
    EXPECT_EQ(grid()->Cell(21, 1).Text(), "");
}

// A time typed into a cell is checked when Enter ends the edit, or a click
// elsewhere; a refused time empties the cell, and Enter keeps the edit open.
TEST_F(TimeGridTest, TypedTimesAreCheckedWhenTheEditEnds) {
    shownOn(2014, 3, 15);
    // Clicks row 20, types the text followed by a newline as Enter, and returns what the cell then
    // holds.
    const auto typeTime = [&](const char* typed) {
        boxes.clear();
        clickCell(20, 1);
        User::Type(QString::fromLatin1(typed) + u'\n');
        return grid()->Cell(20, 1).Text();
    };
    // A colon, dot or semicolon separator each ends as "09:30". The edit closes, handing the focus
    // back to the grid, and no box is raised.
    for (const char* ok : {"09:30", "09.30", "09;30"}) {
        EXPECT_EQ(typeTime(ok), "09:30") << ok;
        EXPECT_EQ(QApplication::focusWidget(), grid()) << ok;
        EXPECT_TRUE(boxes.calls().empty()) << ok;
    }
    // A refused time empties the cell, keeps the editor focused and raises one box. Escape closes
    // the editor before the next try.
    for (const char* bad : {"9:30", "24:00", "09 30"}) { // the grid takes no blank
        EXPECT_EQ(typeTime(bad), "") << bad;
        EXPECT_NE(QApplication::focusWidget(), grid()) << "the edit stays open on " << bad;
        ASSERT_EQ(boxes.calls().size(), 1u) << bad;
        EXPECT_EQ(boxes.calls()[0].text, "Can't Enter This:  Invalid Time Format");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // "09830" stays in the cell as typed, yet it raises one "Incorrect" box. Closing the editor
    // afterwards raises no second box.
    EXPECT_EQ(typeTime("09830"), "09830");
    ASSERT_EQ(boxes.calls().size(), 1u) << "told once, not again as the editor closes";
    EXPECT_EQ(boxes.calls()[0].text, "Can't Enter This:  Incorrect Time Format");

    boxes.clear();
    // Ending an edit by clicking another control also checks it. The cell is emptied, one box is
    // raised, and the focus stays on the clicked field.
    clickCell(22, 1);
    User::Type("0930");
    QTest::mouseClick(Control<QLineEdit>(main, "CatOrganTB"), Qt::LeftButton);
    EXPECT_EQ(grid()->Cell(22, 1).Text(), "");
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>(main, "CatOrganTB"));
}

TEST_F(TimeGridTest, ListDateIsCheckedAndCorrected) {
    shownOn(2014, 3, 15);
    // The arrow keys go on from the month and year shown.
    combo("CBGetMonth")->setFocus();
    // Down on the list month moves from the month shown to the next one, and Up moves back. Up on
    // the grid's month box moves to the previous month.
    QTest::keyClick(combo("CBGetMonth"), Qt::Key_Down);
    EXPECT_EQ(combo("CBGetMonth")->currentText(), "APRIL");
    QTest::keyClick(combo("CBGetMonth"), Qt::Key_Up);
    combo("CBMonth")->setFocus();
    QTest::keyClick(combo("CBMonth"), Qt::Key_Up);
    EXPECT_EQ(combo("CBMonth")->currentText(), "FEBRUARY");
    boxes.clear();

    // A bad day and a bad year in one click: each is told once.
    User::Pick(combo("CBGetMonth"), "FEBRUARY");
    User::Pick(combo("CBGetDay"), "28th");
    boxes.clear();
    // The index is set without a user pick, so the day is checked only when cmdGetAny runs. A day
    // February lacks and a refused year then raise one box each, in that order.
    combo("CBGetDay")->setCurrentIndex(29); // shown, not chosen
    User::Retype(combo("CBGetYear")->lineEdit(), "2100");
    click("cmdGetAny");
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, "ATTENTION: Only [ 28 ] Days in February 2100");
    EXPECT_EQ(boxes.calls()[1].text, "ATTENTION: No VALID Date selected - Try selecting again");
    User::Pick(combo("CBGetMonth"), "MARCH");
    User::Pick(combo("CBGetDay"), "15th");

    boxes.clear();
    // A refused year with a sound day raises only the validity box.
    User::Retype(combo("CBGetYear")->lineEdit(), "2100");
    click("cmdGetAny");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "ATTENTION: No VALID Date selected - Try selecting again");

    // A booking on the 31st lets the test see that the date, once valid again, lists it.
    bookOn("1403", "140331090000", 31);
    User::Pick(combo("CBGetYear"), "2014");
    User::Pick(combo("CBGetDay"), "31st");
    // The count still holds the year box from cmdGetAny: picking a valid year and the 31st adds
    // none, and lists the booking.
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(firstListed(), "140331090000") << "a valid date is listed again";
    boxes.clear();
    // A 30-day month brings the 31st down to the 30th with one box. February then brings it down
    // to the 28th, naming the year, and a leap year's 29th raises no box.
    User::Pick(combo("CBGetMonth"), "APRIL");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "ATTENTION: Only [ 30 ] Days in the Month Selected");
    EXPECT_EQ(combo("CBGetDay")->currentText(), "30th");

    boxes.clear();
    User::Pick(combo("CBGetMonth"), "FEBRUARY");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "ATTENTION: Only [ 28 ] Days in February 2014");
    EXPECT_EQ(combo("CBGetDay")->currentText(), "28th");
    User::Pick(combo("CBGetYear"), "2012");
    User::Pick(combo("CBGetDay"), "29th");
    EXPECT_EQ(boxes.calls().size(), 1u) << "the 29th of a leap year is sound";
}

TEST_F(TimeGridTest, CalendarStepsAndPicks) {
    frmMain& w = shownOn(2014, 3, 15);
    auto* calendar = Control<MonthCalendar>(&w, "Calendar1");
    // cmdListCal shows the calendar panel and sets the help topic to 24.
    click("cmdListCal");
    EXPECT_FALSE(Control<QFrame>(&w, "PicCal1")->isHidden());
    EXPECT_EQ(state.HelpTopic, 24);
    // Sets the calendar's date, presses a step button and returns the date it then shows.
    const auto step = [&](QDate from, const char* button) {
        calendar->setValue(from);
        click(button);
        return calendar->Value();
    };
    // January of the lowest year steps back to December of that same year, and December of the
    // highest year steps on to January of the lowest. Elsewhere the year changes as usual, and a
    // 31st stepped into a 30-day month becomes the 30th.
    EXPECT_EQ(step(QDate(2010, 1, 12), "cmdCalDECR"), QDate(2010, 12, 12));
    EXPECT_EQ(step(QDate(2099, 12, 5), "cmdCalINCR"), QDate(2010, 1, 5));
    EXPECT_EQ(step(QDate(2015, 1, 31), "cmdCalDECR"), QDate(2014, 12, 31));
    EXPECT_EQ(step(QDate(2014, 3, 31), "cmdCalINCR"), QDate(2014, 4, 30)) << "a day the month lacks keeps a valid date";

    // A double-click takes the date whole: 31 October over SEPTEMBER is no 31st of September.
    bookOn("1310", "131031090000", 31);
    User::Pick(combo("CBGetMonth"), "SEPTEMBER");
    calendar->setValue(QDate(2013, 10, 31));
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_TRUE(days);
    // The current index is the calendar's date, so the centre of its cell is the day to
    // double-click.
    const QPoint at = days->visualRect(days->currentIndex()).center();
    boxes.clear();
    // The double-click copies the day, month and year into the list boxes, hides the panel,
    // switches to the day list and lists the booking. Any box raised fails the test.
    QTest::mouseDClick(days->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(combo("CBGetDay")->currentText(), "31st");
    EXPECT_EQ(combo("CBGetMonth")->currentText(), "OCTOBER");
    EXPECT_EQ(combo("CBGetYear")->currentText(), "2013");
    EXPECT_TRUE(Control<QFrame>(&w, "PicCal1")->isHidden());
    EXPECT_EQ(state.ListMode, ListMode::DayList);
    EXPECT_EQ(firstListed(), "131031090000");
    for (const auto& c : boxes.calls())
        ADD_FAILURE() << c.text.toStdString();

    // With CalendarOpensAtToday set to "1", the panel opens at today rather than at the last date
    // picked. A second press hides it.
    state.settings.CalendarOpensAtToday = "1";
    click("cmdListCal");
    EXPECT_EQ(calendar->Value(), QDate(2014, 3, 15));
    click("cmdListCal");
    EXPECT_TRUE(Control<QFrame>(&w, "PicCal1")->isHidden());

    // Picked by the keys, the date leaves the focus on the calendar button:
    // the next key types nothing into the booking under the panel.
    click("cmdNEW");
    auto* firstName = Control<QLineEdit>(&w, "FirstNameTB");
    User::Retype(firstName, QStringLiteral("Jo"));
    User::Press(&w, Qt::Key_F2);
    User::TabTo(&w, "cmdListCal");
    User::Press(&w, Qt::Key_Return);
    ASSERT_FALSE(Control<QFrame>(&w, "PicCal1")->isHidden());
    User::TabTo(&w, "qt_calendar_calendarview");
    User::Press(&w, Qt::Key_Left);
    User::Press(&w, Qt::Key_Return);
    EXPECT_TRUE(Control<QFrame>(&w, "PicCal1")->isHidden());
    EXPECT_EQ(combo("CBGetDay")->currentText(), "14th");
    EXPECT_EQ(w.focusWidget()->objectName().toStdString(), "cmdListCal");
    // The focus stays on cmdListCal after the pick, so the Q key reaches no field of the booking
    // and the first name keeps its text.
    User::Press(&w, Qt::Key_Q);
    EXPECT_EQ(firstName->text(), "Jo");
}
