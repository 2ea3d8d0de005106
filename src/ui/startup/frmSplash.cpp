/*
 * Builds a frameless, fixed-size splash window showing the artwork, the program name, the file
 * version and build number, and a warning label that appears only when the program state records a
 * settings reset. The constructor places every child at fixed pixel positions and then runs
 * Form_Load, which centres the window and fills the version labels. While the splash is up, every
 * key press and release it receives is copied into keysTyped_ instead of being handled. HandKeysTo
 * later replays those copies, in arrival order, into another window and empties the list.
 */
#include "ui/startup/frmSplash.h"

#include "ui/common/Centre.h"
#include "ui/common/Widgets.h"
#include "ui/startup/Artwork.h"
#include "ui/startup/VersionLabels.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Widgets;

// state is kept by reference, so the caller's ProgramState must outlive the splash; the flags make
// it a frameless splash-screen window.
frmSplash::frmSplash(const ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), state_(state) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Kestrane starting"));
    // The bands and labels below assume this 480 by 300 size: the bottom band at y 290 with height
    // 10 ends exactly at the lower edge.
    setFixedSize(480, 300);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(245, 247, 250));
    setPalette(pal);

    // Two decorative bands, top and bottom.
    auto* bandTop = new QFrame(this);
    bandTop->setObjectName(QStringLiteral("Shape1"));
    bandTop->setGeometry(0, 0, 480, 10);
    bandTop->setStyleSheet(QStringLiteral("background: #1e468c;"));
    auto* bandBottom = new QFrame(this);
    bandBottom->setObjectName(QStringLiteral("Shape2"));
    bandBottom->setGeometry(0, 290, 480, 10);
    bandBottom->setStyleSheet(QStringLiteral("background: #f0be3c;"));

    // The artwork is asked for at 110 pixels, the size of the 110 by 110 label it fills.
    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(Artwork::ProductLogo(110));
    Image1->setGeometry(30, 40, 110, 110);

    auto* name = new QLabel(QStringLiteral("Kestrane"), this);
    QFont big = name->font();
    big.setPointSize(28);
    big.setBold(true);
    name->setFont(big);
    name->setStyleSheet(QStringLiteral("color: #1e468c;"));
    name->setGeometry(160, 50, 300, 50);

    auto* maker = new QLabel(QStringLiteral("Brantholm Solutions"), this);
    maker->setGeometry(162, 100, 300, 24);

    // Each caption sits beside an empty value label 93 pixels to its right, with the two rows 22
    // pixels apart; FillLabels fills the value labels.
    Named(Caption(this, QStringLiteral("File Version:"), QRect(162, 160, 90, 20)), "Label1");
    laFileVer = Named(Caption(this, QString(), QRect(255, 160, 80, 20)), "laFileVer");
    Named(Caption(this, QStringLiteral("Build No:"), QRect(162, 182, 90, 20)), "Label2");
    laBuildno = Named(Caption(this, QString(), QRect(255, 182, 80, 20)), "laBuildno");

    Named(Caption(this, QStringLiteral("Windows XP/7 "), QRect(30, 230, 200, 20)), "Label3");
    Named(Caption(this, QStringLiteral("Includes QX Encryption"), QRect(30, 252, 200, 20)), "Label4");

    // Starts hidden; only FillLabels shows it, and only when SettingsReset is set, so an ordinary
    // start never shows it.
    laDefsa = Named(Caption(this, QStringLiteral("Defaulf Settings Applied"), QRect(260, 252, 200, 20)), "laDefsa");
    laDefsa->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    laDefsa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    laDefsa->hide();

    // Must come last, because FillLabels writes into laFileVer, laBuildno and laDefsa, which are
    // only set above.
    Form_Load();
}

void frmSplash::Form_Load() {
    CentreForm();
    FillLabels();
}

void frmSplash::CentreForm() {
    Centre::FrameOnScreen(this);
}

void frmSplash::FillLabels() {
    VersionLabels::FillVersion(laFileVer, laBuildno);
    // Nothing hides the label again, so once shown it stays for the life of the splash.
    if (state_.SettingsReset)
        laDefsa->show();
}

frmSplash::~frmSplash() = default;

namespace {
// A key sent on from the program rather than the keyboard, which is what
// lets the desk's shortcuts see it.
std::unique_ptr<QKeyEvent> SentOn(const QKeyEvent& key) {
    // The copy keeps the type, key, modifiers, text, repeat flag and count, and the splash owns
    // it, so it can be replayed after the handler has returned.
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                                       key.count());
}
} // namespace

// The base class never sees the key, so nothing typed acts on the splash itself; releases are kept
// too, so the target later sees each press followed by its release.
void frmSplash::keyPressEvent(QKeyEvent* event) {
    keysTyped_.push_back(SentOn(*event));
}

void frmSplash::keyReleaseEvent(QKeyEvent* event) {
    keysTyped_.push_back(SentOn(*event));
}

// window must not be null. The focus widget is looked up again for each key, so a key that moves
// focus sends the keys after it to the new focus; with no focus widget, the window itself takes
// the key.
void frmSplash::HandKeysTo(QWidget* window) {
    for (std::unique_ptr<QKeyEvent>& key : keysTyped_) {
        QWidget* to = window->focusWidget() ? window->focusWidget() : window;
        QApplication::sendEvent(to, key.get());
    }
    // Emptied after the replay, so a second call sends nothing.
    keysTyped_.clear();
}
