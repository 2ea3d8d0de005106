/*
 * Helpers that let UI tests drive the program as a user would: a responder that records and
 * answers message boxes, a program folder copied into a temporary folder, watches for modal and
 * named windows, key and mouse gestures sent as real events, grid and file probes, a private CUPS
 * daemon, and the desk window fixture. A dialog opened with exec() blocks the test's own code, so
 * many helpers act from the event loop through short QTimers or QTest::qWaitFor polls. TakesKeys
 * is the shared readiness test: ShowActive, WaitForKeys and OnNextModal all wait on it before
 * input is sent. The fixture's SetUp runs before openOn, which pins the clock, builds frmMain on
 * the shared state and loads it; TearDown deletes the window before unpinning the clock and
 * clearing the platform answers.
 */
#include "UiTestSupport.h"
#include "platform/Pause.h"

#include <QBuffer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

RecordingResponder::RecordingResponder() {
    // Every call is recorded before it is answered, Shown ones included. Queued answers are used
    // once each, in queue order; a queued Shown (0) returns nullopt, which leaves the box to show
    // for real.
    SetMsgBoxResponder([this](const MsgBoxCall& call) -> std::optional<int> {
        calls_.push_back(call);
        if (!answers_.empty()) {
            const int a = answers_.front();
            answers_.pop_front();
            return a == Shown ? std::nullopt : std::optional<int>(a);
        }
        // With nothing queued the first button of the set answers: OK for OK/Cancel and unknown
        // sets, Yes for Yes/No and Yes/No/Cancel, Abort for Abort/Retry/Ignore, Retry for
        // Retry/Cancel.
        switch (call.buttons()) {
        case vb::vbOKCancel:
            return vb::vbOK;
        case vb::vbYesNo:
        case vb::vbYesNoCancel:
            return vb::vbYes;
        case vb::vbAbortRetryIgnore:
            return vb::vbAbort;
        case vb::vbRetryCancel:
            return vb::vbRetry;
        default:
            return vb::vbOK;
        }
    });
}

// The installed lambda captures this, so it is cleared before the object goes.
RecordingResponder::~RecordingResponder() {
    SetMsgBoxResponder(nullptr);
}

RealTimePauses::RealTimePauses() {
    StartUp::SetPauseScale(1.0);
}

// Sets TestPauseScale again, not whatever scale was in force when the constructor ran.
RealTimePauses::~RealTimePauses() {
    StartUp::SetPauseScale(TestPauseScale);
}

// Copy errors land in ec and are not checked, so a missing source folder leaves the copy short
// without failing here.
TestProgramFolder::TestProgramFolder() {
    const fs::path built = KESTRANE_PROGRAM_DIR;
    std::error_code ec;
    for (const char* d : {"_KSF", "KestraneDocs"})
        fs::copy(built / d, temp_.path() / d, fs::copy_options::recursive, ec);
    fs::remove(temp_.path() / "_KSF/KSystem/qxsabusr.dat", ec); // start without settings
    // The pick-lists as shipped (the build tree keeps whatever a run of the program edited).
    fs::copy_file(fs::path(KESTRANE_SOURCE_DIR) / "resources/_KSF/KSystem/KACustom.ini",
                  temp_.path() / "_KSF/KSystem/KACustom.ini", fs::copy_options::overwrite_existing, ec);
    for (const char* d : {"Record", "Status", "photo"})
        fs::create_directories(temp_.path() / "Kestranedata" / d);
    path_ = temp_.withSlash();
}

// Years 10 to 27 give 216 files, e.g. y=10, m=3 names "1003.vrf". Append mode creates a missing
// file and keeps an existing one's contents.
void TestProgramFolder::addEmptyMonthFiles() const {
    for (int y = 10; y <= 27; ++y)
        for (int m = 1; m <= 12; ++m) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d%02d.vrf", y, m);
            std::ofstream(path_ + "Kestranedata/Record/" + name, std::ios::app);
        }
}

