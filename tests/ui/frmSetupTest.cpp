/*
 * Drives the setup window by mouse and keyboard as a user would, then checks what reaches the
 * settings file, the built-in lists file and the program state. SetupTest makes a fresh program
 * folder and state for each test. open() builds a new window on that same state, so each reopen
 * sees what the last close left, and it clears the recorded message boxes so each phase counts
 * only its own questions. Answers to message boxes are queued in order before the action that
 * raises them, and modal choosers are handled by callbacks set with OnNextModal before the click
 * that opens them. stored() rereads the file into a separate state, so what is on disk is checked
 * apart from what is in memory.
 */
#include "ui/admin/frmSetup.h"
#include "UiTestSupport.h"
#include "core/AtomicFile.h"
#include "core/startup/UsrSettings.h"
#include "platform/Shell.h"
#include "platform/ShownPath.h"
#include "ui/admin/frmBFF.h"
#include "ui/admin/frmMPass.h"
#include "ui/desk/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The question a close asks when the settings differ from the copy taken at opening. The tests
// compare the recorded message text against it exactly.
const char* const SaveQuestion = "Kestrane settings have changed. Do you wish to save them?";
// Boxes that are greyed while the read-only box is ticked and freed again when it is unticked.
const char* const ReadOnlyDependants[] = {"ckDisPassPrn",   "ckEnbl_BarOP", "ckForceMono",
                                          "ckEnbl_PrnLogo", "ckDisSingleD", "ckDisMultiD"};

class SetupTest : public ::testing::Test {
  protected:
    // The opener set in a test is a lambda that captures one of the test's locals by reference, so
    // it is reset here before that local goes out of scope.
    void TearDown() override { StartUp::SetShellOpener(nullptr); }

    // Replacing the unique_ptr destroys any earlier window before the new one is built on the same
    // state. Clearing the recorded boxes afterwards means calls()[0] is always the first question
    // of the current phase.
    frmSetup& open() {
        window = std::make_unique<frmSetup>(state);
        User::ShowActive(window.get());
        boxes.clear();
        return *window;
    }
    template <typename T> T* control(const char* name) { return Control<T>(window.get(), name); }
    // A click on the box's tick, where a user clicks it.
    void tick(const char* name) {
        auto* b = control<QCheckBox>(name);
        // x = 8 at half the height lands on the tick indicator rather than the label, so the click
        // toggles the box the way a user's click does.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    void click(const char* name) { User::Click(window.get(), name); }
    // The tab header is clicked at its centre instead of calling setCurrentIndex, so the switch
    // goes through the same signals a user's click raises.
    void showTab(int index) {
        QTabBar* bar = control<QTabWidget>("SSTab1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // What the settings file holds, loaded into a fresh state.
    UserSettings stored() const {
        // A separate state loads the file, so values still held in the window's state cannot hide
        // a save that never reached the disk.
        ProgramState fresh = folder.makeState();
        modUsrSettings::LoadSettings(fresh);
        return fresh.settings;
    }
    std::string settingsFile() const { return modUsrSettings::SettingsFilePath(state); }

    // The members are built in declaration order and state is made from folder, so folder must
    // stay declared first. window is declared last, so it is destroyed before the state and
    // responder it was given.
    TestProgramFolder folder;
    ProgramState state = folder.makeState();
    RecordingResponder boxes;
    std::unique_ptr<frmSetup> window;
};

// Finds a folder in the chooser's tree as a user does, opening each folder
// on the way with a click on its arrow, and clicks it.
void ClickFolder(QWidget* chooser, const QString& path) {
    // Row 0 of the chooser's model is the root "/". The path is walked one name at a time from
    // there, with empty parts skipped.
    auto* tree = Control<QTreeView>(chooser, "ftvbff");
    QModelIndex row = tree->model()->index(0, 0);
    ASSERT_EQ(row.data().toString(), "/");
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        tree->scrollTo(row);
        const QRect shown = tree->visualRect(row);
        // The click lands half an indentation left of the row's rectangle, where the branch arrow
        // is drawn. It is skipped when the row is already open, because a second click would close
        // it again.
        if (!tree->isExpanded(row))
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              QPoint(shown.left() - tree->indentation() / 2, shown.center().y()));
        // The match starts at the first child of the current row and stops at one exact hit, so
        // only the children of the folder just opened are searched.
        const QModelIndexList found =
            tree->model()->match(tree->model()->index(0, 0, row), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        // An ASSERT in this void helper returns only from the helper. The test is still marked
        // failed, but the caller carries on.
        ASSERT_FALSE(found.isEmpty()) << "no folder " << name.toStdString() << " in " << path.toStdString();
        row = found.first();
    }
    tree->scrollTo(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
}

} // namespace

TEST_F(SetupTest, OptionsAreShownAndRoundTripThroughTheFile) {
    // Two stored values other than "1" show how the boxes read them. RestartPending is raised
    // beforehand so the test can see open() clear it.
    state.settings.ShowPassBarcode = "Y";
    state.settings.ForceMonochromePass = " ";
    state.RestartPending = true;
    open();
    EXPECT_EQ(window->windowTitle(), "Kestrane System Configuration ");
    auto* tabs = control<QTabWidget>("SSTab1");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), "  Start Up    ");
    EXPECT_EQ(tabs->tabText(1), "  Built-in Lists   ");
    EXPECT_EQ(tabs->tabText(2), "   Network    ");
    EXPECT_EQ(tabs->tabText(3), "   Statistics    ");
    EXPECT_EQ(control<QCheckBox>("ckEnbl_PrnLogo")->text(), "Enable Printing of Organisation Logo ");
    EXPECT_FALSE(control<QCheckBox>("ckShowSplash")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("ckEnbl_PrnFlip")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("ckEnbl_BarOP")->isChecked()) << "\"Y\" shows ticked";
    EXPECT_TRUE(control<QCheckBox>("ckForceMono")->isChecked()) << "a blank shows ticked";
    EXPECT_FALSE(control<QCheckBox>("ckStartFull")->isChecked());
    EXPECT_FALSE(state.RestartPending) << "cleared after the boxes ran their clicks";
    // The data folder box shows the default data folder under the program folder, turned into
    // display text by ShownPath.
    EXPECT_EQ(control<QLineEdit>("setNPTDTb")->text(), ShownPath::Text(folder.path() + "Kestranedata"));
    EXPECT_TRUE(control<QLineEdit>("Text1")->text().isEmpty());

