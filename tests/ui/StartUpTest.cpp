/*
 * Drives StartUp::Main against a temporary program folder with scripted platform answers. It
 * checks the order of the start-up steps, the refusals for a second copy or a small screen, the
 * manifest file, the splash, and how settings are loaded, restored or reported. The fixture
 * records each step name passed to the step callback and runs onPause at the "pause" step, so a
 * test can inspect the splash while it stands. Every box goes to a RecordingResponder. TearDown
 * clears the platform answers and closes any main window still open.
 */
#include "UiTestSupport.h"
#include "core/startup/SettingsRecord.h"
#include "core/startup/UsrSettings.h"
#include "platform/Platform.h"
#include "platform/ShownPath.h"
#include "ui/desk/frmMain.h"
#include "ui/startup/StartUpMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Answers for a screen 1280 pixels wide and of the given height. The twips-per-pixel value feeds
// the screen check, which at 15 keeps the pixel height unchanged.
PlatformAnswers desktop(int heightPx, double twipsPerPixel = 15.0) {
    PlatformAnswers a;
    a.screenWidthPx = 1280;
    a.screenHeightPx = heightPx;
    a.twipsPerPixelX = a.twipsPerPixelY = twipsPerPixel;
    return a;
}

// A 1024-pixel-high screen with the system fields set. The refusal test shows these give
// IsXPOrLater true and WindowsVersion 6, and the manifest test turns ThemeActive off on top of
// them.
PlatformAnswers windows7Themed() {
    PlatformAnswers a = desktop(1024);
    a.system = {true, 6, 1, true, true};
    return a;
}

class StartUpTest : public ::testing::Test {
  protected:
    // Answers set by one test would otherwise reach the next one.
    void TearDown() override {
        Platform::ClearAnswers();
        closeMainWindow();
    }

    void closeMainWindow() {
        QApplication::processEvents(); // the window's activation, before a restart is made pending
        if (started.mainWindow) {
            state.RestartPending = true; // close without the question
            started.mainWindow->close();
            // Cleared so that a second call, such as TearDown's after a test already closed the
            // window, does nothing.
            started.mainWindow = nullptr;
        }
        QApplication::processEvents();
    }

    // Runs StartUp::Main once with the fixture's folder unless another is given. claimInstance
    // fails when otherCopyRuns is set, as it would with a second copy running. The result is also
    // kept in started for TearDown.
    StartUp::StartResult start(bool otherCopyRuns = false, const std::string& programFolder = {}) {
        StartUp::StartOptions o;
        o.programFolder = programFolder.empty() ? folder.path() : programFolder;
        o.claimInstance = [otherCopyRuns] { return !otherCopyRuns; };
        o.step = [this](const char* s) {
            steps.emplace_back(s);
            if (std::string(s) == "pause")
                onPause();
        };
        started = StartUp::Main(state, o);
        return started;
    }

    std::function<void()> onPause = [] {};
    TestProgramFolder folder;
    // Members initialise in declaration order, so this runs after folder is made and fills in the
    // empty month files before any test body. The comma expression leaves 0 in addFiles.
    int addFiles = (folder.addEmptyMonthFiles(), 0);
    ProgramState state;
    RecordingResponder boxes;
    std::vector<std::string> steps;
    StartUp::StartResult started;
};

// Returns the first shown top-level widget with this object name, or nullptr when none is visible.
QWidget* visibleTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

TEST_F(StartUpTest, SecondCopyIsRefusedAfterTheManifestIsWritten) {
    Platform::SetAnswers(windows7Themed());
    // The refusal comes after the manifest is written but before any settings file is saved.
    const auto result = start(/*otherCopyRuns=*/true);

    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.mainWindow, nullptr);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Kestrane Software is ALREADY RUNNING on this Machine    ");
    EXPECT_EQ(boxes.calls()[0].title, "Kestrane Start up");
    EXPECT_EQ(boxes.calls()[0].style, 48);
    EXPECT_TRUE(fs::exists(folder.path() + "Kestrane.exe.manifest"));
    EXPECT_FALSE(fs::exists(modUsrSettings::SettingsFilePath(state))) << "nothing is written on a refusal";
    EXPECT_TRUE(state.IsXPOrLater);
    EXPECT_EQ(state.WindowsVersion, 6);
}

TEST_F(StartUpTest, OnLinuxNoManifestIsWritten) {
    Platform::SetAnswers(desktop(1024));
    // Without the system answers, IsXPOrLater stays false and no manifest is made, even though the
    // copy is refused.
    start(/*otherCopyRuns=*/true);
    EXPECT_FALSE(state.IsXPOrLater);
    EXPECT_FALSE(fs::exists(folder.path() + "Kestrane.exe.manifest"));
}

