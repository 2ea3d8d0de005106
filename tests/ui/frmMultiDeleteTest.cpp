/*
 * Drives the record deletion dialog opened from the desk's cmdMultiDELETE and checks its
 * questions, the month files it changes and the status it leaves in the desk caption. SetUp writes
 * a month file of four bookings, each ended differently, and opens the desk on the 15th of that
 * month. deleteWith registers a callback with OnNextModal that makes the choices inside the
 * dialog, presses Delete and then Cancel if the dialog is still up. Answers to questions are
 * queued on `boxes`, which also records every box raised. The last test covers the sample-data
 * button: when it asks first, what it does when a file cannot be written, and how desk actions
 * wait during its run.
 */
#include "LockHeldElsewhere.h"
#include "UiTestSupport.h"
#include "core/AtomicFile.h"
#include "core/desk/BookingRecord.h"
#include "platform/Grid.h"
#include "platform/ShownPath.h"
#include "ui/desk/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Status messages appear after this caption, inside square brackets, as statusOf builds them.
const QString Caption = QStringLiteral("Brantholm Solutions Kestrane");

// Builds one booking line with the given registration number and names, booked at 10:15 on each
// listed day, with day d held at index d - 1.
std::string Booking(const char* regNo, const char* first, const char* last, std::initializer_list<int> days) {
    BookingFields rec;
    rec.RegNo = regNo;
    rec.FirstName = first;
    rec.LastName = last;
    rec.Organisation = "Harwell Fixings";
    TimeCellTexts times;
    for (int day : days)
        times[static_cast<std::size_t>(day - 1)] = "10:15";
    return BuildBookingLine(rec, times);
}

// The deletion window as an administrator uses it from the desk's "X".
class MultiDeleteTest : public DeskWindowTest {
  protected:
    void SetUp() override {
        DeskWindowTest::SetUp();
        // Ended by a lone CR, a lone LF, CR LF and nothing: four bookings all the same.
        std::ofstream(monthFile("1603"), std::ios::binary) << Booking("160301090000", "Ann", "Lee", {5, 15}) << '\r'
                                                           << Booking("160302090000", "Bob", "Hart", {5}) << '\n'
                                                           << Booking("160303090000", "Cy", "Lee", {6}) << "\r\n"
                                                           << Booking("160304090000", "Di", "Ng", {15});
        // The desk opens only after the file is written, so today's list reads it. The boxes
        // raised while opening are cleared.
        openOn({2016, 3, 15, 10, 0, 0});
        boxes.clear();
    }

    // A null field leaves that control as the dialog already holds it. An empty string is not
    // null, so `text = ""` does clear the find box.
    struct Choice {
        const char* month = nullptr;
        const char* day = nullptr;
        const char* year = nullptr;
        const char* key = nullptr;
        const char* text = nullptr;
    };

    // Opens the window with "X", makes the choices, presses Delete and then
    // Cancel when the window is still open; gives the window's texts.
    void deleteWith(const Choice& c, std::function<void(QWidget*)> check = {}) {
        // The callback runs once the dialog shows, inside the click below, so the captured
        // references are still live when it runs.
        auto watch = OnNextModal([&](QWidget* window) {
            dialog = window;
            if (c.month)
                User::Choose(Control<QComboBox>(window, "CBMDELMonth"), QString::fromLatin1(c.month));
            if (c.day)
                User::Choose(Control<QComboBox>(window, "CBMDELDay"), QString::fromLatin1(c.day));
            if (c.year)
                User::Retype(Control<QComboBox>(window, "CBMDELYear")->lineEdit(), QString::fromLatin1(c.year));
            if (c.key)
                User::Choose(Control<QComboBox>(window, "CBDListBy"), QString::fromLatin1(c.key));
            if (c.text)
                User::Retype(Control<QLineEdit>(window, "DFindTB"), QString::fromLatin1(c.text));
            if (check)
                check(window);
            User::Click(window, "cmdMDELDelete");
            // A month or day deletion that goes ahead closes the dialog. A refusal, a No answer or
            // a year deletion leaves it open, and Cancel then closes it so the next call starts
            // from a closed dialog.
            stayedOpen = window->isVisible();
            if (stayedOpen)
                User::Click(window, "cmdMDELCancel");
        });
        click("cmdMultiDELETE");
    }
    // Gives every box raised since the last clear, in order, as title and text pairs.
    std::vector<std::pair<QString, QString>> shown() const {
        std::vector<std::pair<QString, QString>> all;
        for (const MsgBoxCall& call : boxes.calls())
            all.emplace_back(call.title, call.text);
        return all;
    }
    QString status() const { return main->windowTitle(); }
    static QString statusOf(const char* text) { return Caption + "  [ " + text + " ]"; }