    std::string opened;
    // The shell opener is swapped for one that only records the path, so pressing F1 reaches the
    // help call without launching anything.
    StartUp::SetShellOpener([&](const std::string& path, const std::string&) {
        opened = path;
        return true;
    });
    QTest::keyClick(window.get(), Qt::Key_F1);
    // The help topic follows the tab that is showing: switching to tab 2 changes the topic that F1
    // sets.
    EXPECT_EQ(state.HelpTopic, 80);
    showTab(2);
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(state.HelpTopic, 81);
    EXPECT_FALSE(opened.empty());
    // An empty result means no Alt+letter combination typed a character into any text box of the
    // window.
    EXPECT_EQ(User::AltKeysInEveryBox(window.get()), "") << "Alt with a letter types no folder";
    showTab(0);

    tick("ckEnbl_RTC");
    tick("ckStartFull");
    // Ticking read-only greys every dependant box and raises RestartPending, both of which are
    // checked next.
    tick("ckMakeSysRdO");
    for (const char* name : ReadOnlyDependants)
        EXPECT_FALSE(control<QCheckBox>(name)->isEnabled()) << name;
    EXPECT_TRUE(state.RestartPending);
    // The answer is queued before the click, because the question is modal and takes its answer
    // from the responder's queue.
    boxes.queue(vb::vbYes);
    click("cmdsetOK");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, SaveQuestion);
    EXPECT_EQ(boxes.calls()[0].style, vb::vbYesNoCancel | vb::vbQuestion);
    EXPECT_FALSE(window->isVisible());
    // The save keeps the restart raised by the read-only tick, unlike open(), which clears it.
    EXPECT_TRUE(state.RestartPending);

    const UserSettings file = stored();
    EXPECT_EQ(file.ClockInTimesList, "0");
    EXPECT_EQ(file.StartFullScreen, "1");
    EXPECT_EQ(file.ReadOnlyMode, "1");
    EXPECT_EQ(file.ShowPassBarcode, "1");
    EXPECT_EQ(file.ForceMonochromePass, "1");

    // Opened on those settings, the dependants are greyed, and unticking frees them.
    state.settings = file;
    open();
    EXPECT_TRUE(control<QCheckBox>("ckStartFull")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("ckDisMultiD")->isEnabled());
    tick("ckMakeSysRdO");
    for (const char* name : ReadOnlyDependants)
        EXPECT_TRUE(control<QCheckBox>(name)->isEnabled()) << name;
}