// ProgramFolder and SystemPathSetting keep the trailing "/"; DataRoot is ".../Kestranedata"
// without one.
ProgramState TestProgramFolder::makeState() const {
    ProgramState s;
    s.ProgramFolder = path_;
    s.settings.DataRoot = path_ + "Kestranedata";
    s.settings.SystemPathSetting = path_;
    return s;
}

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Polls every 5 ms; the caller's unique_ptr owns the timer, and destroying it ends the connection
// with it.
std::unique_ptr<QTimer> OnNextModal(std::function<void(QWidget*)> action) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QTimer* t = timer.get();
    // A window already modal when the watch starts is the one the test is
    // in, not the one it waits for.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QObject::connect(t, &QTimer::timeout, [t, action, before]() {
        QWidget* modal = QApplication::activeModalWidget();
        // Not yet: keep polling while there is no modal, only the one captured at the start, or
        // one still holding its keys.
        if (!modal || modal == before || !TakesKeys(modal))
            return;
        // Stopped before the action, which may run a nested event loop, so the action is not
        // started again for another modal opened meanwhile.
        t->stop();
        // The action may delete the window; the QPointer turns null then and the close is skipped.
        const QPointer<QWidget> opened(modal);
        action(modal);
        if (opened && opened->isVisible())
            opened->close();
    });
    t->start();
    return timer;
}

OpeningWatch::OpeningWatch(const char* name, std::function<void(QWidget*)> inside)
    : name_(QString::fromLatin1(name)), inside_(std::move(inside)) {
    qApp->installEventFilter(this);
}

OpeningWatch::~OpeningWatch() {
    qApp->removeEventFilter(this);
}

bool OpeningWatch::eventFilter(QObject* watched, QEvent* event) {
    // Counts every Show of a widget with that object name, a second showing of the same window
    // included.
    if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == name_) {
        ++opened;
        const QPointer<QWidget> window(static_cast<QWidget*>(watched));
        // Queued with the window as context: the action runs after the show is handled, and is
        // dropped if the window is destroyed first. It captures this, so the watch has to outlive
        // the queued call.
        QTimer::singleShot(0, window, [this, window] { inside_(window); });
    }
    // Never consumes the event; the window shows as usual.
    return false;
}

namespace {
class SeesKeys : public QObject {
  public:
    bool seen = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        seen = true;
        // Consuming the probe keeps the Return from acting on the control.
        return true; // goes no further than the look
    }
};
} // namespace

bool TakesKeys(QWidget* window) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // A control's own filters run after the application's, which are where keys are held.
    SeesKeys look;
    target->installEventFilter(&look);
    QKeyEvent probe(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Delivered synchronously; application-wide filters see it first, and if one holds it,
    // look.seen stays false.
    QApplication::sendEvent(target, &probe);
    target->removeEventFilter(&look);
    return look.seen;
}

void CloseModalsLeftOpen() {
    static QTimer watch;
    static QPointer<QWidget> modal;
    static QElapsedTimer open;
    watch.setInterval(1000);
    QObject::connect(&watch, &QTimer::timeout, [] {
        QWidget* now = QApplication::activeModalWidget();
        // A new (or no) modal window restarts the clock for it.
        if (now != modal) {
            modal = now;
            open.start();
        } else if (modal && open.elapsed() > 60000) {
            ADD_FAILURE() << "a modal window was left open: " << modal->objectName().toStdString() << " \""
                          << modal->windowTitle().toStdString() << '"';
            modal->close();
            open.start();
        }
    });
    watch.start();
}

void TypeText(QWidget* target, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text.at(i));
        // A surrogate pair, such as an emoji taking two QChars, goes as one event.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        const bool newLine = one == u"\n";
        // Only a newline carries a key code (Return, text "\r"); every other character goes as key
        // 0 with its text alone.
        QKeyEvent press(QEvent::KeyPress, newLine ? int(Qt::Key_Return) : 0, Qt::NoModifier,
                        newLine ? QStringLiteral("\r") : one);
        QApplication::sendEvent(target, &press);
    }
}