    QWidget* dialog = nullptr;
    bool stayedOpen = false;
};

using Shown = std::vector<std::pair<QString, QString>>;
const QString Kestrane = QStringLiteral("Kestrane");

} // namespace

TEST_F(MultiDeleteTest, EachPeriodIsAskedDeletedAndReportedInTheDeskCaption) {
    // The flag is set beforehand so the check inside the dialog can show that opening it cleared
    // the flag.
    state.StatusPending = true;
    deleteWith({}, [&](QWidget* w) {
        EXPECT_FALSE(state.StatusPending); // the window took the hand-off over
        EXPECT_EQ(w->windowTitle(), "Delete Records");
        EXPECT_EQ(w->pos(), main->pos() + QPoint(633, 147));
        EXPECT_EQ(Control<QComboBox>(w, "CBMDELMonth")->currentText(), "- Select -");
        EXPECT_EQ(Control<QComboBox>(w, "CBMDELDay")->currentText(), "All Days");
        EXPECT_EQ(Control<QComboBox>(w, "CBMDELYear")->currentText(), "2016");
        EXPECT_FALSE(Control<QLineEdit>(w, "DFindTB")->isEnabled());
    });
    // With no month chosen, Delete is refused and the dialog stays open.
    EXPECT_EQ(shown(), (Shown{{Kestrane, "Kestrane Can't Determine the Date you wish to Delete - Select again!"}}));
    EXPECT_TRUE(stayedOpen);

    // The 5th: No keeps everything, Yes takes Ann (also on the 15th) and Bob.
    const int listed = ListedRows(Control<Grid>(main, "StatGrid"));
    const std::uintmax_t untouched = fs::file_size(monthFile("1603"));
    boxes.clear();
    // The queued No answers the confirmation, so the file keeps its exact size.
    boxes.queue(vb::vbNo);
    deleteWith({"MARCH", "5th"}, [&](QWidget* w) {
        EXPECT_EQ(Control<QLabel>(w, "laMDelMonth")->text(), "OF");
        EXPECT_TRUE(Control<QLineEdit>(w, "DFindTB")->isEnabled());
        EXPECT_EQ(User::AltKeysInEveryBox(w), "") << "Alt with a letter types nothing";
    });
    EXPECT_EQ(shown(),
              (Shown{{Kestrane, "DELETE ALL Bookings made on the 5th of MARCH 2016\r\nDo you wish to proceed?"}}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(fs::file_size(monthFile("1603")), untouched);
    boxes.clear();
    // Reopened with no choices, the dialog still holds the month and day from the last opening.
    // With nothing queued, the confirmation goes ahead.
    deleteWith({});
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(status(), statusOf("2 Records Deleted for the 5th of MARCH 2016"));
    // The list of the 15th loses one row. Only the first booking was on both the 5th and the 15th,
    // and the second, on the 5th alone, was never listed.
    EXPECT_EQ(ListedRows(Control<Grid>(main, "StatGrid")), listed - 1);
    EXPECT_EQ(FileLines(monthFile("1603")), (std::vector<std::string>{Booking("160303090000", "Cy", "Lee", {6}),
                                                                      Booking("160304090000", "Di", "Ng", {15})}));

    // The whole month by a name; the window kept its month. Delete pressed
    // again while the window waits to close does nothing.
    boxes.clear();
    // The name typed in lower case with two spaces matches exactly one remaining booking, and no
    // others are deleted.
    deleteWith({nullptr, "All Days", nullptr, "NAME", "cy  lee"}, [&](QWidget* w) {
        EXPECT_EQ(Control<QComboBox>(w, "CBMDELMonth")->currentText(), "MARCH");
        EXPECT_EQ(Control<QLabel>(w, "DSearchLa")->text(), "Find Visitor by:");
        EXPECT_EQ(Control<QLabel>(w, "laFWoP")->text(), "Enter Name");
        // A second Delete is queued while the first is being handled. The single confirmation and
        // the single status show that it had no effect.
        QTimer::singleShot(0, w, [w] { User::Click(w, "cmdMDELDelete"); });
    });
    EXPECT_EQ(shown(), (Shown{{Kestrane, "DELETE ALL BOOKINGS for the Month of MARCH 2016 with:\r\n\r\n[ cy  lee ] in "
                                         "the NAME field\r\n\r\nDo you wish to proceed?"}}));
    EXPECT_EQ(status(), statusOf("One Record Deleted for MARCH 2016"));

    // The whole month: the file stays, empty.
    boxes.clear();
    // With all days and an empty find box the whole month goes, but its file is kept with no
    // lines.
    deleteWith({nullptr, nullptr, nullptr, nullptr, ""});
    EXPECT_EQ(shown(), (Shown{{Kestrane,
                               "DELETE ALL BOOKINGS for the Entire MONTH of MARCH 2016.\r\nDo you wish to proceed?"}}));
    EXPECT_EQ(status(), statusOf("All Bookings for MARCH 2016 Deleted"));
    EXPECT_TRUE(fs::exists(monthFile("1603")));
    EXPECT_TRUE(FileLines(monthFile("1603")).empty());

    // The year: the window stays open, its status shows after Cancel.
    boxes.clear();
    // "All Months" disables the day and find boxes. The year's month files are removed while the
    // next year's stays, and the desk's list refresh then raises its own "none found" box.
    deleteWith({"All Months"}, [&](QWidget* w) {
        EXPECT_FALSE(Control<QComboBox>(w, "CBMDELDay")->isEnabled());
        EXPECT_FALSE(Control<QLineEdit>(w, "DFindTB")->isEnabled());
        EXPECT_EQ(Control<QLabel>(w, "laMDelYear")->text(), "IN");
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shown(), (Shown{{Kestrane, "This will DELETE ALL BOOKINGS for the Entire YEAR of 2016.\r\nDo you "
                                         "wish to proceed?"},
                              {Kestrane, "No Visitor Bookings for this DATE have been found"}})); // the day list
    EXPECT_EQ(status(), statusOf("All Bookings for the year 2016 Deleted"));
    EXPECT_FALSE(fs::exists(monthFile("1603")));
    EXPECT_FALSE(fs::exists(monthFile("1612")));
    EXPECT_TRUE(fs::exists(monthFile("1701")));
    // The dialog is one kept child of the desk, not a new window for each opening.
    EXPECT_EQ(main->findChildren<QDialog*>().size(), 1); // the one window, kept
}

TEST_F(MultiDeleteTest, SelectionsAreRefusedAndFailuresToldByTheirMessages) {
    // The 30th of February is brought down to the 28th with one box, and the dialog stays open, so
    // its day box is read through `dialog`.
    deleteWith({"FEBRUARY", "30th", "2015"});
    EXPECT_EQ(shown(), (Shown{{Kestrane, "ATTENTION: Only [ 28 ] Days in February 2015"}}));
    EXPECT_EQ(Control<QComboBox>(dialog, "CBMDELDay")->currentText(), "28th");
    boxes.clear();
    // A year outside the accepted range is refused.
    deleteWith({"APRIL", "1st", "2009"});
    EXPECT_EQ(shown(), (Shown{{Kestrane, "ATTENTION: No VALID Date selected - Try selecting again"}}));
    // A day typed as a number and entered is that day, not a new entry past the
    // 31st; what a booking file cannot hold is refused as it is typed.
    boxes.clear();
    boxes.queue(vb::vbNo);
    deleteWith({"MARCH", nullptr, "2016"}, [](QWidget* w) {
        auto* day = Control<QComboBox>(w, "CBMDELDay");
        // Characters a booking file cannot hold are dropped as they are typed, so "09" remains.
        // Return selects that day without adding an entry, keeping the list at 32 entries, and the
        // year likewise reads 2016.
        User::Retype(day->lineEdit(), QString::fromUtf8("0\u20ac9"));
        QTest::keyClick(day->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(day->count(), 32);
        User::Retype(Control<QComboBox>(w, "CBMDELYear")->lineEdit(), QString::fromUtf8("20\u014216"));
    });
    EXPECT_EQ(shown(),
              (Shown{{Kestrane, "DELETE ALL Bookings made on the 09 of MARCH 2016\r\nDo you wish to proceed?"}}));

    // A missing month file, nothing to drop, and a file another program
    // keeps changing, for each of the three ways of picking lines.
    fs::remove(monthFile("1604"));
    const std::string zed = Booking("160601090000", "Zed", "Lee", {7});
    std::ofstream(monthFile("1606"), std::ios::binary) << zed << "\r\n";
    struct Case {
        Choice choice;
        const char* titles[3];
        QString texts[3];
    };
    const QString busy =
        QStringLiteral(" have NOT been deleted: another program kept changing the file while it was being written "
                       "(try again).");
    const Case cases[] = {
        {{nullptr, "All Days", "2016", nullptr, "Zed"},
         {"Kestrane 6215", "Kestrane 6216", "Kestrane 6217"},
         {"No Visitor Records exist for the DATE Specified", "No items to DELETE have been found for MAY 2016",
          "The Bookings for MAY 2016" + busy}},
        {{nullptr, "7th", "2016", nullptr, ""},
         {"Kestrane 6125", "Kestrane 6126", "Kestrane 6127"},
         {"No Visitor records Exist for the DAY Specified", "No items to DELETE have been found for the 7th MAY 2016",
          "The Bookings for the 7th MAY 2016" + busy}},
        {{nullptr, "7th", "2016", nullptr, "Zed"},
         {"Kestrane 6325", "Kestrane 6326", "Kestrane 6327"},
         {"No Visitor records Exist for the DAY Specified", "No items to DELETE have been found for the 7th MAY 2016",
          "The Bookings for the 7th MAY 2016" + busy}},
    };
    // The hook appends CR LF to the file just before each change is written, so the file never
    // stays the same during a write. The destructor removes the hook.
    struct BusyFile {
        BusyFile() {
            SetBeforeChangeWritten([](const std::string& path) { std::ofstream(path, std::ios::app) << "\r\n"; });
        }
        ~BusyFile() { SetBeforeChangeWritten({}); }
    };
    // Built in place so the hook is active now, and reset below removes it before the later
    // checks.
    std::optional<BusyFile> keptBusy(std::in_place);
    for (const Case& c : cases) {
        int i = 0;
        for (const char* month : {"APRIL", "MAY", "JUNE"}) {
            Choice choice = c.choice;
            choice.month = month;
            boxes.clear();
            deleteWith(choice);
            // The first box is the confirmation and the second is the outcome checked here.
            ASSERT_EQ(boxes.calls().size(), 2u) << month;
            const QString expected = QString(c.texts[i]).replace("MAY", month);
            EXPECT_EQ(boxes.calls()[1].title, c.titles[i]);
            EXPECT_EQ(boxes.calls()[1].text, expected);
            // Nothing there reads as nothing deleted; a failure never reads "Deleted".
            EXPECT_TRUE(
                status().startsWith(Caption + (i < 2 ? "  [ No Records Deleted for " : "  [ Could not remove ")))
                << status().toStdString();
            ++i;
        }
    }
    keptBusy.reset();
    // After the failed writes, June's file still begins with its booking, with only line ends
    // added.
    EXPECT_EQ(FileLines(monthFile("1606"))[0], zed);

    // The whole month: a month file marked read-only, a folder in the way,
    // then no Record folder.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(monthFile("1603"), readOnly);
    fs::remove(monthFile("1606"));
    fs::create_directory(monthFile("1606"));
    // And one whose lock another desk holds past the wait.
    using namespace std::chrono_literals;
    // The lock wait is shortened so the held lock makes the deletion fail quickly. Both bounds are
    // restored after the loop.
    LockWaiting::SetBounds(200ms, 50ms);
    // The zeroed buffer, filled to at most one byte less than its size, keeps a terminating null
    // even when the name is cut short.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::pair<std::string, QString> failures[] = {
        {"MARCH", "The file " + ShownPath::Text(FileBehindLinks(monthFile("1603"))) + " is read-only."},
        {"JUNE", "Error 75: Path/File access error (Is a directory)."},
        {"MAY", "The file " + ShownPath::Text(FileBehindLinks(monthFile("1605"))) +
                    " is being changed at another desk (" + QString::fromLocal8Bit(host) +
                    " since 15-03-2016 10:00:00); try again in a moment."}};
    for (const auto& [month, why] : failures) {
        boxes.clear();
        // The lock is held only for the May round and is released when `holder` goes out of scope
        // at the end of the iteration.
        std::optional<LockHeldElsewhere> holder;
        if (month == "MAY")
            holder.emplace(monthFile("1605"));
        deleteWith({month.c_str(), "All Days", "2016", nullptr, ""});
        ASSERT_EQ(boxes.calls().size(), 2u);
        EXPECT_EQ(boxes.calls()[1].title, "Kestrane 6226");
        EXPECT_EQ(boxes.calls()[1].text,
                  "An Error has occurred in trying to DELETE the records specified\r\n\r\n" + why);
        EXPECT_EQ(status(), statusOf(("Could not remove the Bookings for " + month + " 2016").c_str()));
    }
    LockWaiting::SetBounds(LockWaiting::WaitBound, LockWaiting::StaleBound);
    // The failed deletions leave the read-only bits and the folder in place. Owner write is added
    // back so the file can be cleaned up later.
    EXPECT_EQ(fs::status(monthFile("1603")).permissions(), readOnly);
    EXPECT_TRUE(fs::is_directory(monthFile("1606")));
    fs::permissions(monthFile("1603"), fs::perms::owner_write, fs::perm_options::add);
    const std::string record = folder.path() + "Kestranedata/Record";
    // With the Record folder moved away, March reports that no records can be found. Once the
    // folder is back, the file still has the size SetUp wrote, four bookings plus 1 + 1 + 2 + 0
    // line-end bytes.
    fs::rename(record, record + ".away");
    boxes.clear();
    deleteWith({"MARCH"});
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].title, "Kestrane 6225");
    EXPECT_EQ(boxes.calls()[1].text, "No Visitor Records can be found for the DATE Specified");
    fs::rename(record + ".away", record);
    EXPECT_EQ(fs::file_size(monthFile("1603")), 4u * 1186 + 4); // as written

    // The year: a month folder in the way and a month file marked read-only,
    // then nothing left to delete.
    fs::remove(monthFile("1803"));
    fs::create_directories(monthFile("1803") + "/inside");
    fs::permissions(monthFile("1806"), readOnly);
    boxes.clear();
    deleteWith({"All Months", nullptr, "2018"});
    EXPECT_EQ(shown(), (Shown{{Kestrane, "This will DELETE ALL BOOKINGS for the Entire YEAR of 2018.\r\n"
                                         "Do you wish to proceed?"},
                              {"Kestrane 6527", "Not all Bookings for the year 2018 could be removed: 2 month files "
                                                "remain\r\n\r\nError 75: Path/File access error (Is a directory)."}}));
    EXPECT_EQ(status(), statusOf("Not all Bookings for the year 2018 could be removed: 2 month files remain"));
    fs::remove_all(monthFile("1803"));
    fs::remove(monthFile("1806"));
    boxes.clear();
    // The kept dialog still holds "All Months" and 2018, and with the year now empty the result is
    // the "none found" message and status.
    deleteWith({});
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].title, "Kestrane 6525");
    EXPECT_EQ(boxes.calls()[1].text, "No Visitor records Found for the YEAR Specified");
    EXPECT_EQ(status(), statusOf("No Bookings found for the year 2018"));
}