TEST_F(SetupTest, EveryClosePathSavesOrUndoes) {
    // Ok with nothing changed: no question, nothing written.
    open();
    // Nothing has changed, so Ok closes without a question, and the absent file shows that nothing
    // was written.
    click("cmdsetOK");
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));

    // Ticked and unticked again: equal to the copy, but the restart stays raised.
    open();
    // Two ticks make the settings equal to the copy again, so no question is asked. The restart
    // flag raised by the first tick is not lowered by the second.
    tick("ckMakeSysRdO");
    tick("ckMakeSysRdO");
    click("cmdsetOK");
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(state.RestartPending);

    // Cancel undoes everything, the folders too, without asking.
    open();
    tick("ckDisSingleD");
    showTab(2);
    // The second folder button is used as well, so Cancel has more than the data folder to undo.
    click("cmdsetNPTS_SL");
    // The typed path has blanks at both ends, and the setting takes the trimmed form as each key
    // arrives.
    User::Retype(control<QLineEdit>("setNPTDTb"), QStringLiteral("  /srv/elsewhere  "));
    EXPECT_EQ(state.settings.DataRoot, "/srv/elsewhere");
    click("cmdsetCancel");
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(state.settings.DataRoot, folder.path() + "Kestranedata");
    EXPECT_EQ(state.settings.DisableSingleDelete, "0");
    EXPECT_FALSE(state.RestartPending);

    // By the keys alone: Tab reaches Cancel after a change, and Return on an
    // option box presses Ok.
    for (const char* closer : {"cmdsetCancel", "ckCalAOatT"}) {
        open();
        QWidget* w = window.get();
        User::TabTo(w, "ckCalAOatT");
        User::Press(w, Qt::Key_Space);
        EXPECT_EQ(state.settings.CalendarOpensAtToday, "1");
        User::TabTo(w, closer);
        // Return on an option box presses Ok, which asks the save question; that is answered No,
        // so it undoes the change. Tab to Cancel followed by Return undoes the change without
        // asking.
        const bool ok = closer != std::string_view("cmdsetCancel");
        if (ok)
            boxes.queue(vb::vbNo);
        User::Press(w, Qt::Key_Return);
        EXPECT_FALSE(window->isVisible()) << closer;
        EXPECT_EQ(state.settings.CalendarOpensAtToday, "0");
        EXPECT_EQ(boxes.calls().size(), ok ? 1u : 0u) << "Ok asks, Cancel does not";
    }

    // The close box asks; No undoes.
    open();
    tick("ckCalAOatT");
    boxes.queue(vb::vbNo);
    // Closing the window directly takes the same route as the close box and asks the same
    // question.
    window->close();
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state.settings.CalendarOpensAtToday, "0");

    // Cancel on the question keeps the window and the edits; the empty data
    // folder warning with Cancel keeps them too, and OK then saves.
    open();
    tick("ckCalAOatT");
    showTab(2);
    // A single blank trims to an empty data folder, which triggers the warning on the second Ok.
    User::Retype(control<QLineEdit>("setNPTDTb"), QStringLiteral(" "));
    boxes.queue(vb::vbCancel);
    // The first Ok gets Cancel on the question. The second gets Yes and then Cancel on the
    // empty-folder warning. Three calls are recorded in all, and nothing is written.
    click("cmdsetOK");
    EXPECT_TRUE(window->isVisible());
    boxes.queue(vb::vbYes);
    boxes.queue(vb::vbCancel);
    click("cmdsetOK");
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[1].text, SaveQuestion);
    EXPECT_EQ(boxes.calls()[2].text, "No data path found. If this isn't set, Kestrane will apply\r\n"
                                     "defaults to all settings the next time it starts.\r\n\r\n"
                                     "Click [ OK ] to continue and apply default settings, or\r\n"
                                     "Click [ Cancel ] to continue with configuration.");
    EXPECT_EQ(boxes.calls()[2].style, vb::vbOKCancel | vb::vbExclamation);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_EQ(state.settings.CalendarOpensAtToday, "1");

    // A settings file that cannot be written: said so, and the window stays.
    std::filesystem::create_directories(settingsFile());
    boxes.clear();
    // Yes answers the question and OK answers the empty-folder warning. The third box is the save
    // error; it has no queued answer, and the window stays open with the edit kept.
    boxes.queue(vb::vbYes);
    boxes.queue(vb::vbOK);
    click("cmdsetOK");
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_TRUE(boxes.calls()[2].text.startsWith("Kestrane settings could not be saved"))
        << boxes.calls()[2].text.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(state.settings.CalendarOpensAtToday, "1");

    std::filesystem::remove(settingsFile());
    boxes.queue(vb::vbYes);
    boxes.queue(vb::vbOK);
    click("cmdsetOK");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored().CalendarOpensAtToday, "1");
    // With the blocking directory removed, the same answers write the file, and the empty data
    // folder is stored as it is.
    EXPECT_EQ(stored().DataRoot, "") << "saved as asked; the next start restores the defaults";
}