TEST_F(StartUpTest, StaleManifestIsRemovedWhenVisualStylesAreOff) {
    PlatformAnswers a = windows7Themed();
    a.system.ThemeActive = false;
    Platform::SetAnswers(a);
    { std::ofstream(folder.path() + "Kestrane.exe.manifest") << "old"; }
    start();
    EXPECT_FALSE(fs::exists(folder.path() + "Kestrane.exe.manifest"));
}

TEST(StartUpScreen, HeightIsMeasuredAtFifteenTwipsPerPixel) {
    EXPECT_EQ(StartUp::ScreenHeightForCheck(768, 15.0), 768);
    EXPECT_EQ(StartUp::ScreenHeightForCheck(767, 15.0), 767);
    // At 12 twips per pixel, 768 pixels count as 768 × 12 / 15 = 614.4, cut to 614. That is below
    // the 768 a 15-twip screen passes with.
    EXPECT_EQ(StartUp::ScreenHeightForCheck(768, 12.0), 614);
}

TEST_F(StartUpTest, SmallScreenIsRefused) {
    Platform::SetAnswers(desktop(767));
    const auto result = start();
    EXPECT_NE(result.exitCode, 0);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Kestrane CANNOT RUN because it needs a higher Screen Resolution");
    EXPECT_EQ(boxes.calls()[0].title, "Kestrane Start up");
    EXPECT_EQ(boxes.calls()[0].style, 48);
    EXPECT_FALSE(fs::exists(modUsrSettings::SettingsFilePath(state)));
}

TEST_F(StartUpTest, HighDensityScreenOf768PixelsIsRefused) {
    // As in the worked 614 case above, this height fails the check even though it has 768 pixels.
    Platform::SetAnswers(desktop(768, 12.0));
    EXPECT_NE(start().exitCode, 0);
}

TEST_F(StartUpTest, FirstStartRestoresDefaultsAndShowsItOnTheSplash) {
    Platform::SetAnswers(desktop(768));
    bool splashShownWhileLoading = false;
    bool defaultsNoticeShown = false;
    // Runs at the "pause" step, while the splash is up and the main window is not yet shown.
    onPause = [&] {
        if (QWidget* splash = visibleTopLevel("frmSplash")) {
            splashShownWhileLoading = true;
            defaultsNoticeShown = splash->findChild<QLabel*>("laDefsa")->isVisible();
            // A key typed while the splash stands is the desk's once it shows.
            QTimer::singleShot(0, splash, [splash] { QTest::keyClick(splash, Qt::Key_F7); });
        }
    };
    const auto result = start();

    ASSERT_EQ(result.exitCode, 0);
    EXPECT_TRUE(boxes.calls().empty()) << boxes.calls()[0].text.toStdString();
    EXPECT_TRUE(state.SettingsReset);
    EXPECT_TRUE(splashShownWhileLoading);
    EXPECT_TRUE(defaultsNoticeShown);
    // A freshly written settings file is 4095 bytes, the same length as the unusable file in the
    // garbage test.
    EXPECT_EQ(fs::file_size(modUsrSettings::SettingsFilePath(state)), 4095u);
    EXPECT_EQ(state.settings.DataRoot, folder.path() + "Kestranedata");
    EXPECT_EQ(state.SiteName, "My Company");
    ASSERT_NE(result.mainWindow, nullptr);
    EXPECT_TRUE(result.mainWindow->isVisible());
    EXPECT_EQ(result.mainWindow->windowTitle(), "Brantholm Solutions Kestrane");
    QApplication::processEvents();
    EXPECT_EQ(visibleTopLevel("frmSplash"), nullptr) << "the splash is gone once the main window shows";
    // The wait checks that the F7 typed on the splash took effect on the desk once it showed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return result.mainWindow->findChild<QLineEdit*>("RegNoTB")->text() == "NEW Booking"; }, 10000));

    // The step callback receives each name in this order. "reset settings" is among them because
    // no settings file exists yet.
    const std::vector<std::string> expected{"program folder",   "windows version", "single instance", "screen",
                                            "start values",     "load settings",   "reset settings",  "splash",
                                            "main window load", "pause",           "main window show"};
    EXPECT_EQ(steps, expected);
}

