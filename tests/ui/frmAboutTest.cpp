/*
 * Tests the about window and the main window's ways into it. They cover the version labels, F1
 * opening the help index through the desktop's URL handler, and the Config button's path through
 * the password window to the settings window. Modal windows are met by OnNextModal or OpeningWatch
 * callbacks, which close them so the click can return, and boxes are recorded instead of shown.
 * The last tests cover the logo's hover image, its mouse and keyboard activation, and the question
 * asked before the main window closes.
 */
#include "ui/startup/frmAbout.h"
#include "UiTestSupport.h"
#include "platform/ClickLabel.h"
#include "ui/desk/frmMain.h"
#include "ui/startup/Artwork.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets its own program folder and a state made from it.
class AboutTest : public ::testing::Test {
  protected:
    TestProgramFolder folder;
    ProgramState state = folder.makeState();
    RecordingResponder boxes;
};

// Takes the URLs the desktop would be asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    // One entry for each open call, in order.
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

// Same path as a user's click. Any modal window the handler opens runs inside click(), so the
// watches must close it for the call to return.
void clickConfig(frmAbout& about) {
    about.findChild<QPushButton*>("cmdConfig")->click();
}

} // namespace

TEST_F(AboutTest, ShowsTheVersion) {
    frmAbout about(state);
    EXPECT_EQ(about.windowTitle(), "Brantholm Solutions Kestrane");
    EXPECT_EQ(about.findChild<QLabel*>("laFileVer")->text(), "2.05");
    EXPECT_EQ(about.findChild<QLabel*>("laBuildno")->text(), "0544");
    EXPECT_EQ(about.findChild<QLabel*>("VerLa")->text(), "V2.05.0544 ");
    EXPECT_EQ(about.findChild<QPushButton*>("cmdAboutOK")->text(), "Ok");
    EXPECT_EQ(about.findChild<QPushButton*>("cmdConfig")->text(), "Config...");
}

TEST_F(AboutTest, F1OpensTheIndexPage) {
    UrlRecorder desktop;
    // Qt calls the slot by the name "open", so that slot must keep its name and its QUrl
    // parameter.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    frmAbout about(state);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&about, &f1);
    // Removed straight away, so no later test reaches this recorder, which is destroyed at the end
    // of the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(state.HelpTopic, 90);
    // The desktop's opener takes the page's bytes back from the URL's escapes.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(QByteArray::fromPercentEncoding(desktop.opened[0].toEncoded()).toStdString(),
              "file://" + folder.path() + "KestraneDocs/index.html");
}

TEST_F(AboutTest, GivenPasswordIsKeptWhenPreserved) {
    // With the password given and preserved, it is not asked for again.
    state.settings.PreservePassword = "1";
    state.SettingsPasswordGiven = true;
    frmAbout about(state);
    about.show();
    QString opened;
    // The watch lives until the end of the scope. It meets the next modal window, notes its name
    // and closes it so the click can return.
    auto watch = OnNextModal([&](QWidget* w) {
        opened = w->objectName();
        w->close();
    });
    clickConfig(about);
    EXPECT_EQ(opened, "frmSetup") << "straight to the settings";
    EXPECT_FALSE(about.isVisible()) << "the about window closes after the settings";
}

TEST_F(AboutTest, CancelledPasswordKeepsTheAboutWindowOpen) {
    state.settings.PreservePassword = "0";
    state.SettingsPasswordGiven = true; // not preserved: asked again
    frmAbout about(state);
    about.show();
    QStringList opened;
    std::unique_ptr<QTimer> settingsWatch;
    auto watch = OnNextModal([&](QWidget* w) {
        opened << w->objectName();
        w->close();
        // A second watch, armed from inside the first, would catch a settings window if one opened
        // after the password window.
        settingsWatch = OnNextModal([&](QWidget* next) {
            opened << next->objectName();
            next->close();
        });
    });
    clickConfig(about);
    EXPECT_EQ(opened, QStringList{"frmMPass"}) << "no settings window";
    EXPECT_EQ(state.SettingsPasswordMode, PasswordMode::Enter);
    EXPECT_TRUE(state.SettingsGateFailed);
    EXPECT_TRUE(about.isVisible());
}