// Two program folders sharing one settings file through a link: neither
// program's save takes back what the other stored since it read the file,
// and the password asked is the one stored.
TEST_F(SetupTest, ProgramsSharingTheSettingsFileKeepEachOthersChanges) {
    // The result is asserted false, and the rest of the test treats that as success: the link made
    // next points at the file this call writes.
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    const TestProgramFolder otherFolder;
    ProgramState other = otherFolder.makeState();
    // The other program's own settings file is replaced by a symbolic link to this test's file, so
    // both programs read and write the same bytes.
    std::filesystem::remove(modUsrSettings::SettingsFilePath(other));
    std::filesystem::create_symlink(settingsFile(), modUsrSettings::SettingsFilePath(other));
    ASSERT_EQ(modUsrSettings::LoadSettings(other).source, modUsrSettings::SettingsSource::Stored);

    // Each entry typed and sent with Return; true when the window let the user through.
    const auto passwordWindow = [](ProgramState& program, bool change, const QStringList& entries) {
        // The mode and the given flag are reset first, so each call starts at the entry prompt
        // whatever an earlier call left behind.
        program.SettingsPasswordMode = PasswordMode::Enter;
        program.SettingsPasswordGiven = false;
        frmMPass gate(program);
        User::ShowActive(&gate);
        if (change)
            QTest::mouseClick(Control<QLabel>(&gate, "MPWLa_0"), Qt::LeftButton);
        for (const QString& entry : entries) {
            auto* box = Control<QLineEdit>(&gate, "MPassWordTb");
            QTest::keyClicks(box, entry);
            QTest::keyClick(box, Qt::Key_Return);
        }
        User::WaitForStill(&gate); // a result flashes before the window closes
        // Passing needs both that the window closed and that no gate failure was flagged.
        const bool passed = !gate.isVisible() && !program.SettingsGateFailed;
        gate.close();
        return passed;
    };
    const auto saveTicked = [this](ProgramState& program, const char* option) {
        // The window is built on whichever program state is passed in, reusing the fixture's
        // window and responder, so the tick() and click() helpers work on it.
        window = std::make_unique<frmSetup>(program);
        User::ShowActive(window.get());
        boxes.clear();
        tick(option);
        boxes.queue(vb::vbYes);
        click("cmdsetOK");
        EXPECT_EQ(boxes.calls().size(), 1u);
        EXPECT_FALSE(window->isVisible());
    };

    ASSERT_TRUE(passwordWindow(state, true, {"KJW", "newpass", "newpass"}));
    // The other program refuses the old password, so the gate must read the password from the
    // shared file rather than from values loaded earlier.
    EXPECT_FALSE(passwordWindow(other, false, {"KJW"})) << "the old password let the other program in";
    EXPECT_TRUE(passwordWindow(other, false, {"newpass"}));
    saveTicked(other, "ckStartFull");
    EXPECT_EQ(stored().SettingsPassword, "newpass");
    // state loaded the file before the other program's save. Its own save must still keep both
    // that program's StartFullScreen and the new password, as the checks below require.
    saveTicked(state, "ckCalAOatT");
    const UserSettings both = stored();
    EXPECT_EQ(both.SettingsPassword, "newpass");
    EXPECT_EQ(both.StartFullScreen, "1");
    EXPECT_EQ(both.CalendarOpensAtToday, "1");
    // Saving must write through the link. Replacing the path with a new file would silently end
    // the sharing between the two programs.
    EXPECT_TRUE(std::filesystem::is_symlink(modUsrSettings::SettingsFilePath(other)));
}

