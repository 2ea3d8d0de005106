/*
 * Drives the desk window with Qt's test events, as a receptionist would, then checks what it
 * shows, which messages it raised and what it wrote into the shared state. Every test starts from
 * the fixture below, which pins the clock to 15 March 2014 at 10:30, so captions, dates and times
 * can be asserted exactly. Controls are found by object name on the fixture's main window. Raised
 * messages are read back from boxes.calls(), so a test clears that record before the step whose
 * messages it counts. Several tests change settings, platform answers or files under the test
 * folder and then reopen the window, so the order of steps inside a test matters.
 */
#include "UiTestSupport.h"
#include "core/Clock.h"
#include "platform/ClickLabel.h"
#include "platform/Grid.h"
#include "platform/MonthCalendar.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "ui/admin/frmMPass.h"
#include "ui/admin/frmSetup.h"
#include "ui/desk/frmDetail.h"
#include "ui/desk/frmMain.h"
#include "ui/desk/frmPDetail.h"
#include "ui/passes/frmCapTest.h"
#include "ui/passes/frmPass.h"
#include "ui/photos/frmHandlePhoto.h"
#include "ui/startup/frmAbout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Fixture that opens the desk on the pinned day, either hidden or shown and active, and looks up
// its controls and recorded messages.
class MainWindowTest : public DeskWindowTest {
  protected:
    void SetUp() override {
        DeskWindowTest::SetUp();
        // Pinned after the base set-up and before any window opens, so both load() and shown()
        // open the desk on this day.
        Clock::Pin({2014, 3, 15, 10, 30, 0});
    }
    // A window loaded on the day pinned, not shown.
    frmMain& load() { return openOn(Clock::Now(), false); }
    // Loaded, shown and the active window, so keys reach it as they reach a user's.
    frmMain& shown() {
        // Called without the false of load(), so the window is also shown.
        openOn(Clock::Now());
        // Lets the show and activation events arrive before the test sends keys.
        QApplication::processEvents();
        return *main;
    }
    // Looks up a child of the current main window by object name; every helper below goes through
    // it.
    template <typename T> T* control(const char* name) { return Control<T>(main, name); }
    QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
    // Joins the recorded message texts with '|' so a failed count prints all of them.
    QString messages() const {
        QStringList all;
        for (const auto& c : boxes.calls())
            all << c.text;
        return all.join(u'|');
    }
};

} // namespace