TEST_F(MultiDeleteTest, TestDataFillsTheSampleYearsAfterAskingOnce) {
    // A new user's first run: no booking files, today's list empty. The run says nothing.
    const std::string record = folder.path() + "Kestranedata/Record";
    fs::remove_all(record);
    fs::create_directory(record);
    openOn({2026, 5, 4, 9, 0, 0});
    boxes.clear();
    click("Command1");
    EXPECT_EQ(shown(), Shown{});
    EXPECT_EQ(FileLines(monthFile("1001")).size(), 200u);

    // With files already present the button asks Yes or No, and No leaves June's file unchanged.
    openOn({2011, 6, 10, 9, 0, 0});
    const std::vector<std::string> june = FileLines(monthFile("1106"));
    boxes.clear();
    boxes.queue(vb::vbNo);
    click("Command1");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, Kestrane);
    EXPECT_EQ(boxes.calls()[0].buttons(), vb::vbYesNo);
    EXPECT_EQ(FileLines(monthFile("1106")), june);

    fs::remove(monthFile("1105"));
    fs::create_directory(monthFile("1105"));
    auto* button = Control<QPushButton>(main, "Command1");
    bool enabledDuringRun = true;
    // The zero timer fires during the run, records whether the button was enabled and clicks it
    // again. The button is disabled then, so only one run takes place.
    QTimer::singleShot(0, [&] {
        enabledDuringRun = button->isEnabled();
        QTest::mouseClick(button, Qt::LeftButton);
    });
    boxes.clear();
    click("Command1");
    // With nothing queued, the question goes ahead. The folder put in place of one month file
    // makes that one file fail, and the run reports it in a second box while writing the others.
    ASSERT_EQ(boxes.calls().size(), 2u); // one question, one failure: no second run
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(
        boxes.calls()[1].text.startsWith("Sample bookings could not be written to 1 of the 36 month files.\r\n" +
                                         ShownPath::Text(monthFile("1105")) + ": "))
        << boxes.calls()[1].text.toStdString();
    EXPECT_EQ(FileLines(monthFile("1106")).size(), 200u);
    EXPECT_EQ(FileLines(monthFile("1212")).size(), 200u);
    EXPECT_GT(ListedRows(Control<Grid>(main, "StatGrid")), 0); // the day list of the 10th refreshed
    EXPECT_TRUE(state.CurrentRecord.FirstName.empty());

    // With ReadOnlyMode set to "1", the button raises no box and writes no file.
    state.settings.ReadOnlyMode = "1";
    fs::remove(monthFile("1106"));
    boxes.clear();
    click("Command1");
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_FALSE(fs::exists(monthFile("1106")));

    // What is done at the desk while a run goes waits until the files are
    // written, and then runs in turn: a booking opened, Delete (not
    // confirmed), the desk's close box.
    state.settings.ReadOnlyMode = "0";
    fs::remove(monthFile("1105"));
    // Deleting the desk when it closes lets the QPointer show whether the close went through.
    // `main` is set to null afterwards, so nothing touches the deleted window.
    main->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<frmMain> desk(main);
    QTimer::singleShot(0, main, [&] {
        User::ClickCell(main, Control<Grid>(main, "StatGrid"), 1, 1);
        click("cmdDelete");
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close); // as the window system sends it
        QApplication::instance()->notify(main, &close);
    });
    boxes.clear();
    // Yes answers the run's question and No answers the booking's Delete, and the close question
    // goes ahead unanswered by the queue.
    boxes.queue(vb::vbYes);
    boxes.queue(vb::vbNo);
    click("Command1");
    // While the files were being written, only the run's own question was shown. The timer's
    // booking click, Delete and close wait until the run ends.
    EXPECT_EQ(boxes.calls().size(), 1u) << "asked while the files were written";
    EXPECT_EQ(FileLines(monthFile("1106")).size(), 200u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desk; }, 20000));
    if (!desk)
        main = nullptr;
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_TRUE(boxes.calls()[1].text.startsWith("This will DELETE this Booking for "));
    EXPECT_EQ(boxes.calls()[2].text, "This will close your current session of Kestrane");
    // Delete was answered No, so June's sample bookings are all still there.
    EXPECT_EQ(FileLines(monthFile("1106")).size(), 200u);
}
