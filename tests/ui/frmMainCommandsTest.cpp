/*
 * Drives the booking desk window through clicks, keys and typed text, then checks the month files
 * on disk, the window caption and the form boxes against what each command should have done. The
 * fixture opens the desk with the clock pinned to 15 March 2014 10:30:00, so a first booking saved
 * in March is numbered 140315103000 and lands in the month file "1403"; tests re-pin the clock to
 * give later bookings distinct numbers. Answers to questions are queued on boxes before the
 * command that asks, and boxes.calls() records each box shown in order, which is why tests clear
 * it just before the step they inspect.
 */
#include "FileSizeLimit.h"
#include "LockHeldElsewhere.h"
#include "UiTestSupport.h"
#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/desk/BookingRecord.h"
#include "platform/Grid.h"
#include "platform/Pause.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/ShownPath.h"
#include "ui/desk/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Gives the text a message uses for a file: its path after links are followed, as ShownPath
// renders it, so expected error texts can be built the way the desk builds them.
QString shown(const std::string& file) {
    return ShownPath::Text(FileBehindLinks(file));
}

// Counts the paint events a window's widgets get while it lives.
struct PaintCounter : QObject {
    // Only widgets that already exist when the counter is made get the filter, plus the window
    // itself; children created later are not counted.
    explicit PaintCounter(QWidget* window) {
        for (QWidget* widget : window->findChildren<QWidget*>())
            widget->installEventFilter(this);
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison yields 1 for a paint event and 0 otherwise, so each paint adds one.
        count += event->type() == QEvent::Paint;
        // Returning false passes every event on, so counting never stops a widget from painting.
        return false;
    }
    int count = 0;
};

// The booking commands as a receptionist gives them: clicks on the buttons
// and the grids, keys in the boxes.
class CommandsTest : public DeskWindowTest {
  protected:
    void SetUp() override {
        DeskWindowTest::SetUp();
        // Every test starts at the same pinned moment, so the booking numbers and month files it
        // checks are predictable.
        openOn({2014, 3, 15, 10, 30, 0});
        // Boxes shown while the desk opens are dropped, so each test's calls()[0] is the first box
        // its own steps raise.
        boxes.clear();
    }
    QLineEdit* box(const char* name) { return Control<QLineEdit>(main, name); }
    QComboBox* combo(const char* name) { return Control<QComboBox>(main, name); }
    Grid* grid(const char* name) { return Control<Grid>(main, name); }
    void retype(const char* name, const QString& text) { User::Retype(box(name), text); }
    // The time box set to time, a click on the day's cell, then "+".
    void bookTime(int day, const char* time) {
        // The time goes into the editable part of the time combo, as if typed.
        User::Retype(combo("cbTime")->lineEdit(), QString::fromLatin1(time));
        // The grid's row index is the day of the month, so bookTime(20, ...) shows in Cell(20, 1).
        User::ClickCell(main, grid("TimeGrid"), day, 1);
        click("cmdADD");
    }
    // NEW, the names, a department, an organisation and a time on the 20th.
    void newBooking(const char* first, const char* last, const char* org = "ACME LTD") {
        click("cmdNEW");
        retype("FirstNameTB", QString::fromLatin1(first));
        retype("LastNameTB", QString::fromLatin1(last));
        User::Choose(combo("Dept1CB"), QStringLiteral(" FINANCE"));
        retype("CatOrganTB", QString::fromLatin1(org));
        bookTime(20, "11:45");
    }
    // Index 0 of CBGetDay is "--", so itemText(day) is the entry for that day of the month.
    void listDay(int day) { User::Choose(combo("CBGetDay"), combo("CBGetDay")->itemText(day)); }
    void openListRow(int row) { User::ClickCell(main, grid("StatGrid"), row, 1); }
    // A day's booked time is four characters starting at column 1060 (1-based) plus four per day;
    // for day 20 that is offset 1059 + 76 = 1135, so characters 1135 to 1138, and day 31 ends at
    // 1183, inside a 1186-character line.
    std::string slot(const std::string& line, int day) { return line.substr(1060 - 1 + 4 * (day - 1), 4); }
};

} // namespace

TEST_F(CommandsTest, NewBookingIsSavedListedAndOpened) {
    newBooking("Jo", "Li");
    EXPECT_EQ(box("RegNoTB")->text(), "NEW Booking");
    // The help topic follows the command, checked here after NEW.
    EXPECT_EQ(state.HelpTopic, 26);
    click("cmdSAVE");
    // A successful new save raises exactly one box, its confirmation.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "New Booking made for JO LI in MARCH 2014 Ok");

    const auto lines = FileLines(monthFile("1403"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 1186u);
    // The number is the pinned clock as yymmddhhmmss: 2014-03-15 10:30:00 gives 140315103000.
    EXPECT_EQ(lines[0].substr(0, 12), "140315103000");
    EXPECT_EQ(slot(lines[0], 20), "1145");
    // The department is chosen as " FINANCE" but stored from offset 524 without the leading space.
    EXPECT_EQ(lines[0].substr(524, 7), "FINANCE");
    EXPECT_EQ(box("RegNoTB")->text(), "140315103000");
    EXPECT_EQ(main->windowTitle(), "Brantholm Solutions Kestrane  [ Record 140315103000 SAVED ]");

    listDay(20);
    EXPECT_EQ(state.ListMode, ListMode::DayList);
    EXPECT_EQ(ListedRows(grid("StatGrid")), 1);
    // Row 0 of the list holds the headings, so the first booking is row 1, with its number in
    // column 0 and its time in column 7.
    EXPECT_EQ(grid("StatGrid")->Cell(1, 0).Text(), "140315103000");
    EXPECT_EQ(grid("StatGrid")->Cell(1, 7).Text(), "11:45");

    click("cmdNEW"); // nothing changed: no question
    EXPECT_EQ(box("RegNoTB")->text(), "NEW Booking");
    boxes.clear();
    // Opening a row while an unsaved new booking is on screen asks first; Cancel is the answer
    // that drops it.
    boxes.queue(vb::vbCancel); // discard the empty new booking
    openListRow(1);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "This new booking has not been saved: A Valid Name is required.\r\n"
                                     "Click [OK] to return to the record or [Cancel] to discard it");
    // The row opened is the stored booking, so the names, month and time come back from the file.
    EXPECT_EQ(box("FirstNameTB")->text(), "Jo");
    EXPECT_EQ(box("CatOrganTB")->text(), "ACME LTD");
    EXPECT_EQ(combo("CBMonth")->currentText(), "MARCH");
    EXPECT_EQ(grid("TimeGrid")->Cell(20, 1).Text(), "11:45");
    // Loading a booking is not an edit, so nothing is flagged as changed afterwards.
    EXPECT_FALSE(state.RecordChanged);
}