TEST_F(StartUpTest, ProgramFolderIsKeptAsBytes) {
    Platform::SetAnswers(desktop(1024));
    for (const std::string name : {"caf\xc3\xa9", "caf\xe9"}) { // UTF-8, and Latin-1 that is no UTF-8
        const std::string programFolder = folder.path() + name + "/Kestrane/";
        fs::create_directories(programFolder);
        for (const char* d : {"_KSF", "KestraneDocs", "Kestranedata"})
            fs::copy(folder.path() + d, programFolder + d, fs::copy_options::recursive);
        for (const bool firstStart : {true, false}) {
            // The folder is passed without its trailing slash. Main must add the slash back,
            // change into the folder and keep its settings there.
            ASSERT_EQ(start(false, programFolder.substr(0, programFolder.size() - 1)).exitCode, 0);
            EXPECT_EQ(state.ProgramFolder, programFolder);
            // The current path is compared as bytes, so the Latin-1 name must come through without
            // re-encoding.
            EXPECT_EQ(fs::current_path().string() + "/", programFolder);
            EXPECT_EQ(state.SettingsReset, firstStart) << "saved at the first start, loaded at the next";
            EXPECT_EQ(state.settings.DataRoot, programFolder + "Kestranedata");
            closeMainWindow();
        }
    }
    EXPECT_TRUE(boxes.calls().empty()) << boxes.calls()[0].text.toStdString();
}

TEST_F(StartUpTest, UnusableSettingsFileIsKeptAsideAndTheDefaultsRestored) {
    Platform::SetAnswers(desktop(1024));
    // Random bytes of the real file's length, so only the content makes the file unusable.
    std::string garbage(4095, '\0');
    // The fixed seed gives the same garbage on every run.
    std::mt19937 random(17);
    for (char& c : garbage)
        c = static_cast<char>(random() >> 24);
    const std::string file = folder.path() + "_KSF/KSystem/qxsabusr.dat";
    std::ofstream(file, std::ios::binary).write(garbage.data(), static_cast<std::streamsize>(garbage.size()));

    ASSERT_EQ(start().exitCode, 0);
    EXPECT_TRUE(state.SettingsReset);
    EXPECT_EQ(state.settings, DefaultSettings(folder.path()));
    // The unusable file is kept byte for byte under the .bad suffix.
    std::ifstream kept(file + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    // A fresh load must find the restored defaults stored, not fall back to defaults again.
    ProgramState reloaded;
    reloaded.ProgramFolder = folder.path();
    EXPECT_EQ(modUsrSettings::LoadSettings(reloaded).source, modUsrSettings::SettingsSource::Stored);
    EXPECT_EQ(reloaded.settings, state.settings);

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, "Kestrane");
    EXPECT_EQ(boxes.calls()[0].style, 48);
    EXPECT_EQ(boxes.calls()[0].text,
              "The settings in " + ShownPath::Text(file) +
                  " could not be used (the file holds no settings Kestrane wrote); the file was kept as " +
                  ShownPath::Text(file + ".bad") + ".\n\nThe default settings have been restored. " +
                  "The data folder is now " + ShownPath::Text(folder.path() + "Kestranedata") + ".");
}

TEST_F(StartUpTest, SettingsThatCannotBeStoredAreToldOnce) {
    Platform::SetAnswers(desktop(1024));
    // A folder even root cannot write into: its place is taken by a file.
    fs::remove_all(folder.path() + "_KSF/KSystem");
    std::ofstream(folder.path() + "_KSF/KSystem") << "not a folder";

    ASSERT_EQ(start().exitCode, 0);
    EXPECT_TRUE(state.SettingsReset);
    EXPECT_EQ(state.settings, DefaultSettings(folder.path()));
    QStringList told; // the desk also says it cannot read its pick-lists there
    for (const MsgBoxCall& call : boxes.calls())
        if (call.title == "Kestrane")
            told << call.text;
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], "The settings could not be stored in " + ShownPath::Text(folder.path()) +
                           "_KSF/KSystem/qxsabusr.dat: Path not found.\n\nKestrane runs on its default settings and "
                           "tries to store them again at the next start.");
    // Failing to store the settings does not stop the start: the main window still shows.
    EXPECT_TRUE(started.mainWindow->isVisible());
}

TEST_F(StartUpTest, ProgramFolderGetsOneTrailingSeparator) {
    Platform::SetAnswers(desktop(1024));
    StartUp::StartOptions o;
    o.programFolder = "/";
    // Refusing the instance ends Main, yet the program folder is already set, and that is all this
    // test checks.
    o.claimInstance = [] { return false; };
    StartUp::Main(state, o);
    // The root folder already ends with a separator and gets no second one.
    EXPECT_EQ(state.ProgramFolder, "/");

    o.programFolder = folder.path().substr(0, folder.path().size() - 1);
    StartUp::Main(state, o);
    EXPECT_EQ(state.ProgramFolder, folder.path());
}