#include "platform/Grid.h"
#include "platform/VbColor.h"
#include "ui/common/Blink.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <sstream>

namespace User {

void ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    // Limit of 20000 ms; failure is recorded but the key wait still follows.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 20000));
    WaitForKeys(window);
}

void WaitForStill(QWidget* window) {
    EXPECT_TRUE(QTest::qWaitFor(
        [window] {
            // Every child QTimer counts, not just blink timers.
            const QList<QTimer*> timers = window->findChildren<QTimer*>();
            return std::none_of(timers.begin(), timers.end(), [](const QTimer* t) { return t->isActive(); });
        },
        20000))
        << window->objectName().toStdString() << " still blinks";
}

void WaitForKeys(QWidget* window) {
    EXPECT_TRUE(QTest::qWaitFor([window] { return TakesKeys(window); }, 20000))
        << "keys do not reach " << window->objectName().toStdString();
}

void Click(QWidget* window, const char* buttonName) {
    // Control already records the failure when the button is missing; then nothing is clicked.
    if (auto* button = Control<QPushButton>(window, buttonName))
        QTest::mouseClick(button, Qt::LeftButton);
}

void ClickCell(QWidget* window, Grid* grid, int row, int col) {
    const QModelIndex cell = grid->model()->index(row, col);
    grid->scrollTo(cell);
    // The cell's centre is mapped from viewport to window coordinates so childAt finds whatever is
    // topmost there, e.g. an editor open over the cell.
    const QPoint at = grid->viewport()->mapTo(window, grid->visualRect(cell).center());
    QWidget* target = window->childAt(at);
    ASSERT_TRUE(target) << "nothing shows at the cell";
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
}

void ClickHeading(Grid* grid, int col) {
    QHeaderView* headings = grid->horizontalHeader();
    // The middle of the column's section, in the header viewport's coordinates.
    const QPoint at(headings->sectionViewportPosition(col) + headings->sectionSize(col) / 2, headings->height() / 2);
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, at);
}

void TabTo(QWidget* window, const char* name) {
    // At most 100 Tabs, stopping early if nothing has the focus.
    for (int i = 0; i < 100 && window->focusWidget() && window->focusWidget()->objectName() != name; ++i)
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(window->focusWidget()) << "nothing has the focus";
    EXPECT_EQ(window->focusWidget()->objectName().toStdString(), name);
}

void Press(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
}

void Type(const QString& text) {
    // One character per TypeText call, each sent to the widget focused at that moment.
    for (const QChar c : text)
        TypeText(QApplication::focusWidget(), QString(c));
    QApplication::processEvents(); // an item view commits an edit ended by Return in a queued call
}

void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    // Ctrl+A selects all, then Delete clears it before typing.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    TypeText(box, text);
}

void Choose(QComboBox* combo, const QString& text) {
    combo->setFocus();
    const int target = combo->findText(text);
    // ASSERT_GE returns from this function when the entry is missing.
    ASSERT_GE(target, 0) << "no entry " << text.toStdString();
    // Steps toward the target index; at most count()+1 keys, so a box that does not move ends the
    // loop.
    for (int i = 0; i <= combo->count() && combo->currentText() != text; ++i)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), text);
}

void Pick(QComboBox* combo, const QString& text) {
    const int target = combo->findText(text);
    ASSERT_GE(target, 0) << "no entry " << text.toStdString();
    // 5 px from the right edge, where the drop-down arrow sits.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 5, combo->height() / 2));
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    const QModelIndex entry = list->model()->index(target, combo->modelColumn(), combo->rootModelIndex());
    list->scrollTo(entry);
    const QPoint at = list->visualRect(entry).center();
    QTest::mouseMove(list->viewport(), QPoint(1, 1)); // off the arrow first, as a hand moves
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // Choosing an entry closes the list.
    EXPECT_FALSE(list->isVisible());
}