// A blink is a look: a key or a click that comes while the caption or the
// number box blinks runs at once, and what is typed after it lands where it
// leads. The second key comes 50, 150 and 400 ms after Alt+S, as a hand gives it.
TEST_F(CommandsTest, CommandsDuringABlinkRunWhenTheyCome) {
    newBooking("Ada", "Li");
    click("cmdSAVE");
    // One minute later gives the second booking its own number, so the 20th lists two rows.
    Clock::Pin({2014, 3, 15, 10, 31, 0});
    newBooking("Ben", "Fox");
    click("cmdSAVE");
    listDay(20);
    ASSERT_EQ(ListedRows(grid("StatGrid")), 2);
    // Finds the stored line by its first 12 characters and returns its mobile; "(no line)" makes a
    // vanished line fail the comparison visibly instead of matching an empty box.
    const auto mobileStored = [&](const QString& regNo) {
        for (const std::string& line : FileLines(monthFile("1403")))
            if (QString::fromStdString(line.substr(0, 12)) == regNo) {
                BookingFields stored;
                ParseBookingLine(line, stored);
                return QString::fromStdString(stored.MobilePhone).trimmed();
            }
        return QStringLiteral("(no line)");
    };
    // Blinks run at full length only while this object lives; the destructor restores the short
    // pauses even when an ASSERT leaves the test early.
    struct RealTime {
        RealTime() { StartUp::SetPauseScale(1.0); } // the blinks as long as a person sees them
        ~RealTime() { StartUp::SetPauseScale(0.01); }
    } realTime;
    for (const int ms : {50, 150, 400}) {
        SCOPED_TRACE(ms);
        // Row 1 is opened afresh on each pass, so the loop needs the rows still listed as they
        // were.
        openListRow(1);
        const QString regNo = box("RegNoTB")->text();
        const QString mobile = QStringLiteral("07700 9%1").arg(ms);
        retype("PersMobTB", mobile);
        // The timer fires after ms, inside the blink started by Alt+S, presses Alt+N on whatever
        // holds focus and types a name as the next keys.
        QTimer::singleShot(ms, main, [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
            User::Type(QStringLiteral("Quinn"));
        });
        QTest::keyClick(box("PersMobTB"), Qt::Key_S, Qt::AltModifier);
        // Waiting up to 10 s for "Quinn" in the first name box shows that Alt+N ran and the typing
        // reached the new form, not the mobile box.
        ASSERT_TRUE(QTest::qWaitFor([&] { return box("FirstNameTB")->text() == u"Quinn"; }, 10000))
            << "a new form took the name; the mobile box holds " << box("PersMobTB")->text().toStdString();
        EXPECT_EQ(box("RegNoTB")->text(), "NEW Booking");
        EXPECT_EQ(box("PersMobTB")->text(), "");
        // This Alt+S is refused because the new form has no last name, so no third booking is
        // written and the list keeps two rows.
        QTest::keyClick(box("FirstNameTB"), Qt::Key_S, Qt::AltModifier); // refused: no last name
        // The mobile stored for the opened booking must be the one typed before Alt+S, whatever
        // the timed keys did.
        EXPECT_EQ(mobileStored(regNo), mobile) << "the saved booking is as it was saved";
        // The delete waits for the blinks to finish so its question is not mixed with them.
        ASSERT_TRUE(BlinksEnd(main));
        boxes.queue(vb::vbYes);
        // Yes to the delete question clears the unsaved new form before the next pass.
        click("cmdDelete"); // the unsaved new booking goes
    }
    openListRow(1);
    retype("PersMobTB", QStringLiteral("07700 900100"));
    const QString second = grid("StatGrid")->Cell(2, 0).Text();
    // The click on row 2 lands 150 ms into the caption blink that Alt+S starts.
    QTimer::singleShot(150, main, [&] { openListRow(2); });
    QTest::keyClick(box("PersMobTB"), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box("RegNoTB")->text() == second; }, 10000))
        << "a row clicked while the caption blinks opens";
}

// The moment a window over the desk closes the desk takes its keys again:
// typing in a box, the arrows and F1 work at once.
TEST_F(CommandsTest, KeysWorkTheMomentAWindowOverTheDeskCloses) {
    newBooking("Ada", "Li");
    click("cmdSAVE");
    QLineEdit* address = box("CatAdrTB");
    address->setFocus();
    // The watcher closes the next modal window with Escape, so F9 below returns at once.
    const auto watch = OnNextModal([](QWidget* pass) { QTest::keyClick(pass, Qt::Key_Escape); });
    StartUp::SetPauseScale(1.0);          // a key press's moment as long as a hand's
    // F9 from the address box raises a modal window that the watcher closes.
    QTest::keyClick(address, Qt::Key_F9); // back once the pass window has closed
    User::ShowActive(main);               // as the window manager makes it again
    StartUp::SetPauseScale(0.01);
    // Focus must come back to the box that had it before the modal window.
    ASSERT_EQ(main->focusWidget(), address);
    std::string help;
    // F1 opens help through the shell; this opener only records the path, so no program is
    // launched and the test can see help was asked for.
    StartUp::SetShellOpener([&](const std::string& path, const std::string&) {
        help = path;
        return true;
    });
    QTest::keyClicks(address, "12 Dock Rd");
    QTest::keyClick(address, Qt::Key_Left);
    QTest::keyClick(address, Qt::Key_F1);
    // Restores the normal shell opener so later tests are unaffected.
    StartUp::SetShellOpener(nullptr);
    EXPECT_EQ(address->text(), "12 Dock Rd");
    // "12 Dock Rd" is 10 characters, so one Left from the end leaves the cursor at 9.
    EXPECT_EQ(address->cursorPosition(), 9);
    EXPECT_FALSE(help.empty());
}