TEST_F(SetupTest, ChooserPicksTheDataFolderAndRaisesTheRestart) {
    // The long folder name makes the chooser shorten the selection box's text with an ellipsis,
    // while the tooltip keeps the full path.
    const std::string other = folder.path() + "a folder with a rather long name/holding the data";
    for (const char* sub : {"/Record", "/Status", "/photo"})
        std::filesystem::create_directories(other + sub);
    open();
    showTab(2);
    const QString shown = control<QLineEdit>("setNPTDTb")->text();

    frmBFF* seen = nullptr;
    auto pickOther = OnNextModal([&](QWidget* w) {
        seen = static_cast<frmBFF*>(w);
        EXPECT_EQ(w->windowTitle(), "Select Root Folder");
        auto* selected = Control<QLineEdit>(w, "txtBFFSelectedF");
        EXPECT_EQ(selected->toolTip(), shown) << "preselected: the box's folder";
        EXPECT_TRUE(selected->text().contains("...")) << selected->text().toStdString();
        EXPECT_TRUE(selected->text().endsWith("Kestranedata")) << selected->text().toStdString();

        ClickFolder(w, ShownPath::Text(other));
        EXPECT_EQ(selected->toolTip(), ShownPath::Text(other));
        EXPECT_TRUE(selected->text().endsWith("/holding the data")) << selected->text().toStdString();

        // Opened and maximised, the tree lies between the bars and the bottom
        // bar rests on the bottom edge: nothing cut, nothing covered.
        auto* tree = Control<QTreeView>(w, "ftvbff");
        auto* bar = Control<QFrame>(w, "picBFFBottomBar");
        // The layout is checked at the chooser's opening size and at 1024 x 740.
        for (const QSize size : {w->size(), QSize(1024, 740)}) {
            SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
            w->resize(size);
            EXPECT_EQ(bar->x(), 0);
            EXPECT_EQ(bar->width(), w->width());
            EXPECT_EQ(bar->geometry().bottom(), w->rect().bottom());
            EXPECT_TRUE(w->rect().contains(tree->geometry()));
            EXPECT_LT(tree->geometry().bottom(), bar->y());
            EXPECT_GT(tree->y(), Control<QWidget>(w, "imaBFFTopBar")->geometry().bottom());
            for (const QWidget* inside : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(bar->rect().contains(inside->geometry())) << inside->objectName().toStdString();
        }

        // A window too low for the tree keeps the tree; the buttons follow the width.
        const QRect treeBefore = tree->geometry();
        // 120 pixels is too low for the tree, so the tree keeps its size. Only the buttons move
        // with the width.
        w->resize(500, 120);
        EXPECT_EQ(tree->geometry(), treeBefore);
        // At width 500: (500 * 15 - 1200) / 15 = (7500 - 1200) / 15 = 6300 / 15 = 420.
        EXPECT_EQ(Control<QPushButton>(w, "cmdBFFCancel")->x(), (w->width() * 15 - 1200) / 15);
        User::Click(w, "cmdBFFOK");
    });
    click("cmdsetNPTD");
    ASSERT_TRUE(seen);
    EXPECT_EQ(control<QLineEdit>("setNPTDTb")->text(), ShownPath::Text(other));
    // Once the choice is read, the target in the hand-off is reset and the result is emptied, so a
    // later opening cannot pick them up.
    EXPECT_EQ(state.browse.BrowseTarget, 0) << "the hand-off is used once";
    EXPECT_TRUE(state.browse.BrowseResult.empty());

    // Cancel, the close box and a folder the settings would keep without its
    // last blank leave the box as it is.
    auto cancel = OnNextModal([](QWidget* w) { User::Click(w, "cmdBFFCancel"); });
    // Each of these three clicks opens the system-folder chooser again. Only the folder name that
    // ends with a blank raises a message, and the box still shows the program folder afterwards.
    click("cmdsetNPTS");
    auto closeBox = OnNextModal([](QWidget* w) { w->close(); });
    click("cmdsetNPTS");
    const std::string blankEnded = folder.path() + "system ";
    std::filesystem::create_directories(blankEnded);
    auto pickBlankEnded = OnNextModal([&](QWidget* w) {
        ClickFolder(w, ShownPath::Text(blankEnded));
        User::Click(w, "cmdBFFOK");
    });
    click("cmdsetNPTS");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith("A folder path cannot begin or end with a blank"));
    EXPECT_EQ(control<QLineEdit>("setNPTSTb")->text(), ShownPath::Text(folder.path()));

    // A folder that does not exist: the chooser opens on the nearest one that
    // does, with nothing chosen until the user chooses.
    const std::string picked = other + "/Record";
    auto* dataBox = control<QLineEdit>("setNPTDTb");
    QTest::mouseClick(dataBox, Qt::LeftButton);
    QTest::keyClick(dataBox, Qt::Key_End);
    // Typing at the end of the box makes a path two levels below the folder chosen earlier.
    // Neither of those levels exists.
    QTest::keyClicks(dataBox, "/gone/too");
    auto pickNearby = OnNextModal([&](QWidget* w) {
        auto* tree = Control<QTreeView>(w, "ftvbff");
        EXPECT_TRUE(tree->selectionModel()->selectedIndexes().isEmpty());
        // The chooser's current row is the nearest existing folder, but nothing is selected, so
        // the selection text is empty and OK stays disabled.
        EXPECT_EQ(tree->currentIndex().data().toString(), "holding the data");
        EXPECT_TRUE(Control<QLineEdit>(w, "txtBFFSelectedF")->text().isEmpty());
        EXPECT_FALSE(Control<QPushButton>(w, "cmdBFFOK")->isEnabled());
        ClickFolder(w, ShownPath::Text(picked));
        User::Click(w, "cmdBFFOK");
    });
    click("cmdsetNPTD");
    EXPECT_EQ(control<QLineEdit>("setNPTDTb")->text(), ShownPath::Text(picked));

    boxes.queue(vb::vbYes);
    click("cmdsetOK");
    EXPECT_TRUE(state.RestartPending) << "a new data folder needs a restart";
    EXPECT_EQ(stored().DataRoot, picked);

    // Opened again, the box shows the stored folder and no old choice comes back.
    state.browse.BrowseCancelled = false;
    open();
    EXPECT_EQ(control<QLineEdit>("setNPTDTb")->text(), ShownPath::Text(picked));
}