std::string AltKeysInEveryBox(QWidget* window, const char* keys) {
    QStringList changed;
    const auto press = [keys](QWidget* box) {
        box->setFocus();
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(box, Qt::Key(*k), Qt::AltModifier);
        // Reads *keys, so keys must hold at least one character.
        QTest::keyClick(box, Qt::Key(*keys), Qt::AltModifier | Qt::ShiftModifier);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        QString name = w->objectName();
        if (name.isEmpty() && w->parentWidget())
            name = w->parentWidget()->objectName(); // a drop-down's text box
        // Read-only boxes are skipped. The result reads "name: text | name: text", empty when no
        // box changed.
        if (auto* line = qobject_cast<QLineEdit*>(w); line && !line->isReadOnly()) {
            const QString before = line->text();
            press(line);
            if (line->text() != before)
                changed << name + QStringLiteral(": ") + line->text();
        } else if (auto* notes = qobject_cast<QPlainTextEdit*>(w); notes && !notes->isReadOnly()) {
            const QString before = notes->toPlainText();
            press(notes);
            if (notes->toPlainText() != before)
                changed << name + QStringLiteral(": ") + notes->toPlainText();
        }
    }
    return changed.join(QStringLiteral(" | ")).toStdString();
}

} // namespace User

bool WriteBitmap(const QImage& image, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Encoded in memory first, then written through std::ofstream, which takes the path as bytes.
    if (!image.save(&buffer, "BMP"))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    // False when the encoding or the write fails.
    return static_cast<bool>(out);
}