TEST_F(CommandsTest, SaveRefusesIncompleteBookings) {
    // Clears earlier boxes, saves, and returns the first box's text, or an empty string when no
    // box was shown.
    const auto refusal = [&] {
        boxes.clear();
        click("cmdSAVE");
        return boxes.calls().empty() ? QString() : boxes.calls()[0].text;
    };
    click("cmdNEW");
    // A one-letter first name is refused as not a valid name, even with a last name present.
    retype("FirstNameTB", "J");
    retype("LastNameTB", "Li");
    EXPECT_EQ(refusal(), "Can't Save: A Valid Name does not appear to be entered");
    retype("FirstNameTB", "Jo");
    // With the names valid, the next check that fails is the missing department.
    EXPECT_EQ(refusal(), "Can't SAVE:  No valid Department name has been entered");
    User::Choose(combo("Dept1CB"), QStringLiteral(" OFFICE"));
    // A two-letter organisation fails its own check.
    retype("CatOrganTB", "AB");
    EXPECT_EQ(refusal(), "Can't SAVE:  No valid ORGANISATION name has been entered");
    retype("LastNameTB", "");
    // With the last name empty the names check fails again, with its own message.
    EXPECT_EQ(refusal(), "Can't SAVE without First Name [ Or Initial ] AND Last Name");
    // No refused save writes anything to the month file.
    EXPECT_TRUE(FileLines(monthFile("1403")).empty());
}