// Typed the moment the password window shows, the password lands in its
// box, but neither the Return typed with it nor one held down from before
// answers the window until it could have been seen; a Return then does.
TEST_F(AboutTest, RightPasswordOpensTheSettingsOnce) {
    state.settings.SettingsPassword = "KJW";
    frmAbout about(state);
    about.show();
    const RealTimePauses realTime;
    std::unique_ptr<QTimer> settingsWatch;
    QString settingsOpened, typed;
    bool stayed = false;
    // Runs its callback when the password window opens, while that window is still shown.
    OpeningWatch password("frmMPass", [&](QWidget* w) {
        auto* box = Control<QLineEdit>(w, "MPassWordTb");
        // Types the password and a Return at once, before the window could have been seen.
        TypeText(box, "KJW\n");
        typed = box->text();
        stayed = w->isVisible();
        // Waits until the window would take keys; only from then on may a Return answer it.
        User::WaitForKeys(w);
        // An auto-repeated Return, like a key held down from before. It must not answer the
        // window.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(box, &repeated);
        stayed = stayed && w->isVisible();
        // This fresh Return is the one that answers the window.
        TypeText(box, "\n");
        User::WaitForStill(w); // "Password Accepted" flashes, then the window closes
        if (w->isVisible())
            w->close();
        settingsWatch = OnNextModal([&](QWidget* next) {
            settingsOpened = next->objectName();
            next->close();
        });
    });
    clickConfig(about);
    EXPECT_EQ(typed, "KJW");
    EXPECT_TRUE(stayed) << "a Return answered the password window unseen";
    EXPECT_EQ(settingsOpened, "frmSetup");
    EXPECT_FALSE(state.SettingsGateFailed);
    EXPECT_TRUE(state.SettingsPasswordGiven);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutTest, NoPasswordYetAsksToSetOne) {
    // Only blanks count as no password, so Config asks to set one.
    state.settings.SettingsPassword = "   ";
    frmAbout about(state);
    about.show();
    auto watch = OnNextModal([](QWidget* w) { w->close(); });
    clickConfig(about);
    EXPECT_EQ(state.SettingsPasswordMode, PasswordMode::Set);
}

TEST_F(AboutTest, MainWindowLogoOpensAbout) {
    frmMain main(state);
    main.show();
    auto* logo = Control<ClickLabel>(&main, "qxlogoIM");
    const auto moveOver = [](QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    // Compares the logo's pixels with the hover form of the maker artwork.
    const auto hovered = [&] { return logo->pixmap().toImage() == Artwork::MakerLogo(true).toImage(); };
    moveOver(logo, QPoint(20, 20));
    EXPECT_TRUE(hovered());
    // Moving over the main window, away from the logo, drops the hover image.
    moveOver(&main, QPoint(700, 500));
    EXPECT_FALSE(hovered());

    QString opened;
    auto watch = OnNextModal([&](QWidget* w) {
        opened = w->objectName();
        w->close();
    });
    moveOver(logo, QPoint(20, 20));
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(opened, "frmAbout");
    // Once the about window has closed, the logo is no longer shown as hovered.
    EXPECT_FALSE(hovered());

    // The keys reach it too: Tab, then Return or Space.
    User::ShowActive(&main);
    // Tab moves focus to the logo so that Return and Space act on it.
    User::TabTo(&main, "qxlogoIM");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        opened.clear();
        auto byKey = OnNextModal([&](QWidget* w) {
            opened = w->objectName();
            w->close();
        });
        User::Press(&main, key);
        EXPECT_EQ(opened, "frmAbout") << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(AboutTest, ClosingTheMainWindowAsksFirst) {
    frmMain main(state);
    main.show();
    // The queued Cancel answers only the first box, so the window must stay open.
    boxes.queue(vb::vbCancel);
    main.close();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "This will close your current session of Kestrane");
    EXPECT_EQ(boxes.calls()[0].title, "Kestrane");
    EXPECT_EQ(boxes.calls()[0].style, vb::vbOKCancel | vb::vbInformation);
    EXPECT_TRUE(main.isVisible());

    main.close(); // answered OK
    EXPECT_FALSE(main.isVisible());

    main.show();
    boxes.clear();
    // With a restart pending the question is skipped, which closeMainWindow in the start-up tests
    // relies on.
    state.RestartPending = true;
    main.close();
    EXPECT_TRUE(boxes.calls().empty()) << "a pending restart closes without asking";
    EXPECT_FALSE(main.isVisible());
}

#include "frmAboutTest.moc"