// Keys of the window's key map run their command once, wherever the focus is,
// and never reach a box as text.
TEST_F(MainWindowTest, KeysActOnceAndNeverTypeTheirLetter) {
    // With no month file for March 2014, F2 must raise exactly one "no bookings" message, which
    // proves the command ran once.
    std::filesystem::remove(folder.path() + "Kestranedata/Record/1403.vrf");
    frmMain& w = shown();
    boxes.clear();
    // Nothing keeps focus, so the key has to reach the command through the window itself.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QTest::keyClick(&w, Qt::Key_F2);
    ASSERT_EQ(boxes.calls().size(), 1u) << messages().toStdString();
    EXPECT_EQ(boxes.calls()[0].text, "No Visitor Bookings for this DATE have been found");

    // New starts a booking, which the form marks by showing "NEW Booking" as the registration.
    QTest::mouseClick(control<QPushButton>("cmdNEW"), Qt::LeftButton);
    EXPECT_EQ(box("RegNoTB")->text(), "NEW Booking");
    QTest::keyClicks(box("FirstNameTB"), "Jo");
    boxes.clear();
    // Alt+S tries a save. With a first name but no last name it refuses with one message, and no S
    // reaches the box.
    QTest::keyClick(box("FirstNameTB"), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(box("FirstNameTB")->text(), "Jo");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Can't SAVE without First Name [ Or Initial ] AND Last Name");
    // Alt+Ctrl+S must also reach the save command, so the message count rises to two.
    QTest::keyClick(box("FirstNameTB"), Qt::Key_S, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(boxes.calls().size(), 2u) << "Alt+Ctrl+S saves too";
    // The same letter with no modifier is ordinary text.
    QTest::keyClick(box("FirstNameTB"), Qt::Key_S);
    EXPECT_EQ(box("FirstNameTB")->text(), "Jos") << "S alone is a letter";

    // Alt with a letter or digit that is no key of the map does nothing, in
    // every box; letters made with AltGr type.
    boxes.clear();
    // None of these letters or digits is a key of the map. The empty answer, the empty message
    // record and the unchanged first name together show that none of them acted or typed.
    EXPECT_EQ(User::AltKeysInEveryBox(&w, "OXCWQABEFGHIJKLRUVYZ0123456789"), "");
    EXPECT_TRUE(boxes.calls().empty()) << messages().toStdString();
    EXPECT_EQ(state.CurrentRecord.FirstName, "Jos");
    // A key sent with the group switch modifier is treated as AltGr and types its text.
    QTest::sendKeyEvent(QTest::Click, box("MainFindTB"), Qt::Key_Q, QStringLiteral("@"), Qt::GroupSwitchModifier);
    // Some layouts report AltGr as Alt+Ctrl. When such a key carries printable text, it must type
    // that text rather than run a command.
    QTest::sendKeyEvent(QTest::Click, box("MainFindTB"), Qt::Key_Q, QStringLiteral("@"),
                        Qt::AltModifier | Qt::ControlModifier); // AltGr as some layouts report it
    QTest::sendKeyEvent(QTest::Click, box("MainFindTB"), Qt::Key_E, QString(QChar(0xE9)),
                        Qt::AltModifier | Qt::ControlModifier);
    // All three AltGr characters arrived: two '@' and one 'é'.
    EXPECT_EQ(box("MainFindTB")->text(), QStringLiteral("@@") + QChar(0xE9));

    auto* year = control<QComboBox>("CBGetYear");
    // Alt+D from inside the editable year box leaves the year text alone, and the list mode ends
    // on the day list.
    QTest::keyClick(year->lineEdit(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(year->currentText(), "2014");
    EXPECT_EQ(state.ListMode, ListMode::DayList);

    // Recreates the month file empty. Unlike the missing file at the start, F2 on the grid below
    // then raises no message.
    std::ofstream(folder.path() + "Kestranedata/Record/1403.vrf");
    auto* grid = control<Grid>("TimeGrid");
    // Clicking a cell gives the grid the focus before F2 is sent to it.
    User::ClickCell(&w, grid, 20, 1);
    boxes.clear();
    QTest::keyClick(grid, Qt::Key_F2);
    // Focus is still the grid itself, so F2 ran its command and opened no cell editor.
    EXPECT_EQ(QApplication::focusWidget(), grid) << "F2 runs Today and opens no cell editor";
    EXPECT_TRUE(boxes.calls().empty()) << messages().toStdString();

    std::string opened;
    // Records the path the window asks the shell to open instead of opening it.
    StartUp::SetShellOpener([&](const std::string& path, const std::string&) {
        opened = path;
        return true;
    });
    state.HelpTopic = 25;
    QTest::keyClick(box("CatOrganTB"), Qt::Key_F1, Qt::ShiftModifier);
    // The opener is restored before the check, so a failed expectation cannot leave the fake in
    // place for later tests.
    StartUp::SetShellOpener(nullptr);
    EXPECT_TRUE(opened.ends_with("KestraneDocs/makebooking.html")) << opened;
}

// The input aids of the booking form, as a receptionist uses them.
TEST_F(MainWindowTest, FormBoxesTakeWhatTheyShouldFromKeysAndClicks) {
    frmMain& w = shown();
    // Before New there is no booking, and the name box takes nothing.
    QTest::keyClicks(box("FirstNameTB"), "Mary");
    EXPECT_EQ(box("FirstNameTB")->text(), "") << "no booking started";
    QTest::mouseClick(control<QPushButton>("cmdNEW"), Qt::LeftButton);
    // The spaces split the typing. "A BC" stays in the first name, the last space is not typed and
    // moves the focus, and "D" lands in the last name.
    QTest::keyClicks(box("FirstNameTB"), "A BC D");
    EXPECT_EQ(box("FirstNameTB")->text(), "A BC");
    EXPECT_EQ(box("LastNameTB")->text(), "D");
    EXPECT_EQ(QApplication::focusWidget(), box("LastNameTB"));
    // The apostrophe and the digit are refused, while the hyphen and the letter are kept.
    QTest::keyClicks(box("LastNameTB"), "'7-r");
    EXPECT_EQ(box("LastNameTB")->text(), "D-r");
    // A paste loses what the box refuses before it is cut to the box's 18 characters.
    QApplication::clipboard()->setText("O'Brien 2-Fitz'Gerald!");
    QTest::keyClick(box("LastNameTB"), Qt::Key_V, Qt::ControlModifier);
    // The filter drops the apostrophes, the 2 and the '!' from "O'Brien 2-Fitz'Gerald!", giving
    // "OBrien -FitzGerald". Appended to "D-r", that makes 21 characters, which are cut to 18.
    EXPECT_EQ(box("LastNameTB")->text(), "D-rOBrien -FitzGer");
    EXPECT_EQ(state.CurrentRecord.FirstName, "A BC");
    EXPECT_EQ(state.CurrentRecord.LastName, "D-rOBrien -FitzGer");
    // The eight euro signs are refused before the length is counted, so "ABCD 123" fits whole.
    QApplication::clipboard()->setText("AB" + QString(8, QChar(0x20AC)) + "CD 123");
    QTest::keyClick(box("PersCarRegTB"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box("PersCarRegTB")->text(), "ABCD 123");
    // Backspace leaves "ABCD 12". The menu paste below then adds the filtered clipboard text, and
    // the result stops at ten characters.
    QTest::keyClick(box("PersCarRegTB"), Qt::Key_Backspace);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(4, 4),
                                 box("PersCarRegTB")->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(box("PersCarRegTB"), &rightClick);
    // The context menu opened by the event is the active popup, and its Paste entry is triggered
    // by its text.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    for (QAction* entry : menu->actions())
        if (entry->text().startsWith("&Paste"))
            entry->trigger();
    // Closed so that the popup does not keep the input meant for later steps.
    menu->close();
    EXPECT_EQ(box("PersCarRegTB")->text(), "ABCD 12ABC");

    // From blank, a click gives M and a second click gives F, and the booking's gender follows the
    // box.
    QTest::mouseClick(box("PersGendTB"), Qt::LeftButton);
    EXPECT_EQ(box("PersGendTB")->text(), "M");
    QTest::mouseClick(box("PersGendTB"), Qt::LeftButton);
    EXPECT_EQ(box("PersGendTB")->text(), "F");
    EXPECT_EQ(state.CurrentRecord.Gender, "F");
    // By keys: Tab from the last name; Space toggles as a click does, M and F set it.
    QTest::keyClick(box("LastNameTB"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box("PersGendTB"));
    // Space toggles, while F and M set the value. F pressed while F is already shown leaves F.
    const std::pair<Qt::Key, const char*> genderKeys[] = {
        {Qt::Key_Space, "M"}, {Qt::Key_Space, "F"}, {Qt::Key_F, "F"}, {Qt::Key_M, "M"}, {Qt::Key_F, "F"}};
    for (const auto& [key, gender] : genderKeys) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(box("PersGendTB")->text(), gender);
        EXPECT_EQ(state.CurrentRecord.Gender, gender);
    }
    // A shifted M sets M as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(state.CurrentRecord.Gender, "M");

    // The ü is kept and stored as a single byte, while the euro sign is refused along with
    // anything typed after it.
    TypeText(box("CatOrganTB"), QString::fromUtf8("Z\u00fcrich \u20ac"));
    EXPECT_EQ(state.CurrentRecord.Organisation, "Z\xfcrich ") << "refused from the first key on";
    // A character outside Latin-1 is refused by the find box.
    TypeText(box("MainFindTB"), QString::fromUtf8("\u0141"));
    EXPECT_EQ(box("MainFindTB")->text(), "") << "the find box compares with stored bytes";

    boxes.clear();
    box("PersEmailTB")->setFocus();
    QTest::keyClicks(box("PersEmailTB"), "JOE@EXAMPLECOM");
    // A focus loss caused by a popup must not run the email check, so no message is raised yet.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason); // a context menu opens over the box
    QApplication::sendEvent(box("PersEmailTB"), &popup);
    EXPECT_TRUE(boxes.calls().empty());
    // A real move of focus to another box runs the check, which lower-cases the address and raises
    // one message.
    QTest::mouseClick(box("CatOrganTB"), Qt::LeftButton);
    EXPECT_EQ(box("PersEmailTB")->text(), "joe@examplecom");
    ASSERT_EQ(boxes.calls().size(), 1u) << messages().toStdString();
    EXPECT_EQ(boxes.calls()[0].title, "Kestrane [Bad Domain Identity]");
    (void)w;
}

// Form_Resize takes twips, and the positions checked are in pixels at 15 twips per pixel.
TEST_F(MainWindowTest, LayoutFollowsTheWindowSize) {
    frmMain& w = load();
    w.Form_Resize(15200, 7700);
    EXPECT_EQ(Control<QFrame>(&w, "Fraim5")->x(), 214);
    EXPECT_EQ(Control<QFrame>(&w, "Fraim4")->x(), 401);
    EXPECT_EQ(Control<ClickLabel>(&w, "qxlogoIM")->x(), 961);
    const int before = Control<Grid>(&w, "StatGrid")->height();
    // Adding 1500 twips is 100 pixels, so each of the three right-anchored controls moves right by
    // exactly 100.
    w.Form_Resize(15200 + 1500, 7700);
    EXPECT_EQ(Control<QFrame>(&w, "Fraim5")->x(), 314);
    EXPECT_EQ(Control<QFrame>(&w, "Fraim4")->x(), 501);
    EXPECT_EQ(Control<ClickLabel>(&w, "qxlogoIM")->x(), 1061);
    // (16700 - 470 + 7) / 15 = 16237 / 15, which is 1082 pixels in integer division. The 7 rounds
    // to the nearest pixel.
    EXPECT_EQ(Control<Grid>(&w, "StatGrid")->width(), (16700 - 470 + 7) / 15);
    // A height of 7700 leaves the grid's height untouched, so it is compared with its height
    // before the resize.
    EXPECT_EQ(Control<Grid>(&w, "StatGrid")->height(), before) << "7700 leaves the grid's height alone";
    w.Form_Resize(15200, 7701);
    // One twip more takes the other branch: 2001 / 15 = 133.4, giving 133 pixels.
    EXPECT_EQ(Control<Grid>(&w, "StatGrid")->height(), 133); // 2001 twips without visual styles
    // With visual styles reported as active, the grid gets 1751 twips, and 1751 / 15 = 116.7
    // rounds to 117 pixels.
    PlatformAnswers themed;
    themed.system.ThemeActive = true;
    Platform::SetAnswers(themed);
    w.Form_Resize(15200, 7701);
    EXPECT_EQ(Control<Grid>(&w, "StatGrid")->height(), 117); // 1751 twips
}

// The desk, then every window over it, stands in the middle of its screen
// by its frame, title bar included: of the desktop's answer, of the screen,
// of its work area, or of the desk for the password window.
TEST_F(MainWindowTest, WindowsStandInTheMiddleByTheirFrames) {
    PlatformAnswers desktop;
    // Gives the desktop's answer a work area that differs from the real screen, so each window
    // shows which reference it centred on.
    desktop.workAreaPx = QRect(0, 0, 1024, 768);
    Platform::SetAnswers(desktop);
    frmMain& desk = shown();
    const QPoint answered = desktop.workAreaPx->center();
    const QPoint screen = QGuiApplication::primaryScreen()->geometry().center();
    const QPoint workArea = QGuiApplication::primaryScreen()->availableGeometry().center();
    frmAbout about(state, &desk);
    frmMPass password(state, &desk);
    frmSetup settings(state, &desk);
    frmDetail location(state, &desk);
    frmPDetail personal(state, &desk);
    // These two windows are opened for a month and year given by name.
    frmPass pass(state, QStringLiteral("MARCH"), QStringLiteral("2014"), &desk);
    frmHandlePhoto photos(state, QStringLiteral("MARCH"), QStringLiteral("2014"), &desk);
    frmCapTest camera(state, &desk);
    // Pairs each window with the point its frame's centre must reach. The password window uses the
    // desk's frame, read after the desk was shown.
    const std::pair<QWidget*, QPoint> windows[] = {
        {&desk, answered},     {&about, answered},  {&location, answered},
        {&personal, answered}, {&settings, screen}, {&pass, screen},
        {&photos, screen},     {&camera, workArea}, {&password, desk.frameGeometry().center()}};
    for (const auto& [window, middle] : windows) {
        // Each window is shown and activated on its own, then hidden before the next one.
        User::ShowActive(window);
        // Window and middle are captured by copy, so the lambda always measures this iteration's
        // pair.
        const auto off = [&, window = window, middle = middle] { return window->frameGeometry().center() - middle; };
        // Waits up to ten seconds, because the frame may only settle after showing. One pixel
        // either way is allowed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(off().x()) <= 1 && std::abs(off().y()) <= 1; }, 10000))
            << window->objectName().toStdString() << " off by " << off().x() << ", " << off().y();
        window->hide();
    }
}

// Started full screen, at the sizes screens have, no label, box, button or
// grid of the desk is drawn over another.
TEST_F(MainWindowTest, FullScreenKeepsEveryControlApart) {
    // With this option set to "1", the desk opens full screen.
    state.settings.StartFullScreen = "1";
    frmMain& w = shown();
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        QApplication::processEvents();
        // Confirms the resize took effect before any overlap is measured.
        ASSERT_EQ(w.width(), size.width());
        std::vector<QWidget*> shown;
        // Only labels, buttons, line edits, combo boxes and grids that are visible in the window
        // are compared.
        for (QWidget* c : w.findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) ||
                                 qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<Grid*>(c);
            if (control && c->isVisibleTo(&w))
                shown.push_back(c);
        }
        // A control inside another, such as a combo box's own editor, is never counted as drawn
        // over its parent.
        const auto within = [](QWidget* inner, QWidget* outer) { return outer->isAncestorOf(inner); };
        // A caption draws only its text; a control all of itself.
        const auto drawnArea = [](QWidget* c) {
            auto* label = qobject_cast<QLabel*>(c);
            // A framed or empty label is measured by its whole rectangle.
            if (!label || label->text().isEmpty() || label->frameShape() != QFrame::NoFrame)
                return c->rect();
            // Text alignment and word wrap decide where a label's text falls inside its contents
            // rectangle.
            const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
        };
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                QWidget* a = shown[i];
                QWidget* b = shown[j];
                if (within(a, b) || within(b, a))
                    continue;
                // Both areas are moved into window coordinates so controls in different frames can
                // be compared.
                const QRect ra = drawnArea(a).translated(a->mapTo(&w, QPoint(0, 0)));
                const QRect rb = drawnArea(b).translated(b->mapTo(&w, QPoint(0, 0)));
                const auto name = [](QWidget* c) { return c->objectName() + u'/' + c->property("text").toString(); };
                EXPECT_FALSE(ra.intersects(rb)) << (name(a) + QStringLiteral(" over ") + name(b)).toStdString();
            }
    }
}

TEST_F(MainWindowTest, StatusBlinksInTheCaptionUntilTheNextTick) {
    state.StatusPending = true; // as a window closing over the desk leaves it
    state.StatusMessage = "Record 1 SAVED";
    frmMain& w = load();
    QStringList captions;
    // Records every caption change from the moment the window is shown, so the whole blink
    // sequence can be compared.
    QObject::connect(&w, &QWidget::windowTitleChanged, &w, [&](const QString& caption) { captions << caption; });
    User::ShowActive(&w);
    const QString status = "Brantholm Solutions Kestrane  [ Record 1 SAVED ]", plain = "Brantholm Solutions Kestrane";
    // Waits up to twenty seconds for the first caption change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !captions.isEmpty(); }, 20000));
    ASSERT_TRUE(BlinksEnd(&w));
    // The status and plain captions alternate five times, and the sequence ends on the status,
    // eleven captions in all.
    EXPECT_EQ(captions,
              (QStringList{status, plain, status, plain, status, plain, status, plain, status, plain, status}))
        << "five blinks, then the status stays";
    auto* timer = Control<QTimer>(&w, "Timer1");
    EXPECT_TRUE(timer->isActive());
    // More than 12 seconds remain after the blinks, so the timer's interval restarted when they
    // ended.
    EXPECT_GT(timer->remainingTime(), 12000) << "the interval starts anew";
    // Emits the timer's timeout directly, so a tick runs without waiting out the interval.
    const auto tick = [timer] { QMetaObject::invokeMethod(timer, "timeout"); };

    // With clock-in times listed, a tick clears the status from the caption, sets the time box to
    // the pinned 10:30, labels it "Time Now" and hides the day border.
    state.settings.ClockInTimesList = "1";
    Control<QFrame>(&w, "shDayBorder")->show();
    tick();
    EXPECT_EQ(w.windowTitle(), "Brantholm Solutions Kestrane");
    EXPECT_EQ(Control<QComboBox>(&w, "cbTime")->currentText(), "10:30");
    EXPECT_EQ(Control<QLabel>(&w, "laSelTime")->text(), "Time Now");
    EXPECT_TRUE(Control<QFrame>(&w, "shDayBorder")->isHidden());
    state.settings.ClockInTimesList = "0";
    // With the option "0", the next tick labels the time box "Select".
    tick();
    EXPECT_EQ(Control<QLabel>(&w, "laSelTime")->text(), "Select");
}

TEST_F(MainWindowTest, StartsOnTodayWithTheButtonsItsModesAllow) {
    frmMain& w = load();
    EXPECT_EQ(Control<QComboBox>(&w, "CBGetDay")->currentText(), "15th");
    EXPECT_EQ(Control<QComboBox>(&w, "CBGetMonth")->currentText(), "MARCH");
    EXPECT_EQ(Control<QComboBox>(&w, "CBGetYear")->currentText(), "2014");
    EXPECT_EQ(Control<QComboBox>(&w, "CBMonth")->currentText(), "MARCH");
    EXPECT_EQ(Control<QComboBox>(&w, "CBYear")->currentText(), "2014");
    EXPECT_EQ(Control<QComboBox>(&w, "CBListBy")->currentText(), "ANY TEXT");
    EXPECT_EQ(Control<MonthCalendar>(&w, "Calendar1")->Value(), QDate(2014, 3, 15));
    // At start the status grid has 100 rows.
    EXPECT_EQ(Control<Grid>(&w, "StatGrid")->Rows(), 100);
    EXPECT_TRUE(boxes.calls().empty()) << messages().toStdString();

    // This option disables only the single delete. The other three buttons checked stay enabled.
    state.settings.DisableSingleDelete = "1";
    // Reloaded so the option is read when the window opens.
    load();
    EXPECT_FALSE(control<QPushButton>("cmdDelete")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("cmdMultiDELETE")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("cmdSAVE")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("Command1")->isEnabled());

    // Read-only unless the option is "0", keys included: a blank writes nothing.
    state.settings.ReadOnlyMode = " ";
    shown();
    for (const char* name : {"cmdGetCARD", "cmdADD", "cmdSUB", "cmdCLEARAll", "cmdIN", "cmdOUT", "cmdMultiDELETE",
                             "cmdDelete", "cmdSAVE", "cmdNEW", "Command1"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(control<Grid>("TimeGrid")->ReadOnly());
    EXPECT_TRUE(control<QPushButton>("cmdGetAny")->isEnabled());
    // In read-only mode, Alt+N starts no booking, so the registration box stays empty.
    QTest::keyClick(main, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(box("RegNoTB")->text(), "");
    QTest::keyClicks(box("FirstNameTB"), "Jo");
    QTest::keyClick(box("FirstNameTB"), Qt::Key_S, Qt::AltModifier);
    // The Alt+S save wrote nothing, so the month file still has zero bytes.
    EXPECT_EQ(std::filesystem::file_size(folder.path() + "Kestranedata/Record/1403.vrf"), 0u);

    state.settings.ShowStatusListAtStart = "1";
    Clock::Pin({2014, 3, 3, 9, 0, 0});
    // On 3 March, with the status list shown at start, the day box reads "03rd".
    EXPECT_EQ(Control<QComboBox>(&load(), "CBGetDay")->currentText(), "03rd");

    // A pipe in place of today's month file: the desk starts, and says so.
    state.settings.ShowStatusListAtStart = "0";
    const std::string month = folder.path() + "Kestranedata/Record/1403.vrf";
    std::filesystem::remove(month);
    // A named pipe stands where the month file should be. Loading still opens the desk and reports
    // the error in its caption.
    ASSERT_EQ(::mkfifo(month.c_str(), 0666), 0);
    EXPECT_EQ(load().windowTitle(), "Brantholm Solutions Kestrane  [ Error: 2185 in Select Day Record ]");
}

TEST_F(MainWindowTest, PassAndPhotoLabelsOnActivation) {
    frmMain& w = load();
    // Bound by reference, so each Form_Activate below reads the fields as they are changed here.
    BookingFields& r = state.CurrentRecord;
    r.RegNo = "140315103000";
    r.FirstName = "Ann";
    r.LastName = "Lee";
    r.PassIssued = "15-03-2014 at 10:30";
    r.PassStart = "10-03-2014";
    r.PassEnd = "15-06-2014";
    r.PassPeriod = "3M";
    std::filesystem::create_directories(folder.path() + "Kestranedata/photo/1403");
    QImage photo(16, 16, QImage::Format_RGB888);
    photo.fill(Qt::green);
    // The photo file is named from the registration, first name and last name, in the month's
    // folder under photo.
    ASSERT_TRUE(WriteBitmap(photo, folder.path() + "Kestranedata/photo/1403/140315103000_Ann_Lee.bmp"));
    // Activation sets help topic 1, builds the pass label from the end date and the "3M" period,
    // and finds the photo.
    w.Form_Activate();
    EXPECT_EQ(state.HelpTopic, 1);
    EXPECT_EQ(Control<QLabel>(&w, "PassPrntdLa")->text(), "15-06-2014  3 Month");
    EXPECT_EQ(Control<QLabel>(&w, "PhotoOnFLa")->text(), "Photo on-File");
    EXPECT_EQ(r.PhotoOnFile, "1");

    // An end date before the pinned 15 March makes the pass invalid.
    r.PassPeriod = "2X";
    r.PassEnd = "14-03-2014";
    w.Form_Activate();
    EXPECT_EQ(Control<QLabel>(&w, "PassPrntdLa")->text(), "Pass NOT Valid");
    // With the issue stamp one character short, the label reads "No Pass on-File". The changed
    // last name no longer matches the photo's file name.
    r.PassIssued = "15-03-2014 at 10:3";
    r.LastName = "Other";
    w.Form_Activate();
    EXPECT_EQ(Control<QLabel>(&w, "PassPrntdLa")->text(), "No Pass on-File");
    EXPECT_EQ(Control<QLabel>(&w, "PhotoOnFLa")->text(), "NO PHOTO");
}

TEST_F(MainWindowTest, PendingRestartOnlyShutsDown) {
    frmMain& w = load();
    w.show();
    state.RestartPending = true;
    state.StatusPending = true;
    // With a restart pending, activation shows one shutdown message and hides the window.
    w.Form_Activate();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text,
              "Kestrane will now shut down. Mode and other settings will be applied when you re-start");
    EXPECT_FALSE(w.isVisible());
    // The status stays pending, so the rest of the activation did not run.
    EXPECT_TRUE(state.StatusPending) << "nothing else ran";
}

TEST_F(MainWindowTest, PickListsFillTheTwoBoxesOrAreReportedMissing) {
    const std::string longest = std::string(25, 'W'); // as long as the list editor takes
    {
        std::ofstream f(folder.path() + "_KSF/KSystem/KACustom.ini", std::ios::binary);
        // A blank line ends the category section. The department section has no such line, so the
        // PAINTING section that follows joins its list: SALES, the 24 W's and PAINTING.
        f << "[CATEGORY]\r\nVISITOR\r\n"
          << longest << "\r\n\r\n[DEPARTME]\r\nSALES\r\n"
          << longest.substr(1) << "\r\n[DESCRIPT]\r\nPAINTING\r\n";
    }
    frmMain& w = shown();
    auto* departments = control<QComboBox>("Dept1CB");
    ASSERT_EQ(control<QComboBox>("CataCB")->count(), 2);
    // Items are listed with a leading space, so the 25 W's appear as " " followed by the W's.
    EXPECT_EQ(control<QComboBox>("CataCB")->itemText(1), QString::fromStdString(" " + longest));
    ASSERT_EQ(departments->count(), 3) << "a section that follows without an end line joins the list above";
    EXPECT_EQ(departments->itemText(2), " PAINTING");
    // An open list shows its longest item whole, on the screen, at the window's
    // size and maximised.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        w.setWindowState(maximised ? Qt::WindowMaximized : Qt::WindowNoState);
        QApplication::processEvents();
        for (QComboBox* combo : {control<QComboBox>("CataCB"), departments}) {
            SCOPED_TRACE(combo->objectName().toStdString());
            // A click near the right edge opens the drop-down list.
            QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 5, combo->height() / 2));
            QAbstractItemView* list = combo->view();
            ASSERT_TRUE(list->isVisible());
            for (int i = 0; i < combo->count(); ++i)
                EXPECT_GE(list->viewport()->width(), list->sizeHintForIndex(list->model()->index(i, 0)).width())
                    << combo->itemText(i).toStdString();
            EXPECT_TRUE(combo->screen()->geometry().contains(list->window()->geometry()));
            // Escape closes the list, so the next combo box starts from a closed state.
            QTest::keyClick(list, Qt::Key_Escape);
            EXPECT_FALSE(list->isVisible());
        }
    }
    // The box showing its design text has no entry chosen: Down gives the
    // first, at the start and after New alike.
    User::ShowActive(&w);
    for (int visit = 0; visit < 2; ++visit) {
        // Reaching the box with Tab and pressing Down picks the first entry. The booking stores it
        // without the leading space.
        User::TabTo(&w, "Dept1CB");
        User::Press(&w, Qt::Key_Down);
        EXPECT_EQ(departments->currentText(), " SALES");
        EXPECT_EQ(state.CurrentRecord.Department, "SALES");
        User::Pick(departments, " PAINTING");
        // F7 returns the box to its design text, so the second visit checks Down from that state
        // again.
        User::Press(&w, Qt::Key_F7);
        EXPECT_EQ(departments->currentText(), " -  Select  - ");
    }

    std::filesystem::remove(folder.path() + "_KSF/KSystem/KACustom.ini");
    boxes.clear();
    // Without the list file, loading raises one critical message. The category list is left empty,
    // while both boxes still show their design text.
    load();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "File Reading Error: Could not load the DL/INI Lists ");
    EXPECT_EQ(boxes.calls()[0].title, "Brantholm Solutions [ LE-5-53 ]");
    EXPECT_EQ(boxes.calls()[0].style, vb::vbCritical);
    EXPECT_EQ(control<QComboBox>("CataCB")->count(), 0);
    EXPECT_EQ(control<QComboBox>("CataCB")->currentText(), "VISITOR");
    EXPECT_EQ(control<QComboBox>("Dept1CB")->currentText(), " -  Select  - ");
}