TEST_F(CommandsTest, ChangedNameMakesANewBookingAndTimesAsk) {
    newBooking("Jo", "Li");
    click("cmdSAVE");
    // The new clock minute gives the record made by the name change the number 140315103100.
    Clock::Pin({2014, 3, 15, 10, 31, 0});
    // A changed last name makes the save create another record, not overwrite the old one.
    retype("LastNameTB", "Lim");
    boxes.clear();
    click("cmdSAVE");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Kestrane has created a New Record for Jo Lim");
    EXPECT_EQ(FileLines(monthFile("1403")).size(), 2u) << "the old line stays";
    EXPECT_EQ(box("RegNoTB")->text(), "140315103100");

    // Only the times changed: No saves yet another booking, Yes overwrites.
    bookTime(21, "11:45");
    boxes.clear();
    // No to the overwrite question saves the changed times as yet another booking, numbered from
    // the 10:32 clock.
    boxes.queue(vb::vbNo);
    Clock::Pin({2014, 3, 15, 10, 32, 0});
    click("cmdSAVE");
    ASSERT_GE(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith("Booked times for JO LIM have changed.\r\n"
                                                 "Do you wish to overwrite the current record? \r\n\r\n"));
    EXPECT_EQ(boxes.calls()[0].title, "Kestrane [ 140315103100 ]");
    // Three lines now: Jo Li, Jo Lim, and the booking made by answering No.
    EXPECT_EQ(FileLines(monthFile("1403")).size(), 3u);

    bookTime(22, "11:45");
    // Yes overwrites the current record, which is the one made by the No above, so the count stays
    // at three.
    boxes.queue(vb::vbYes);
    click("cmdSAVE");
    const auto lines = FileLines(monthFile("1403"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(slot(lines[2], 22), "1145") << "the third booking was updated in place";
    EXPECT_EQ(main->windowTitle(), "Brantholm Solutions Kestrane  [ Record 140315103200 UPDATED ]");
}

// A glance at another booking month keeps the booking's times; times booked
// there reach the files only as a new booking in that month.
TEST_F(CommandsTest, GlanceAtAnotherMonthKeepsTheTimes) {
    newBooking("Jo", "Li");
    click("cmdSAVE");
    // The 12:00 on the 21st lives only on screen until a save.
    bookTime(21, "12:00"); // edited, not saved, before the glance
    User::Choose(combo("CBMonth"), "APRIL");
    // April's grid shows none of March's times.
    EXPECT_EQ(grid("TimeGrid")->Cell(20, 1).Text(), "");
    User::Choose(combo("CBMonth"), "MARCH");
    // Back on March both the saved 11:45 and the unsaved 12:00 are still shown.
    EXPECT_EQ(grid("TimeGrid")->Cell(20, 1).Text(), "11:45");
    EXPECT_EQ(grid("TimeGrid")->Cell(21, 1).Text(), "12:00");

    retype("CatOrganTB", "OTHER LTD");
    boxes.clear();
    click("cmdSAVE");
    // This save raises no question, and both times go into the one March line.
    EXPECT_TRUE(boxes.calls().empty());
    auto lines = FileLines(monthFile("1403"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(slot(lines[0], 20), "1145");
    EXPECT_EQ(slot(lines[0], 21), "1200");

    // Another month's times with changed details: the details are updated
    // with the stored times, then the new month is offered as a new booking.
    User::Choose(combo("CBMonth"), "APRIL");
    // A time booked while April is shown, with the organisation also changed.
    bookTime(15, "09:00");
    retype("CatOrganTB", "THIRD LTD");
    boxes.clear();
    // Yes answers the single question, which offers the April times as a new record.
    boxes.queue(vb::vbYes);
    click("cmdSAVE");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Booked times for JO LI have changed.\r\nDo you wish to save this new record?");
    lines = FileLines(monthFile("1403"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("THIRD LTD"), std::string::npos);
    // An empty day slot is four spaces; April's 15th must not appear in the March line.
    EXPECT_EQ(slot(lines[0], 15), "    ") << "April's day is not written into March";
    EXPECT_EQ(slot(lines[0], 20), "1145");
    // April's times go to the file "1404" as a line of their own, with the new details.
    const auto april = FileLines(monthFile("1404"));
    ASSERT_EQ(april.size(), 1u);
    EXPECT_EQ(slot(april[0], 15), "0900");
    EXPECT_NE(april[0].find("THIRD LTD"), std::string::npos);
}

// A save that a question offered and that fails stops the command: the
// window, the form and the edits stay.
TEST_F(CommandsTest, FailedSaveInsideAQuestionKeepsTheEdits) {
    newBooking("Jo", "Li");
    click("cmdSAVE");
    const QString regNo = box("RegNoTB")->text();
    // Truncating leaves the month file empty, so the booking's line is gone when the save looks
    // for it.
    std::ofstream(monthFile("1403"), std::ios::trunc); // another desk deleted it
    retype("CatOrganTB", "OTHER LTD");

    boxes.clear();
    boxes.queue(vb::vbYes);
    click("cmdNEW");
    // Yes to NEW's question leads to a save, which fails, and a second box reports the failure.
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, "The current booking for JO LI has changed.\r\nDo you wish to save it? ");
    EXPECT_TRUE(boxes.calls()[1].text.contains("NOT been updated")) << boxes.calls()[1].text.toStdString();
    // The failed save stops NEW, so the old booking and its edit stay on screen.
    EXPECT_EQ(box("RegNoTB")->text(), regNo);
    EXPECT_EQ(box("CatOrganTB")->text(), "OTHER LTD");
    EXPECT_FALSE(main->windowTitle().contains("UPDATED"));

    boxes.clear();
    // Closing raises a first box, answered OK, then offers the save, answered Yes; the failed
    // save's report is the third box.
    boxes.queue(vb::vbOK);
    boxes.queue(vb::vbYes);
    main->close();
    EXPECT_EQ(boxes.calls().size(), 3u);
    // The failed save stops the close, so the window stays.
    EXPECT_TRUE(main->isVisible()) << "the program stays";
    EXPECT_EQ(box("CatOrganTB")->text(), "OTHER LTD");

    // A refusal of the save's own checks is a failure too.
    retype("LastNameTB", "");
    boxes.clear();
    boxes.queue(vb::vbYes);
    click("cmdNEW");
    ASSERT_EQ(boxes.calls().size(), 2u);
    // The text differs from the plain SAVE refusal: a slash and parentheses in place of brackets.
    EXPECT_EQ(boxes.calls()[1].text, "Can't SAVE without First Name/(Initial) AND Last Name");
    EXPECT_EQ(box("CatOrganTB")->text(), "OTHER LTD");
}

TEST_F(CommandsTest, DeleteAsksAndRemovesTheLine) {
    newBooking("Jo", "Li");
    click("cmdSAVE");
    boxes.clear();
    // No leaves the line in the file.
    boxes.queue(vb::vbNo);
    click("cmdDelete");
    EXPECT_EQ(boxes.calls()[0].text, "This will DELETE this Booking for JO LI \r\nDo you wish to Proceed? ");
    EXPECT_EQ(FileLines(monthFile("1403")).size(), 1u);
    click("cmdDelete"); // answered Yes
    EXPECT_TRUE(FileLines(monthFile("1403")).empty());
    EXPECT_EQ(box("RegNoTB")->text(), "");
    EXPECT_EQ(main->windowTitle(), "Brantholm Solutions Kestrane  [ One Booking DELETED ]");

    boxes.clear();
    // With the desk already cleared there is no booking left to delete, and the box offers only to
    // clear the entries.
    click("cmdDelete");
    EXPECT_EQ(boxes.calls()[0].text, "No Record to DELETE: Clear all text entries for this record?");

    // A new booking never stored: Yes clears the desk, nothing on file is touched.
    click("cmdNEW");
    retype("FirstNameTB", "Al");
    retype("LastNameTB", "Bo");
    boxes.clear();
    click("cmdDelete");
    // Deleting a new booking that was never stored raises only the question.
    ASSERT_EQ(boxes.calls().size(), 1u) << "no word about a month file";
    EXPECT_EQ(box("RegNoTB")->text(), "");
    EXPECT_EQ(box("FirstNameTB")->text(), "");
    // After the clear, typing into the first name box starts no booking and the text does not
    // appear.
    QTest::keyClicks(box("FirstNameTB"), "Al");
    EXPECT_EQ(box("FirstNameTB")->text(), "") << "no booking started";
    // No file in the Record folder is named after the unsaved new booking.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "Kestranedata/Record"))
        EXPECT_EQ(entry.path().filename().string().find("NEW"), std::string::npos) << entry.path();
}

// Bookings of a file whose line ends an editor or a copy changed, or that
// another program ran together on one line: each is listed, updated and
// deleted alone, and the file is written back in CR LF, a line a booking.
TEST_F(CommandsTest, BookingsSeparatedByLoneLineEndsOrNoneAreListedAndStoredAlone) {
    std::vector<std::string> lines;
    for (const char* first : {"Ann", "Bob", "Cy"}) {
        BookingFields rec;
        // The numbers come from the count so far: 140315090000, ...01 and ...02.
        rec.RegNo = "14031509000" + std::to_string(lines.size());
        rec.FirstName = first;
        rec.LastName = "Lee";
        rec.Department = "FINANCE";
        rec.Organisation = "ACME LTD";
        TimeCellTexts times;
        // Index 19 is the 20th, so all three bookings list on day 20.
        times[19] = "09:00";
        lines.push_back(BuildBookingLine(rec, times));
    }
    // The three lines are separated by lone CR, with only the last ended by LF.
    std::ofstream(monthFile("1403"), std::ios::binary) << lines[0] << '\r' << lines[1] << '\r' << lines[2] << '\n';
    listDay(20);
    ASSERT_EQ(ListedRows(grid("StatGrid")), 3);
    openListRow(2);
    ASSERT_EQ(box("FirstNameTB")->text(), "Bob");
    retype("PersMobTB", "07700 900123");
    QTest::keyClick(box("PersMobTB"), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(main->windowTitle(), "Brantholm Solutions Kestrane  [ Record 140315090001 UPDATED ]");
    std::vector<std::string> stored = FileLines(monthFile("1403"));
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], lines[0]);
    // The mobile is stored as 12 characters from offset 51.
    EXPECT_EQ(stored[1].substr(51, 12), "07700 900123");
    // The other two bookings are rewritten unchanged.
    EXPECT_EQ(stored[2], lines[2]);

    // One LF, then one lone CR, and no line end after the last booking.
    std::ofstream(monthFile("1403"), std::ios::binary) << stored[0] << '\n' << stored[1] << '\r' << stored[2];
    boxes.queue(vb::vbYes);
    click("cmdDelete");
    EXPECT_EQ(main->windowTitle(), "Brantholm Solutions Kestrane  [ One Booking DELETED ]");
    // Bob's line is gone and the other two stay as built.
    EXPECT_EQ(FileLines(monthFile("1403")), (std::vector<std::string>{lines[0], lines[2]}));
    EXPECT_EQ(ListedRows(grid("StatGrid")), 2);

    // Ann's and Bob's lines run together with nothing between them.
    std::ofstream(monthFile("1403"), std::ios::binary) << lines[0] << lines[1] << "\r\n" << lines[2] << "\r\n";
    // Listing another day and then the 20th again re-reads the rewritten file.
    listDay(19);
    listDay(20);
    ASSERT_EQ(ListedRows(grid("StatGrid")), 3);
    // Bob is listed as his own row although he shared a line with Ann.
    EXPECT_EQ(grid("StatGrid")->Cell(2, 0).Text(), "140315090001");
    openListRow(1);
    ASSERT_EQ(box("FirstNameTB")->text(), "Ann");
    retype("PersMobTB", "07700 900124");
    QTest::keyClick(box("PersMobTB"), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(main->windowTitle(), "Brantholm Solutions Kestrane  [ Record 140315090000 UPDATED ]");
    stored = FileLines(monthFile("1403"));
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].substr(51, 12), "07700 900124");
    // Ann is written back at the full 1186 characters, apart from Bob.
    EXPECT_EQ(stored[0].size(), 1186u);
    EXPECT_EQ(stored[1], lines[1]);
    EXPECT_EQ(stored[2], lines[2]);
    EXPECT_EQ(ListedRows(grid("StatGrid")), 3);

    std::ofstream(monthFile("1403"), std::ios::binary) << lines[0] << lines[1] << "\r\n" << lines[2] << "\r\n";
    boxes.queue(vb::vbYes);
    click("cmdDelete");
    // Deleting Ann from the run-together line leaves Bob's booking whole.
    EXPECT_EQ(FileLines(monthFile("1403")), (std::vector<std::string>{lines[1], lines[2]}));
    EXPECT_EQ(ListedRows(grid("StatGrid")), 2);
}

// Every year a booking can be made for can be listed, searched and deleted,
// and no other year can be booked.
TEST_F(CommandsTest, BookingListsSearchAndDeletionShareOneRangeOfYears) {
    // Reads the range as the first and last entries of the combo.
    const auto yearsOf = [](QComboBox* years) -> QString {
        return years->itemText(0) + ".." + years->itemText(years->count() - 1);
    };
    EXPECT_EQ(yearsOf(combo("CBYear")), "2010..2099");
    EXPECT_EQ(yearsOf(combo("CBGetYear")), "2010..2099");
    // The multi-delete window gets the same range, and is then closed with its Cancel button.
    auto deletion = OnNextModal([&](QWidget* window) {
        EXPECT_EQ(yearsOf(Control<QComboBox>(window, "CBMDELYear")), "2010..2099");
        User::Click(window, "cmdMDELCancel");
    });
    click("cmdMultiDELETE");

    User::Pick(combo("CBMonth"), "DECEMBER");
    User::Pick(combo("CBYear"), "2028");
    newBooking("Jo", "Li");
    click("cmdSAVE");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "New Booking made for JO LI in DECEMBER 2028 Ok");
    ASSERT_EQ(FileLines(monthFile("2812")).size(), 1u);

    boxes.clear();
    User::Pick(combo("CBGetMonth"), "DECEMBER");
    User::Pick(combo("CBGetYear"), "2028");
    // The streamed text is built only when the check fails, so calls()[0] is read only when a box
    // was shown.
    EXPECT_TRUE(boxes.calls().empty()) << boxes.calls()[0].text.toStdString();
    ASSERT_EQ(ListedRows(grid("StatGrid")), 1);
    // The year and month come from the booking month and the rest from the clock: December 2028 on
    // the 15th at 10:30:00 gives 281215103000.
    EXPECT_EQ(grid("StatGrid")->Cell(1, 0).Text(), "281215103000");
    // The newline runs the search for "li" across the bookings.
    User::Retype(box("MainFindTB"), "li\n");
    EXPECT_EQ(state.ListMode, ListMode::Search);
    ASSERT_EQ(ListedRows(grid("StatGrid")), 1);
    openListRow(1);
    // Opening the found row sets the year box to the booking's year.
    EXPECT_EQ(combo("CBYear")->currentText(), "2028");
    boxes.queue(vb::vbYes);
    click("cmdDelete");
    EXPECT_TRUE(FileLines(monthFile("2812")).empty());

    // A year typed past the range is not booked (2100 would be filed as 2000).
    User::Retype(combo("CBYear")->lineEdit(), "2100");
    newBooking("Al", "Bo");
    boxes.clear();
    click("cmdSAVE");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "The booking has NOT been saved: error 75: Path/File access error (the booking "
                                     "year must be one of 2010 to 2099).");
    // A 2100 booking would go to the file "0012", which must not appear.
    EXPECT_FALSE(std::filesystem::exists(monthFile("0012")));
}