TEST_F(SetupTest, FoldersNamedInOtherBytesComeBackAsTheyWere) {
    // Folder names in 8-bit text, as a settings file from another desk holds them.
    const std::string data = folder.path() + "d\xE4ta", system = folder.path() + "sys\xE4";
    const std::string chosen = folder.path() + "b\xE4r";
    for (const std::string& made : {data + "/Record", system, chosen})
        std::filesystem::create_directories(made);
    const QString programFolder = ShownPath::Text(folder.path());
    state.settings.DataRoot = data;
    state.settings.SystemPathSetting = system;
    // The settings are saved once and their raw bytes kept, so the test can compare bytes after
    // the window has only been opened and cancelled.
    ASSERT_FALSE(modUsrSettings::SaveSettings(state));
    std::string before, after;
    ASSERT_FALSE(ReadWholeFile(settingsFile(), before));

    open();
    showTab(2);
    // Bytes that are not UTF-8 show as one character per byte, as ShownPath's cases pair them.
    EXPECT_EQ(control<QLineEdit>("setNPTDTb")->text(), programFolder + QStringLiteral("d\u00e4ta"));
    EXPECT_EQ(control<QLineEdit>("setNPTSTb")->text(), programFolder + QStringLiteral("sys\u00e4"));
    click("cmdsetCancel");
    EXPECT_EQ(state.settings.DataRoot, data);
    EXPECT_EQ(state.settings.SystemPathSetting, system);
    ASSERT_FALSE(ReadWholeFile(settingsFile(), after));
    // Showing the folders and cancelling must leave the file byte for byte as it was.
    EXPECT_TRUE(after == before);

    open();
    tick("ckStartFull");
    boxes.queue(vb::vbYes);
    click("cmdsetOK");
    // A save caused only by an unrelated tick writes both folders back as their original bytes.
    EXPECT_EQ(stored().DataRoot, data);
    EXPECT_EQ(stored().SystemPathSetting, system);

    // Typing keeps the bytes the user did not touch; a chosen folder comes as named.
    open();
    showTab(2);
    auto* dataBox = control<QLineEdit>("setNPTDTb");
    QTest::mouseClick(dataBox, Qt::LeftButton);
    QTest::keyClick(dataBox, Qt::Key_End);
    QTest::keyClicks(dataBox, "/Record");
    QTest::keyClick(dataBox, Qt::Key_Home);
    // The "~" goes in before the original bytes, which are kept. The backspace then returns
    // exactly the earlier bytes plus "/Record".
    QTest::keyClicks(dataBox, "~");
    EXPECT_EQ(state.settings.DataRoot, "~" + data + "/Record");
    QTest::keyClick(dataBox, Qt::Key_Backspace);
    EXPECT_EQ(state.settings.DataRoot, data + "/Record");
    auto pick = OnNextModal([&](QWidget* w) {
        ClickFolder(w, programFolder + QStringLiteral("b\u00e4r"));
        User::Click(w, "cmdBFFOK");
    });
    click("cmdsetNPTS");
    EXPECT_EQ(control<QLineEdit>("setNPTSTb")->text(), programFolder + QStringLiteral("b\u00e4r"));
    boxes.queue(vb::vbYes);
    click("cmdsetOK");
    EXPECT_EQ(stored().DataRoot, data + "/Record");
    // A folder chosen in the chooser is stored under the name the file system gives it, not
    // re-encoded from the display text.
    EXPECT_EQ(stored().SystemPathSetting, chosen);

    // The record keeps 255 bytes of a folder: 200 letters typed may take more.
    open();
    showTab(2);
    // Each typed character takes two UTF-8 bytes, so 1 + 199 * 2 = 399 bytes. That is over 255, so
    // the second box reports the length and the window stays open.
    User::Retype(control<QLineEdit>("setNPTDTb"), QStringLiteral("/") + QString(199, QChar(0xE4)));
    boxes.clear();
    boxes.queue(vb::vbYes);
    click("cmdsetOK");
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_TRUE(boxes.calls()[1].text.startsWith("The folder path is longer than 255 bytes"))
        << boxes.calls()[1].text.toStdString();
    EXPECT_TRUE(window->isVisible());
}

TEST(ShownPath, ShowsAnyBytesReadablyAndKeepsThoseNotRetyped) {
    struct Case {
        std::string bytes;
        QString shown;
    };
    // Each case pairs bytes with their display text. Valid UTF-8 decodes normally, while overlong,
    // surrogate and cut sequences show one character per byte.
    const Case cases[] = {
        {"/caf\xC3\xA9", QStringLiteral("/caf\u00e9")},
        {"/d\xE4ta", QStringLiteral("/d\u00e4ta")},
        {"/\xC0\xAF", QStringLiteral("/\u00c0\u00af")},           // an overlong "/" is no UTF-8
        {"/\xED\xA0\x80", QStringLiteral("/\u00ed\u00a0\u0080")}, // nor is a surrogate
        {"/\xE2\x82", QStringLiteral("/\u00e2\u0082")},           // a cut sequence
        {"/\xF0\x9F\x98\x80", QString::fromUtf8("/\xF0\x9F\x98\x80")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ShownPath::Text(c.bytes), c.shown);
        // Bytes() given the text shown from some bytes returns those bytes. Text added before or
        // after them comes out as UTF-8 around the kept bytes.
        EXPECT_EQ(ShownPath::Bytes(c.shown, c.bytes), c.bytes);
        EXPECT_EQ(ShownPath::Bytes(c.shown + QStringLiteral("/\u00e4"), c.bytes), c.bytes + "/\xC3\xA4");
        EXPECT_EQ(ShownPath::Bytes(QStringLiteral("/\u00e4") + c.shown, c.bytes), "/\xC3\xA4" + c.bytes);
    }
    // One of two characters sharing a first UTF-16 unit retyped: the whole character is new.
    EXPECT_EQ(ShownPath::Bytes(QString::fromUtf8("/\xF0\x9F\x98\x81"), "/\xF0\x9F\x98\x80"), "/\xF0\x9F\x98\x81");
    // When the text does not match the old bytes, the result is the text's own UTF-8 rather than
    // the old bytes.
    EXPECT_EQ(ShownPath::Bytes(QString::fromUtf8("/\xF0\x9F\x98\x80"), "/\xF0\x9F\x99\x80"), "/\xF0\x9F\x98\x80");
}