std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> lines;
    const std::string all = ss.str();
    std::size_t start = 0;
    // Splits on CR LF only; a lone LF stays inside a line. "a\r\nb" gives {"a","b"}; "a\r\n" gives
    // just {"a"}.
    while (start < all.size()) {
        const std::size_t end = all.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(all.substr(start));
            break;
        }
        lines.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void DeleteAtAnotherDesk(const std::string& monthFile, const std::string& regNo) {
    // All lines are read before the truncating open, which would otherwise empty the file first.
    const std::vector<std::string> lines = FileLines(monthFile);
    std::ofstream out(monthFile, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        if (line.compare(0, regNo.size(), regNo) != 0)
            out << line << "\r\n";
}

bool BlinksEnd(QWidget* window) {
    return QTest::qWaitFor(
        [window] {
            // Only Blink children count, unlike WaitForStill's check of every timer; the limit is
            // 20000 ms.
            const QList<Blink*> blinks = window->findChildren<Blink*>();
            return std::none_of(blinks.begin(), blinks.end(), [](const Blink* b) { return b->isRunning(); });
        },
        20000);
}

int ListedRows(Grid* grid) {
    int rows = 0;
    // Row 0 holds the headings; a row counts when its first cell is not blank after trimming.
    for (int r = 1; r < grid->Rows(); ++r)
        rows += grid->Cell(r, 0).Text().trimmed().isEmpty() ? 0 : 1;
    return rows;
}

long CellTextColour(Grid* grid, int row, int col) {
    // The cell's ForegroundRole colour, converted by ToVbColor.
    return ToVbColor(grid->model()->index(row, col).data(Qt::ForegroundRole).value<QColor>());
}

bool CellTakesTyping(Grid* grid, int row, int col) {
    return grid->model()->flags(grid->model()->index(row, col)).testFlag(Qt::ItemIsEditable);
}

#include <QStandardPaths>

#include <cups/cups.h>

namespace {
// The print system's commands live in the system's own folders, which a
// user's PATH may leave out.
QString printCommand(const QString& name) {
    const QString found = QStandardPaths::findExecutable(name);
    // PATH is searched first, then /usr/sbin and /usr/bin; an empty result means neither has the
    // command.
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin"}) : found;
}
} // namespace

TestPrintSystem::TestPrintSystem() {
    const std::string root = folder_.withSlash();
    for (const char* d : {"conf", "spool", "cache", "state", "tmp", "log"})
        fs::create_directories(root + d);
    const std::string socket = root + "cups.sock";
    // The daemon listens only on the socket in this folder, with no browsing, no web interface and
    // no authentication, and the default policy allows every operation.
    std::ofstream(root + "conf/cupsd.conf") << "Listen " << socket << "\nBrowsing No\nWebInterface No\n"
                                            << "DefaultAuthType None\n<Policy default>\n<Limit All>\n"
                                            << "Order deny,allow\n</Limit>\n</Policy>\n";
    // cupsd will not run its jobs as root; "lp" is the print system's own user.
    std::ofstream(root + "conf/cups-files.conf")
        << "ServerRoot " << root << "conf\nRequestRoot " << root << "spool\nCacheDir " << root << "cache\n"
        << "StateDir " << root << "state\nTempDir " << root << "tmp\nAccessLog " << root << "log/access\n"
        << "ErrorLog " << root << "log/error\nPageLog " << root << "log/page\nPrintcap " << root << "printcap\n"
        << "User lp\nGroup lp\nFileDevice Yes\n";
    // -f keeps cupsd in the foreground as the QProcess child, so terminate() reaches it.
    daemon_.start(printCommand(QStringLiteral("cupsd")),
                  {QStringLiteral("-f"), QStringLiteral("-c"), QString::fromStdString(root + "conf/cupsd.conf"),
                   QStringLiteral("-s"), QString::fromStdString(root + "conf/cups-files.conf")});
    qputenv("CUPS_SERVER", QByteArray::fromStdString(socket));
    // Called after the variable is set, so the library reads CUPS_SERVER afresh.
    cupsSetServer(nullptr); // the library keeps the server it found first
    EXPECT_TRUE(daemon_.waitForStarted(20000)) << "cupsd did not start";
    // The socket file shows up once cupsd listens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(socket); }, 10000)) << "cupsd does not listen";
    EXPECT_TRUE(run(QStringLiteral("lpadmin"), {"-p", "Q", "-E", "-v", "file:///dev/null"}));
    EXPECT_TRUE(run(QStringLiteral("lpadmin"), {"-d", "Q"}));
}

TestPrintSystem::~TestPrintSystem() {
    // Stops the daemon, then points the library back at the machine's own server.
    daemon_.terminate();
    daemon_.waitForFinished();
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

bool TestPrintSystem::run(const QString& command, const QStringList& arguments) {
    QProcess p;
    p.start(printCommand(command), arguments);
    // True only when the command ends within 20 s, by a normal exit with code 0.
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int TestPrintSystem::jobs() {
    QProcess p;
    // -W all lists finished jobs as well as pending ones, one line each.
    p.start(printCommand(QStringLiteral("lpstat")), {"-W", "all", "-o"});
    p.waitForFinished(20000);
    // Counts the non-empty lines; after a timeout it counts whatever was printed.
    return static_cast<int>(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size());
}

#include "platform/Platform.h"
#include "ui/desk/frmMain.h"

void DeskWindowTest::SetUp() {
    // Every test starts with default platform answers and all 216 empty month files.
    Platform::SetAnswers(PlatformAnswers{});
    folder.addEmptyMonthFiles();
}

void DeskWindowTest::TearDown() {
    // The window goes while the clock is still pinned and the answers still set.
    dropWindow();
    Clock::Unpin();
    Platform::ClearAnswers();
}

frmMain& DeskWindowTest::openOn(const LocalDateTime& now, bool shown) {
    // Any earlier window is deleted before the clock moves to the new "today".
    dropWindow();
    Clock::Pin(now);
    main = new frmMain(state);
    main->Form_Load();
    if (shown)
        User::ShowActive(main);
    return *main;
}

void DeskWindowTest::dropWindow() {
    // A plain delete sends no close event, so no closing questions are asked.
    delete main;
    main = nullptr;
}

void DeskWindowTest::click(const char* button) {
    User::Click(main, button);
}

std::string DeskWindowTest::monthFile(const char* yymm) const {
    // E.g. "1003" gives "<folder>/Kestranedata/Record/1003.vrf".
    return folder.path() + "Kestranedata/Record/" + yymm + ".vrf";
}