// A store that fails says so in a box, keeps the edits on screen, and leaves
// no caption saying it was stored, not even an earlier store's.
TEST_F(CommandsTest, FailedStoresAreReportedAndNothingClaimedStored) {
    newBooking("Al", "Bo");
    click("cmdSAVE");
    Clock::Pin({2014, 3, 15, 10, 31, 0});
    newBooking("Jo", "Li");
    click("cmdSAVE");
    const QString regNo = box("RegNoTB")->text();
    const QString plain = QStringLiteral("Brantholm Solutions Kestrane");
    // The checks below need an earlier store's caption already shown, to see that a failure
    // removes it.
    ASSERT_EQ(main->windowTitle(), plain + "  [ Record " + regNo + " SAVED ]");
    // Clears the boxes and presses Alt+S in the mobile box, the save shortcut.
    const auto altS = [&] {
        boxes.clear();
        QTest::keyClick(box("PersMobTB"), Qt::Key_S, Qt::AltModifier);
    };
    {
        SCOPED_TRACE("update on a full disk");
        // The file size limit holds only while this block lasts.
        const FileSizeLimit diskFull(1000);
        retype("PersMobTB", "07700 900123");
        altS();
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_TRUE(boxes.calls()[0].text.startsWith("Booking " + regNo + " has NOT been updated"))
            << boxes.calls()[0].text.toStdString();
        // A failed store leaves the plain caption, not the earlier SAVED one.
        EXPECT_EQ(main->windowTitle(), plain);
        EXPECT_EQ(box("PersMobTB")->text(), "07700 900123");
    }
    // Once the limit is gone the same Alt+S stores the edit still on screen.
    altS();
    EXPECT_EQ(main->windowTitle(), plain + "  [ Record " + regNo + " UPDATED ]");
    {
        SCOPED_TRACE("delete on a full disk");
        const FileSizeLimit diskFull(1000);
        boxes.clear();
        boxes.queue(vb::vbYes);
        click("cmdDelete");
        // The question, answered Yes, then the report that the delete failed.
        ASSERT_EQ(boxes.calls().size(), 2u);
        EXPECT_TRUE(boxes.calls()[1].text.startsWith("Booking " + regNo + " has NOT been deleted"))
            << boxes.calls()[1].text.toStdString();
        EXPECT_EQ(main->windowTitle(), plain);
        // The failed delete keeps the booking on screen.
        EXPECT_EQ(box("RegNoTB")->text(), regNo);
    }
    // Neither failure removed a line.
    EXPECT_EQ(FileLines(monthFile("1403")).size(), 2u);
    {
        SCOPED_TRACE("a month file marked read-only");
        namespace fs = std::filesystem;
        const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        const std::vector<std::string> before = FileLines(monthFile("1403"));
        fs::permissions(monthFile("1403"), readOnly);
        retype("PersMobTB", "07700 900456");
        altS();
        boxes.queue(vb::vbYes);
        click("cmdDelete");
        // The failed update, the delete question and the failed delete, so the failures are boxes
        // 0 and 2.
        ASSERT_EQ(boxes.calls().size(), 3u);
        for (std::size_t i : {0u, 2u})
            EXPECT_EQ(boxes.calls()[i].text, "Booking " + regNo + " has NOT been " + (i ? "deleted" : "updated") +
                                                 ": the file " + shown(monthFile("1403")) + " is read-only.");
        EXPECT_EQ(main->windowTitle(), plain);
        // The failed stores leave the file's permissions as they were set.
        EXPECT_EQ(fs::status(monthFile("1403")).permissions(), readOnly);
        EXPECT_EQ(FileLines(monthFile("1403")), before);
        // Write permission goes back so later steps can store.
        fs::permissions(monthFile("1403"), fs::perms::owner_write, fs::perm_options::add);
    }

    {
        // Another desk holds the month file's lock and never lets go: the
        // window keeps painting while the save waits, then says which file
        // is busy; nothing is stored, and the next Alt+S stores the edit.
        SCOPED_TRACE("the month file's lock held at another desk");
        using namespace std::chrono_literals;
        // Short bounds make the save give up on the held lock quickly; the defaults are set back
        // at the block's end.
        LockWaiting::SetBounds(300ms, 50ms);
        const std::vector<std::string> before = FileLines(monthFile("1403"));
        LockHeldElsewhere holder(monthFile("1403"));
        ASSERT_TRUE(holder.held());
        // The timer asks for a repaint every 10 ms, and the counter shows those requests were
        // painted while the save waited on the lock.
        PaintCounter paints(main);
        QTimer repaint;
        repaint.callOnTimeout([&] { main->update(); });
        repaint.start(10);
        retype("PersMobTB", "07700 900789");
        altS();
        repaint.stop();
        // At least one paint during the wait means the window kept painting.
        EXPECT_GT(paints.count, 0);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_TRUE(boxes.calls()[0].text.startsWith("Booking " + regNo + " has NOT been updated: the file " +
                                                     shown(monthFile("1403")) + " is being changed at another desk ("))
            << boxes.calls()[0].text.toStdString();
        // The text between "desk (" and this ending is left unchecked.
        EXPECT_TRUE(boxes.calls()[0].text.endsWith("); try again in a moment."));
        EXPECT_EQ(main->windowTitle(), plain);
        EXPECT_EQ(FileLines(monthFile("1403")), before);
        holder.release();
        // After the lock is released the same edit stores.
        altS();
        EXPECT_EQ(main->windowTitle(), plain + "  [ Record " + regNo + " UPDATED ]");
        LockWaiting::SetBounds(LockWaiting::WaitBound, LockWaiting::StaleBound);
    }
    {
        SCOPED_TRACE("the month file's lock file a folder");
        // The lock file's path is found from the month file with its links followed.
        const std::string lockFile = FileLock::LockFilePath(FileBehindLinks(monthFile("1403")));
        std::filesystem::remove(lockFile);
        // A folder with something inside stands where the lock file should be.
        std::filesystem::create_directories(lockFile + "/inside");
        retype("PersMobTB", "07700 900321");
        altS();
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, "Booking " + regNo + " has NOT been updated: the lock file " +
                                             shown(lockFile) +
                                             " is a folder; remove it, and the next save makes it afresh.");
        // Removing the folder lets the next save make the lock file again.
        std::filesystem::remove_all(lockFile);
        altS();
        EXPECT_EQ(main->windowTitle(), plain + "  [ Record " + regNo + " UPDATED ]");
    }

    SCOPED_TRACE("the line removed at another desk");
    // Emptying the month file removes the booking's line, as another desk's delete would.
    std::ofstream(monthFile("1403"), std::ios::trunc);
    retype("CatOrganTB", "OTHER LTD");
    altS();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("NOT been updated")) << boxes.calls()[0].text.toStdString();
    // This box's title carries no booking number.
    EXPECT_EQ(boxes.calls()[0].title, "Kestrane");
    EXPECT_EQ(main->windowTitle(), plain);
    EXPECT_EQ(box("CatOrganTB")->text(), "OTHER LTD") << "the booking stays on screen";

    // Deleting it finds it gone already: the desk clears and claims nothing.
    boxes.clear();
    boxes.queue(vb::vbYes);
    // Delete finds the line already gone: only the question is shown, and the desk clears.
    click("cmdDelete");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(box("RegNoTB")->text(), "");
    EXPECT_EQ(main->windowTitle(), plain);
}