namespace {

// The fixture has a line before any header, a duplicate item, an item with trailing blanks, a
// blank line, and a later section that also holds FINANCE. It uses CR LF line ends.
const char* const ListsFile = "STRAY\r\n"
                              "[DEPARTME]\r\n"
                              "FINANCE\r\n"
                              "STORES  \r\n"
                              "FINANCE\r\n"
                              "[DESCRIPT]\r\n"
                              "WELDING\r\n"
                              "\r\n"
                              "[SELECTAC]\r\n"
                              "FINANCE\r\n";

QStringList Listed(QListWidget* list) {
    QStringList rows;
    for (int r = 0; r < list->count(); ++r)
        rows << list->item(r)->text();
    return rows;
}

void ClickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

TEST_F(SetupTest, ListEditorChangesOnlyTheListedLines) {
    const std::string path = folder.path() + "_KSF/KSystem/KACustom.ini";
    // The file is written in binary mode so the CR LF ends reach the file unchanged.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << ListsFile;
    open();
    showTab(1);
    auto* list = control<QListWidget>("ListSection");
    auto* text = control<QLineEdit>("ActiveText");
    auto* choose = control<QComboBox>("cbSetSelectList");
    EXPECT_EQ(choose->currentText(), "- Select -");
    // With "- Select -" still chosen, the list button only shows a message and fills nothing.
    click("cmdSetList");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "No Edit list: Select a list to edit from the drop-down box");
    EXPECT_TRUE(list->count() == 0);

    User::Pick(choose, QStringLiteral("DEPARTMENT"));
    EXPECT_EQ(text->maxLength(), 25);
    click("cmdSetList");
    // Each row is shown with a leading blank, and trailing blanks are kept. WELDING is listed even
    // though it comes after the next header. STRAY, the blank line and the access section's
    // FINANCE are not listed.
    EXPECT_EQ(Listed(list), (QStringList{" FINANCE", " STORES  ", " FINANCE", " WELDING"}));
    // Add waits for entered text and Delete waits for a highlighted row.
    EXPECT_FALSE(control<QPushButton>("cmdSetADD")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdSetDelete")->isEnabled());

    // After the second of two equal items.
    ClickRow(list, 2);
    EXPECT_TRUE(control<QPushButton>("cmdSetDelete")->isEnabled());
    User::Retype(text, QStringLiteral("I"));
    EXPECT_FALSE(control<QPushButton>("cmdSetADD")->isEnabled()) << "too short";
    User::Retype(text, QStringLiteral("  SECURITY  "));
    click("cmdSetADD");
    EXPECT_TRUE(control<QLabel>("lachanges")->isVisible());
    EXPECT_EQ(FileLines(path),
              (std::vector<std::string>{"STRAY", "[DEPARTME]", "FINANCE", "STORES  ", "FINANCE", "SECURITY",
                                        "[DESCRIPT]", "WELDING", "", "[SELECTAC]", "FINANCE"}));
    EXPECT_EQ(list->count(), 5);
    // The list is reloaded after a change, which clears the highlight, so Delete is disabled
    // again.
    EXPECT_FALSE(control<QPushButton>("cmdSetDelete")->isEnabled()) << "reloaded with nothing highlighted";

    // Nothing highlighted: at the end of the section as listed.
    User::Retype(text, QStringLiteral("YARD"));
    // With no row highlighted, YARD goes after the last listed row, WELDING, and before the blank
    // line.
    click("cmdSetADD");
    // The item with trailing blanks, highlighted and removed by the keys, and
    // the first FINANCE only; the access list's stays.
    User::TabTo(window.get(), "ListSection");
    // The first Down highlights " STORES  ", the row that Return on Delete then removes together
    // with its trailing blanks.
    User::Press(window.get(), Qt::Key_Down);
    EXPECT_EQ(list->selectedItems().value(0) ? list->selectedItems()[0]->text() : QString(), " STORES  ");
    User::TabTo(window.get(), "cmdSetDelete");
    User::Press(window.get(), Qt::Key_Return);
    // Clicking row 0 removes only the first FINANCE. The second one and the access section's
    // FINANCE stay in the file.
    ClickRow(list, 0);
    click("cmdSetDelete");
    EXPECT_EQ(FileLines(path), (std::vector<std::string>{"STRAY", "[DEPARTME]", "FINANCE", "SECURITY", "[DESCRIPT]",
                                                         "WELDING", "YARD", "", "[SELECTAC]", "FINANCE"}));

    // A letter the file cannot hold is dropped where it was typed, and said so.
    boxes.clear();
    User::Retype(text, QStringLiteral("EUR"));
    // Starting from "EUR": the euro sign is refused and X is appended, giving "EURX". The Cyrillic
    // letter typed at position 1 is also refused, and "-" goes in there, giving "E-URX". That
    // makes two refusals, so two boxes.
    TypeText(text, QStringLiteral("\u20ACX"));
    text->setCursorPosition(1);
    TypeText(text, QStringLiteral("\u0416"));
    TypeText(text, QStringLiteral("-"));
    EXPECT_EQ(text->text(), "E-URX");
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, "This Character cannot be stored in a Built-in List");
    EXPECT_EQ(boxes.calls()[0].style, vb::vbExclamation);