TEST_F(CommandsTest, SaveIntoAMissingRecordFolderKeepsTheBooking) {
    // Deleting the Record folder makes the save unable to find where to write.
    std::filesystem::remove_all(folder.path() + "Kestranedata/Record");
    newBooking("Jo", "Li");
    boxes.clear();
    click("cmdSAVE");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("NOT been saved: the data folder or its Record or Status folder "
                                               "cannot be found"))
        << boxes.calls()[0].text.toStdString();
    EXPECT_EQ(box("FirstNameTB")->text(), "Jo");
    // The failed save does not create the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "Kestranedata/Record"));
    // Still a new booking: once the folder is back, SAVE stores it as one.
    std::filesystem::create_directory(folder.path() + "Kestranedata/Record");
    boxes.clear();
    click("cmdSAVE");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "New Booking made for JO LI in MARCH 2014 Ok");
}

TEST_F(CommandsTest, ClosingOffersToSaveAndCancelKeepsANewBooking) {
    newBooking("Jo", "Li");
    boxes.clear();
    // OK answers the first box closing raises, Cancel the offer to save.
    boxes.queue(vb::vbOK);
    boxes.queue(vb::vbCancel);
    main->close();
    ASSERT_EQ(boxes.calls().size(), 2u);
    // The second box is the save offer; Cancel stops the close.
    EXPECT_EQ(boxes.calls()[1].text, "New booking not saved:  Save it before you close?");
    EXPECT_TRUE(main->isVisible());
    boxes.clear();
    click("cmdSAVE");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "New Booking made for JO LI in MARCH 2014 Ok") << "Cancel kept it a new booking";

    // A booking that could not be saved is not offered.
    click("cmdNEW");
    retype("FirstNameTB", "Jo");
    retype("LastNameTB", "Li");
    boxes.clear();
    main->close();
    // With nothing that can be saved, closing shows only its first box and the window goes.
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_FALSE(main->isVisible());
}

// The booking chosen is the one that opens, whatever a store on the way did
// to the list.
TEST_F(CommandsTest, OpeningAnotherRowAsksAboutChanges) {
    int second = 0;
    for (const char* first : {"Ada", "Ben", "Cal"}) { // rows 1 to 3 of the 20th
        // Seconds 0, 1 and 2 number the bookings 140315103000 to 140315103002, rows 1 to 3 of the
        // 20th.
        Clock::Pin({2014, 3, 15, 10, 30, second++});
        newBooking(first, "Li");
        click("cmdSAVE");
    }
    listDay(20);
    openListRow(1);
    retype("CatOrganTB", "NEW NAME LTD");
    boxes.clear();
    // Cancel keeps Ada's edit on screen and opens nothing.
    boxes.queue(vb::vbCancel);
    openListRow(3);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "The current booking for ADA LI has changed.\r\nDo you wish to save it? ");
    EXPECT_EQ(box("CatOrganTB")->text(), "NEW NAME LTD");
    // Yes saves Ada's change, then opens row 3, which is still Cal after the rewrite.
    boxes.queue(vb::vbYes);
    openListRow(3);
    EXPECT_NE(FileLines(monthFile("1403"))[0].find("NEW NAME LTD"), std::string::npos);
    EXPECT_EQ(box("RegNoTB")->text(), "140315103002");
    EXPECT_EQ(box("FirstNameTB")->text(), "Cal");

    // An empty row holds nothing to open: the form stays as typed, an
    // unsaved change stays unsaved, a saved one stays on screen.
    retype("CatOrganTB", "OTHER LTD");
    boxes.clear();
    boxes.queue(vb::vbNo);
    // Row 10 is empty: No leaves the change unsaved and the form as typed.
    openListRow(10);
    ASSERT_EQ(boxes.calls().size(), 1u);
    // Yes saves Cal's change to his line, the third; the form stays on Cal.
    boxes.queue(vb::vbYes);
    openListRow(10);
    EXPECT_EQ(boxes.calls().size(), 2u);
    EXPECT_NE(FileLines(monthFile("1403"))[2].find("OTHER LTD"), std::string::npos);
    EXPECT_EQ(box("FirstNameTB")->text(), "Cal");

    Clock::Pin({2014, 3, 15, 10, 31, 0});
    // The new clock minute numbers Dee's booking 140315103100.
    newBooking("Dee", "Fox");
    boxes.clear();
    boxes.queue(vb::vbYes);
    // Yes stores Dee as a fourth line, then opens row 2, Ben.
    openListRow(2);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "The NEW booking for DEE FOX has not been saved.\r\nDo you wish to save it? ");
    EXPECT_EQ(FileLines(monthFile("1403")).size(), 4u);
    EXPECT_EQ(box("FirstNameTB")->text(), "Ben");

    // Another desk deleted Cal: choosing his row says so and opens nothing;
    // Ben's unsaved change still counts as one.
    retype("CatOrganTB", "MINE LTD");
    // Removes Cal's line from the file, as another desk's delete would.
    DeleteAtAnotherDesk(monthFile("1403"), "140315103002");
    boxes.clear();
    boxes.queue(vb::vbNo);
    openListRow(3);
    // The question about Ben's change, answered No, then the report that Cal's booking is gone.
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].text, "Booking 140315103002 has NOT been opened: the booking is no longer in its month "
                                     "file (it may have been deleted at another desk).");
    EXPECT_EQ(ListedRows(grid("StatGrid")), 3) << "the list is rebuilt";
    EXPECT_EQ(box("FirstNameTB")->text(), "Ben");
    EXPECT_EQ(box("CatOrganTB")->text(), "MINE LTD");
    // Ben's unsaved change still saves to his line, the second.
    click("cmdSAVE");
    EXPECT_NE(FileLines(monthFile("1403"))[1].find("MINE LTD"), std::string::npos);

    // A new booking kept on screen by an empty row is still a new booking.
    newBooking("Jo", "Li");
    boxes.clear();
    // Cancel on the question keeps the new booking on screen as a new booking.
    boxes.queue(vb::vbCancel);
    openListRow(10);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("A Valid Name is required"));
    EXPECT_EQ(box("RegNoTB")->text(), "NEW Booking");
    EXPECT_EQ(box("FirstNameTB")->text(), "Jo");
    click("cmdSAVE");
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].text, "New Booking made for JO LI in MARCH 2014 Ok");

    // No drops a new booking and opens the row chosen; on an empty row
    // nothing opens, and it stays a new booking that SAVE stores.
    const std::vector<std::string> stored = FileLines(monthFile("1403"));
    // Row 1 opens its booking after No; on row 10 nothing opens and the form stays a new booking.
    for (const int row : {1, 10}) {
        newBooking("Eve", "Fox");
        boxes.clear();
        boxes.queue(vb::vbNo);
        openListRow(row);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, "The NEW booking for EVE FOX has not been saved.\r\nDo you wish to save it? ");
        // No stores nothing, so the file is as before the loop.
        EXPECT_EQ(FileLines(monthFile("1403")), stored);
        EXPECT_EQ(box("RegNoTB")->text(), row == 1 ? grid("StatGrid")->Cell(1, 0).Text() : "NEW Booking");
    }
    // After the last pass Eve is still a new booking, and Alt+S stores her as one.
    QTest::keyClick(box("FirstNameTB"), Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].text, "New Booking made for EVE FOX in MARCH 2014 Ok");
}