    // An item that would read as a header is refused.
    boxes.clear();
    User::Retype(text, QStringLiteral("[NEW]"));
    click("cmdSetADD");
    ASSERT_EQ(boxes.calls().size(), 1u);
    // The refused item leaves the file at the same ten lines.
    EXPECT_EQ(FileLines(path).size(), 10u);

    // Another desk took the section out of the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "[SELECTAC]\r\nFINANCE\r\n";
    boxes.clear();
    User::Retype(text, QStringLiteral("YARD"));
    click("cmdSetADD");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.endsWith(": The list is no longer in the file"))
        << boxes.calls()[0].text.toStdString();
    // The Add reports the missing list and leaves the file as it was written.
    EXPECT_EQ(FileLines(path), (std::vector<std::string>{"[SELECTAC]", "FINANCE"}));

    // A missing file: the load error, and an Add makes no file.
    std::filesystem::remove(path);
    boxes.clear();
    click("cmdSetList");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Could not load the DL/INI Lists FILE LOAD ERROR");
    EXPECT_EQ(boxes.calls()[0].title, "Contact Brantholm and Quote [ LE-5-7853 ]");
    EXPECT_EQ(boxes.calls()[0].style, vb::vbCritical);
    User::Retype(text, QStringLiteral("YARD"));
    click("cmdSetADD");
    // Without the file, Add neither creates it nor writes the item anywhere.
    EXPECT_FALSE(std::filesystem::exists(path));

    // The note is hidden again when the window next opens.
    open();
    EXPECT_FALSE(control<QLabel>("lachanges")->isVisible());
}

namespace {

// The desk fixture is reused under its own name for the restart test.
class SetupRestartTest : public DeskWindowTest {};

} // namespace

TEST_F(SetupRestartTest, ReadOnlyAndNewDataFolderShutTheDeskAndKeepItsWork) {
    const std::string moved = folder.path() + "moved data";
    for (const char* sub : {"/Record", "/Status", "/photo"})
        std::filesystem::create_directories(moved + sub);
    openOn({2014, 3, 15, 10, 30, 0});
    click("cmdNEW");
    User::Retype(Control<QLineEdit>(main, "FirstNameTB"), QStringLiteral("Jo"));
    User::Retype(Control<QLineEdit>(main, "LastNameTB"), QStringLiteral("Li"));
    User::Choose(Control<QComboBox>(main, "Dept1CB"), QStringLiteral(" FINANCE"));
    User::Retype(Control<QLineEdit>(main, "CatOrganTB"), QStringLiteral("ACME LTD"));
    // The month file's line count is taken before the setup window opens, so the saved booking can
    // be counted.
    const std::size_t before = FileLines(monthFile("1403")).size();

    // The setup window is given the desk's main window as its parent and run modally over it, with
    // the desk still holding an unsaved booking.
    frmSetup setup(state, main);
    auto tickAndSave = OnNextModal([&](QWidget* w) {
        auto* readOnly = Control<QCheckBox>(w, "ckMakeSysRdO");
        QTest::mouseClick(readOnly, Qt::LeftButton, {}, QPoint(8, readOnly->height() / 2));
        // The folder's name changed at its end, the rest kept as shown.
        auto* dataBox = Control<QLineEdit>(w, "setNPTDTb");
        QTest::mouseClick(dataBox, Qt::LeftButton);
        QTest::keyClick(dataBox, Qt::Key_End);
        for (int i = 0; i < 12; ++i) // "Kestranedata"
            QTest::keyClick(dataBox, Qt::Key_Backspace);
        QTest::keyClicks(dataBox, "moved data");
        User::Click(w, "cmdsetOK");
    });
    boxes.clear();
    boxes.queue(vb::vbYes); // save the settings
    boxes.queue(vb::vbOK);  // the shut-down notice
    boxes.queue(vb::vbYes); // save the new booking
    // The three queued answers apply in order: save the settings, acknowledge the shutdown notice,
    // and save the open booking.
    main->RunModal(setup);
    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[1].text,
              "Kestrane will now shut down. Mode and other settings will be applied when you re-start");
    EXPECT_EQ(boxes.calls()[2].text, "New booking not saved:  Save it before you close?");
    EXPECT_FALSE(main->isVisible());
    // The booking adds one line to the month file in the folder the desk was running on. Nothing
    // is written to the new data folder.
    EXPECT_EQ(FileLines(monthFile("1403")).size(), before + 1) << "kept in the folder the desk ran on";
    EXPECT_FALSE(std::filesystem::exists(moved + "/Record/1403.vrf"));
    EXPECT_EQ(state.settings.ReadOnlyMode, "1");
}