TEST_F(CommandsTest, DayListRulesAndMessages) {
    // February's file is removed, so there is nothing to list for February.
    std::filesystem::remove(monthFile("1402"));
    listDay(3);
    boxes.clear();
    User::Choose(combo("CBGetMonth"), "FEBRUARY");
    click("cmdGetAny");
    ASSERT_EQ(boxes.calls().size(), 2u) << "the month list, then the day list";
    EXPECT_EQ(boxes.calls()[1].text, "No Visitor Bookings for this DATE have been found");
    // The headings in row 0 stay when nothing is listed.
    EXPECT_EQ(grid("StatGrid")->Cell(0, 7).Text(), "Expected");
    // cmdIN is disabled when the list holds no booking.
    EXPECT_FALSE(Control<QPushButton>(main, "cmdIN")->isEnabled());

    User::Choose(combo("CBGetMonth"), "MARCH");
    // Index 0 is "--", no day.
    combo("CBGetDay")->setCurrentIndex(0); // "--"
    boxes.clear();
    click("cmdGetAny");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Can't list Day Bookings:  No Day has been selected ");
    EXPECT_EQ(state.HelpTopic, 20);
}

// Two desks on one data folder edit one booking: each keeps the other's
// fields, and a field both changed differently is asked about.
TEST_F(CommandsTest, TwoDesksEditingOneBookingKeepBothDesksFields) {
    newBooking("Jo", "Li");
    click("cmdSAVE");
    // A second state on the same data folder acts as another desk.
    ProgramState otherState = folder.makeState();
    frmMain other(otherState);
    // Form_Load is called directly, then the second window is shown active like the first.
    other.Form_Load();
    User::ShowActive(&other);
    User::Choose(Control<QComboBox>(&other, "CBGetDay"), "20th");
    User::ClickCell(&other, Control<Grid>(&other, "StatGrid"), 1, 1);
    ASSERT_EQ(Control<QLineEdit>(&other, "FirstNameTB")->text(), "Jo");

    User::ShowActive(main);
    retype("PersMobTB", "07700 900001");
    boxes.clear();
    click("cmdSAVE");
    // Only one desk has stored since the other read the line, so no question is asked.
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(main->windowTitle().contains("UPDATED"));

    User::ShowActive(&other);
    User::Retype(Control<QLineEdit>(&other, "PersCarRegTB"), "AB12 CDE");
    User::Click(&other, "cmdSAVE");
    // The car registration is another field, so this save also asks nothing.
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(other.windowTitle().contains("UPDATED"));
    // The second desk's form is refreshed with the first desk's mobile from the merged line.
    EXPECT_EQ(Control<QLineEdit>(&other, "PersMobTB")->text(), "07700 900001") << "the form shows the line as written";
    auto lines = FileLines(monthFile("1403"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(51, 12), "07700 900001");
    // The car registration is stored as 8 characters from offset 68.
    EXPECT_EQ(lines[0].substr(68, 8), "AB12 CDE");

    // Both change the organisation: the second desk is asked.
    User::ShowActive(main);
    retype("CatOrganTB", "FIRST LTD");
    click("cmdSAVE");
    User::ShowActive(&other);
    User::Retype(Control<QLineEdit>(&other, "CatOrganTB"), "SECOND LTD");
    // Both desks changed the organisation differently, so the second desk is asked; Cancel stops
    // its save.
    boxes.queue(vb::vbCancel);
    User::Click(&other, "cmdSAVE");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "The booking for JO LI was changed at another desk since you opened it:\r\n"
                                     "Organisation\r\nKeep your changes?");
    EXPECT_EQ(boxes.calls()[0].title, "Kestrane [ 140315103000 ]");
    EXPECT_EQ(Control<QLineEdit>(&other, "CatOrganTB")->text(), "SECOND LTD") << "Cancel keeps the edits";
    EXPECT_NE(FileLines(monthFile("1403"))[0].find("FIRST LTD"), std::string::npos);

    // No takes the other desk's organisation into this form.
    boxes.queue(vb::vbNo);
    User::Click(&other, "cmdSAVE");
    EXPECT_EQ(Control<QLineEdit>(&other, "CatOrganTB")->text(), "FIRST LTD") << "No keeps the other desk's";
    boxes.clear();
    User::Retype(Control<QLineEdit>(&other, "CatOrganTB"), "SECOND LTD");
    User::Click(&other, "cmdSAVE");
    // This desk's base is now what it last read, FIRST LTD, so the changed organisation is its own
    // change alone and no question comes.
    EXPECT_TRUE(boxes.calls().empty()) << "the base is what this desk last read";
    lines = FileLines(monthFile("1403"));
    EXPECT_NE(lines[0].find("SECOND LTD"), std::string::npos);
    // The first desk's mobile is kept through every merge.
    EXPECT_EQ(lines[0].substr(51, 12), "07700 900001");
    otherState.RestartPending = true;
}
