/*
 * Guards the settings behind a password in a fixed-size dialog that paints its own background,
 * padlock and three label buttons over face pictures. Keys in the password box go through
 * eventFilter to MPassWordTb_KeyPress, and the third button or Return leads to SubmitPassword;
 * PasswordRules decides each key, paste and submission, and the dialog carries out the decision by
 * changing prompts, the password mode and the new-password fields in the shared ProgramState.
 * Results flash through a Blink, and a success accepts the dialog when the flash ends. Any closing
 * other than accept, and any hide the dialog did not make itself, set SettingsGateFailed.
 */
#include "ui/admin/frmMPass.h"

#include "core/admin/PasswordRules.h"
#include "core/startup/UsrSettings.h"
#include "platform/Latin1Text.h"
#include "platform/MsgBox.h"
#include "platform/Pause.h"
#include "platform/VbKeys.h"
#include "ui/common/Blink.h"
#include "ui/common/Centre.h"
#include "ui/common/Errors.h"
#include "ui/common/Twips.h"
#include "ui/common/Widgets.h"
#include "ui/common/WindowKeys.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

const QColor PromptColour(0, 0, 192);
const QColor WrongColour(255, 0, 0);
const QColor SuccessColour(0, 128, 0);

const char* const MsgTitle = "Kestrane";

// The size of each painted button face; the label buttons are laid over faces of this size.
constexpr int FaceWidth = 94;
constexpr int FaceHeight = 25;
constexpr int LabelHeight = Twips::WholePixels(225);
// The width the three buttons are laid out for, and the least width the window takes.
constexpr int DesignWidth = 330;
constexpr int WindowHeight = 170;

// Wide enough for a window frame to show the whole caption beside its icon
// and three buttons, each about as wide as the title bar is high.
int WidthForCaption(const QWidget* window) {
    QFont bold = window->font();
    bold.setBold(true);
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    // With a 200-pixel bold caption and a 30-pixel title bar, 200 + 150 = 350 beats 330 and the
    // window is 350 wide.
    return std::max(DesignWidth, QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + 5 * titleBar);
}

// Paints one rounded, vertically shaded button face; buildFaces makes three of them for the
// normal, hovered and pressed looks.
QPixmap drawFace(const QColor& top, const QColor& bottom, const QColor& border) {
    QPixmap pm(FaceWidth, FaceHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, FaceHeight);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(border, 1));
    // The half-pixel offset puts the one-pixel border on pixel centres, so antialiasing draws it
    // sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, FaceWidth - 1, FaceHeight - 1), 7, 7);
    return pm;
}

QPixmap drawBackground(int w, int h) {
    QPixmap pm(w, h);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(252, 253, 255));
    g.setColorAt(1, QColor(214, 224, 238));
    p.fillRect(pm.rect(), g);
    return pm;
}

QPixmap drawButtonBar(int w, int h) {
    QPixmap pm(w, h);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(176, 190, 210));
    g.setColorAt(1, QColor(120, 136, 160));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(90, 104, 128));
    p.drawLine(0, 0, w, 0);
    return pm;
}

// Paints the padlock: a half-circle shackle (Qt arc angles are in sixteenths of a degree, so 180 *
// 16 is a half turn) with two short legs, a shaded body and a keyhole.
QPixmap drawPadlock() {
    QPixmap pm(36, 42);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(96, 96, 110), 4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(8, 3, 20, 24), 0, 180 * 16);
    p.drawLine(QPointF(8, 15), QPointF(8, 20));
    p.drawLine(QPointF(28, 15), QPointF(28, 20));
    QLinearGradient g(0, 18, 0, 42);
    g.setColorAt(0, QColor(250, 210, 90));
    g.setColorAt(1, QColor(196, 140, 30));
    p.setPen(QPen(QColor(130, 90, 20), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3.5, 18.5, 29, 22), 4, 4);
    p.setBrush(QColor(60, 40, 10));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(18, 27), 3, 3);
    p.drawRect(QRectF(16.5, 28, 3, 7));
    return pm;
}

// A caption that reacts to the mouse like a button and reports every press,
// move and release to the window. Tab reaches it, and Space or Return
// presses it as a click does.
class LabelButton : public QLabel {
    Q_OBJECT
  public:
    // Set by the dialog for each button; an unset one leaves its event doing nothing.
    std::function<void()> onDown, onMove, onKeyPress;
    std::function<void(int yTwips)> onUp;

    // Tab focus only: Tab reaches the button, but a click leaves the focus in the password box.
    LabelButton(const QString& text, QWidget* parent) : QLabel(text, parent) { setFocusPolicy(Qt::TabFocus); }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Space, Return or keypad Enter with any modifier other than the keypad flag is left to
        // QLabel, so Ctrl+Return is no press.
        if (!press || (e->modifiers() & ~Qt::KeypadModifier)) {
            QLabel::keyPressEvent(e);
            return;
        }
        // Held keys repeat, but only the first press acts.
        if (!e->isAutoRepeat() && onKeyPress)
            onKeyPress();
    }
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // A dotted rectangle marks the focused button, as a push button would.
        p.drawRect(rect().adjusted(2, 0, -3, -1));
    }
    void focusInEvent(QFocusEvent* e) override {
        QLabel::focusInEvent(e);
        // The focus rectangle depends on hasFocus, so the label is repainted when focus comes or
        // goes.
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLabel::focusOutEvent(e);
        update();
    }
    void mousePressEvent(QMouseEvent*) override {
        if (onDown)
            onDown();
    }
    void mouseMoveEvent(QMouseEvent*) override {
        if (onMove)
            onMove();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (onUp)
            onUp(Twips::FromPixels(static_cast<int>(std::floor(e->position().y()))));
    }
};

} // namespace

frmMPass::frmMPass(ProgramState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmMPass"));
    setWindowTitle(QStringLiteral("Kestrane Admin [ Password ] Required"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The size is fixed before the controls are built, since buildControls lays them out by
    // width().
    setFixedSize(WidthForCaption(this), WindowHeight);
    // Moves over the bare window reach mouseMoveEvent without a pressed button, so hover looks
    // clear when the mouse leaves a button.
    setMouseTracking(true);
    WindowKeys::Install(this);
    flash_ = new Blink(this, "flash");
    // The faces are made first because buildControls copies the normal face into every button.
    buildFaces();
    buildControls();
    // The designed prompt and its colour are what flashes fall back to until setInstruction
    // changes them.
    prompt_ = MPassInstructLa->text();
    promptColour_ = MPassInstructLa->palette().color(QPalette::WindowText);
}

void frmMPass::buildFaces() {
    // The three faces are kept as hidden labels and their pixmaps copied into the buttons' face
    // pictures.
    const auto hiddenPicture = [this](const char* name, const QPixmap& pm) {
        auto* l = Widgets::Named(new QLabel(this), name);
        l->setPixmap(pm);
        l->hide();
        return l;
    };
    SetMPS_N = hiddenPicture("SetMPS_N", drawFace(QColor(248, 248, 248), QColor(200, 200, 204), QColor(128, 128, 136)));
    SetMPS_O = hiddenPicture("SetMPS_O", drawFace(QColor(232, 244, 255), QColor(150, 204, 244), QColor(60, 127, 177)));
    SetMPS_X = hiddenPicture("SetMPS_X", drawFace(QColor(120, 150, 180), QColor(70, 100, 135), QColor(30, 40, 60)));
}

void frmMPass::buildControls() {
    const auto picture = [this](const char* name, const QRect& r, const QPixmap& pm) {
        auto* l = Widgets::Named(new QLabel(this), name);
        l->setGeometry(r);
        l->setPixmap(pm);
        l->setMouseTracking(true);
        // The dialog watches each picture, so a move over it resets the button faces.
        l->installEventFilter(this);
        return l;
    };
    const int w = width();
    PWBGnd = picture("PWBGnd", QRect(0, 0, w, WindowHeight), drawBackground(w, WindowHeight));
    PwBuBar = picture("PwBuBar", QRect(0, 118, w, 52), drawButtonBar(w, 52));
    Image1 = picture("Image1", QRect(16, 16, 36, 42), drawPadlock());

    MPassInstructLa = new QLabel(QStringLiteral("Enter Password"), this);
    MPassInstructLa->setObjectName(QStringLiteral("MPassInstructLa"));
    MPassInstructLa->setGeometry(66, 14, w - 80, 22);
    QFont bold = MPassInstructLa->font();
    bold.setBold(true);
    bold.setPointSize(10);
    MPassInstructLa->setFont(bold);
    QPalette pal = MPassInstructLa->palette();
    pal.setColor(QPalette::WindowText, PromptColour);
    MPassInstructLa->setPalette(pal);
    // Mouse events pass through the prompt to the background picture under it.
    MPassInstructLa->setAttribute(Qt::WA_TransparentForMouseEvents);

    MPassWordTb = new QLineEdit(this);
    MPassWordTb->setObjectName(QStringLiteral("MPassWordTb"));
    MPassWordTb->setGeometry(66, 46, w - 80, 24);
    MPassWordTb->setEchoMode(QLineEdit::Password);
    MPassWordTb->setMaxLength(PasswordRules::MaxLength);
    MPassWordTb->setMouseTracking(true);
    // The dialog's filter sees every key before the password box does, so it can swallow a key.
    MPassWordTb->installEventFilter(this);
    // Typed characters are judged key by key; this catches pasted text.
    connect(MPassWordTb, &QLineEdit::textEdited, this, [this](const QString& text) { checkEditedText(text); });

    const char* captions[3] = {"Change", "Cancel", "Ok"};
    for (int i = 0; i < 3; ++i) {
        // Buttons sit 100 pixels apart and shift by half the extra width: at 330 they start at 18,
        // 118 and 218, at 350 at 28, 128 and 228.
        const int x = 18 + (w - DesignWidth) / 2 + i * 100;
        Image2[i] = new QLabel(this);
        Image2[i]->setObjectName(QStringLiteral("Image2_%1").arg(i));
        Image2[i]->setGeometry(x, 131, FaceWidth, FaceHeight);
        Image2[i]->setPixmap(SetMPS_N->pixmap());
        // The face lets the mouse through to the label button above it.
        Image2[i]->setAttribute(Qt::WA_TransparentForMouseEvents);

        auto* b = new LabelButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("MPWLa_%1").arg(i));
        // The label is centred on its face: (25 - LabelHeight) / 2 from the face's top.
        b->setGeometry(x, 131 + (FaceHeight - LabelHeight) / 2, FaceWidth, LabelHeight);
        b->setAlignment(Qt::AlignCenter);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setMouseTracking(true);
        b->onDown = [this, i] { MPWLa_MouseDown(i); };
        b->onMove = [this, i] { MPWLa_MouseMove(i); };
        b->onUp = [this, i](int y) { MPWLa_MouseUp(i, y); };
        // A key press restores the faces and acts as a click, without the position check a mouse
        // release has.
        b->onKeyPress = [this, i] {
            ResetButtonFaces();
            pressButton(i);
        };
        MPWLa[i] = b;
    }
}

void frmMPass::centreWindow() {
    QRect area;
    // Centred on the frame of the parent's window, or, with no parent, on the usable area of this
    // window's screen or the primary screen; with no area found the window stays where it is.
    if (parentWidget())
        area = parentWidget()->window()->frameGeometry();
    else if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        Centre::At(this, area.center());
}

bool frmMPass::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowDeactivate: {
        // Only a return from another window of the program counts as a new
        // activation: not one from this window's own message boxes, nor from
        // another application.
        const QWidget* now = QApplication::activeWindow();
        // ownBoxes_ is above zero while this window shows a message box, so losing activation to
        // one of them does not count.
        leftForOtherWindow_ = ownBoxes_ == 0 && now && now != this;
        break;
    }
    case QEvent::WindowActivate:
        if (leftForOtherWindow_) {
            leftForOtherWindow_ = false;
            // Returning from another window of the program shows the prompt of the current mode
            // afresh.
            Form_Activate();
        }
        break;
    default:
        break;
    }
    return QDialog::event(e);
}

void frmMPass::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A show the window system makes, such as a restore, changes nothing; only an explicit show
    // reopens the window, centres it and shows the mode.
    if (e->spontaneous())
        return;
    unloaded_ = false;
    centreWindow();
    Form_Activate();
}

void frmMPass::hideEvent(QHideEvent* e) {
    // Hidden without one of the window's own closings: the gate stays shut.
    if (!e->spontaneous() && !unloaded_)
        state_.SettingsGateFailed = true;
    QDialog::hideEvent(e);
}

void frmMPass::done(int r) {
    // Marked before QDialog::done hides the window, so hideEvent does not also count this as a
    // failed gate.
    unloaded_ = true;
    flash_->stop();
    // Every ending but accept shuts the gate; accept leaves the flag as ShowPasswordMode last set
    // it.
    if (r != QDialog::Accepted)
        state_.SettingsGateFailed = true;
    QDialog::done(r);
}

bool frmMPass::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseMove) {
        ResetButtonFaces();
        // A move over any watched picture or the password box resets the faces and still reaches
        // its target.
        return false;
    }
    if (watched != MPassWordTb || e->type() != QEvent::KeyPress)
        return false;

    const auto* ke = static_cast<QKeyEvent*>(e);
    int k = 0;
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        k = vb::vbKeyReturn;
        break;
    case Qt::Key_Backspace:
        k = vb::vbKeyBack;
        break;
    case Qt::Key_Escape:
        k = vb::vbKeyEscape;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    // Delete is handed to the box whatever text it carries, so it still edits.
    case Qt::Key_Delete: // an editing key, whatever text it carries
        return false;
    default:
        if (ke->text().isEmpty())
            return false; // no character: cursor and editing keys
        // Only the first UTF-16 unit of the typed text is judged.
        k = ke->text().at(0).unicode();
    }
    MPassWordTb_KeyPress(k);
    // A key the handler set to 0 was used or refused and is swallowed; any other goes on to the
    // box, e.g. 'a' stays 97 and is typed.
    return k == 0;
}

void frmMPass::mouseMoveEvent(QMouseEvent* e) {
    ResetButtonFaces();
    QDialog::mouseMoveEvent(e);
}

void frmMPass::Form_Activate() {
    ShowPasswordMode();
}

void frmMPass::CancelPassword() {
    // reject ends in done, which shuts the gate.
    reject();
}

void frmMPass::PromptExistingPassword() {
    setInstructionText(QStringLiteral("Enter Existing Password"));
    MPWLa[2]->setText(QStringLiteral("Enter"));
    // verifyOld_ makes the next submission check the existing password and changes which
    // characters are allowed; Change is disabled meanwhile.
    verifyOld_ = true;
    MPWLa[0]->setEnabled(false);
    setEntryReady();
}

void frmMPass::ShowPasswordMode() {
    // After the window was left, a late step must not reopen the gate.
    if (unloaded_)
        return;
    // Every mode shown reopens the gate until the window ends otherwise.
    state_.SettingsGateFailed = false;
    switch (state_.SettingsPasswordMode) {
    case PasswordMode::Set:
        MPWLa[2]->setText(QStringLiteral("SET"));
        MPWLa[0]->setEnabled(false);
        setInstructionText(QStringLiteral("Set a Password or Phrase"));
        setEntryReady();
        break;
    case PasswordMode::Confirm:
        MPWLa[2]->setText(QStringLiteral("SET"));
        MPWLa[0]->setEnabled(false);
        setInstruction(QStringLiteral("Enter a New Password"), PromptColour);
        // Once its prompt is shown, Confirm is recorded as Set.
        state_.SettingsPasswordMode = PasswordMode::Set;
        setEntryReady();
        break;
    case PasswordMode::Enter:
        MPWLa[2]->setText(QStringLiteral("Enter"));
        MPWLa[0]->setEnabled(true);
        setInstruction(QStringLiteral("Enter Password"), PromptColour);
        setEntryReady();
        break;
    // No mode leaves the window as it is.
    case PasswordMode::None:
        break;
    }
}

void frmMPass::SubmitPassword() {
    using Outcome = PasswordRules::SubmitDecision::Outcome;
    // Another program sharing the settings file may have changed the password since this one read it.
    if (const std::optional<UserSettings> stored = modUsrSettings::StoredSettings(state_))
        state_.settings.SettingsPassword = stored->SettingsPassword;
    // The decision uses whether the old password is being checked, the mode, the typed bytes, the
    // stored password and the first entry of a new one.
    const PasswordRules::SubmitDecision d = PasswordRules::DecideSubmit(
        {verifyOld_, state_.SettingsPasswordMode, entryBytes(), state_.settings.SettingsPassword, state_.NewPassword1});

    // A result flashes while the window goes on: what is typed meanwhile is
    // the next entry, and nothing of it is lost.
    switch (d.outcome) {
    case Outcome::OldAccepted:
        // Keys and clicks during the short pause wait and are handled after it; the window may
        // have closed while other events ran, so nothing more is done then.
        StartUp::PauseHoldingInput(0.1);
        if (unloaded_)
            return;
        state_.SettingsPasswordMode = d.nextMode;
        verifyOld_ = false;
        ShowPasswordMode();
        break;
    case Outcome::OldRefused:
        setInstruction(QStringLiteral("Enter Existing Password"), PromptColour);
        MPWLa[2]->setText(QStringLiteral("Enter"));
        setEntryReady();
        flashInstruction(QStringLiteral("Incorrect Password"), WrongColour);
        break;
    case Outcome::TooShort:
        state_.NewPassword1 = d.entry;
        tell(QString::fromLatin1(d.refusal));
        state_.SettingsPasswordMode = d.nextMode;
        ShowPasswordMode();
        break;
    case Outcome::AskToConfirm:
        state_.NewPassword1 = d.entry;
        state_.SettingsPasswordMode = d.nextMode;
        setInstructionText(QStringLiteral("Confirm Password"));
        // The first button's caption shows Confirm while the second entry is awaited.
        MPWLa[0]->setText(QStringLiteral("Confirm"));
        setEntryReady();
        break;
    case Outcome::Mismatch:
        // The second entry is kept even though it differs from the first.
        state_.NewPassword2 = d.entry;
        tell(QString::fromLatin1(d.refusal));
        setInstructionText(QStringLiteral("Set a Password or Phrase"));
        MPWLa[2]->setText(QStringLiteral("SET"));
        MPassWordTb->clear();
        state_.SettingsPasswordMode = d.nextMode;
        break;
    case Outcome::SaveNew:
        state_.NewPassword2 = d.entry;
        state_.SettingsPasswordMode = d.nextMode;
        // Saved before the success is shown, so a failed save is never
        // announced as a new password.
        if (!saveNewPassword(d.entry))
            return;
        flashInstruction(QStringLiteral("New Password Set Ok"), SuccessColour, [this] { accept(); });
        break;
    case Outcome::Refused:
        MPWLa[2]->setText(QStringLiteral("Enter"));
        MPassWordTb->clear();
        ShowPasswordMode();
        flashInstruction(QStringLiteral("Incorrect Password"), WrongColour);
        break;
    case Outcome::Accepted:
        // Marked as given before the flash, so it holds while the flash runs and after accept.
        state_.SettingsPasswordGiven = true;
        flashInstruction(QStringLiteral("Password Accepted"), SuccessColour, [this] { accept(); });
        break;
    case Outcome::Nothing:
        break;
    }
}

bool frmMPass::saveNewPassword(const std::string& password) {
    const std::string oldPassword = state_.settings.SettingsPassword;
    const bool oldGiven = state_.SettingsPasswordGiven;
    // The new password is put in the program state first because SaveSettings saves from it, and
    // only the password member is written.
    state_.settings.SettingsPassword = password;
    state_.SettingsPasswordGiven = true;
    constexpr modUsrSettings::SettingsMember onlyPassword[] = {&UserSettings::SettingsPassword};
    const FileError err = modUsrSettings::SaveSettings(state_, onlyPassword);
    if (!err)
        return true;
    // On a failed save, the in-memory password and its given flag go back to what they were.
    state_.settings.SettingsPassword = oldPassword;
    state_.SettingsPasswordGiven = oldGiven;
    // The error box is counted as this window's own, so losing activation to it does not show the
    // mode again.
    ++ownBoxes_;
    Errors::Report(this, Errors::Place::PasswordSave, err);
    --ownBoxes_;
    // A failed save shuts the gate and closes the window.
    reject();
    return false;
}

void frmMPass::MPassWordTb_KeyPress(int& keyAscii) {
    using Action = PasswordRules::KeyDecision::Action;
    // Whether extended characters are allowed depends on the option, the old-password check and
    // the mode.
    const PasswordRules::KeyDecision d = PasswordRules::DecideKey(keyAscii, extendedAllowed());
    switch (d.action) {
    case Action::Pass:
        return;
    case Action::Submit:
        // Zeroing keyAscii tells eventFilter to swallow the key.
        keyAscii = 0;
        SubmitPassword();
        return;
    case Action::Leave:
        keyAscii = 0;
        MPassWordTb->clear();
        reject();
        return;
    case Action::Refuse:
        keyAscii = 0;
        tell(QString::fromLatin1(d.refusal));
        // A refused character clears the whole entry after the message.
        MPassWordTb->clear();
        return;
    }
}

void frmMPass::checkEditedText(const QString& text) {
    // Pasted text is judged as UTF-16, so characters above Latin-1 can be refused.
    const PasswordRules::EditDecision d = PasswordRules::DecideEditedText(text.toStdU16String(), extendedAllowed());
    if (d.refusal) {
        tell(QString::fromLatin1(d.refusal));
        MPassWordTb->clear();
    }
}

bool frmMPass::extendedAllowed() const {
    return PasswordRules::ExtendedAllowed(state_.options().allowExtPasswordChars(), verifyOld_,
                                          state_.SettingsPasswordMode);
}

void frmMPass::MPWLa_MouseDown(int i) {
    // A second press on the already pressed button changes nothing.
    if (buttonFace_ == ButtonFaces{ButtonFaces::Pressed, i})
        return;
    ResetButtonFaces();
    buttonFace_ = {ButtonFaces::Pressed, i};
    Image2[i]->setPixmap(SetMPS_X->pixmap());
}

void frmMPass::MPWLa_MouseMove(int i) {
    // No hover look shows while a button is pressed or on the already hovered button.
    if (buttonFace_ == ButtonFaces{ButtonFaces::Hovered, i} || buttonFace_.look == ButtonFaces::Pressed)
        return;
    ResetButtonFaces();
    buttonFace_ = {ButtonFaces::Hovered, i};
    Image2[i]->setPixmap(SetMPS_O->pixmap());
}

void frmMPass::MPWLa_MouseUp(int i, int yTwips) {
    ResetButtonFaces();
    // A release farther than -75 to 285 twips from the label top only restores the faces.
    if (yTwips < -75 || yTwips > 285)
        return;
    pressButton(i);
}

void frmMPass::pressButton(int i) {
    switch (i) {
    case ChangeButton:
        PromptExistingPassword();
        break;
    case CancelButton:
        CancelPassword();
        break;
    case OkButton:
        SubmitPassword();
        break;
    // Any other index does nothing.
    default:
        break;
    }
}

void frmMPass::ResetButtonFaces() {
    // Already normal: the faces are not set again on every mouse move.
    if (buttonFace_.look == ButtonFaces::AllNormal)
        return;
    buttonFace_ = {ButtonFaces::AllNormal, 0};
    for (QLabel* face : Image2)
        face->setPixmap(SetMPS_N->pixmap());
}

// A prompt given while a result flashes shows when the flash has ended.
void frmMPass::setInstruction(const QString& text, const QColor& colour) {
    prompt_ = text;
    promptColour_ = colour;
    if (!flash_->isRunning())
        showLine(prompt_, promptColour_);
}

void frmMPass::setInstructionText(const QString& text) {
    // Keeps the present prompt colour.
    setInstruction(text, promptColour_);
}

void frmMPass::showLine(const QString& text, const QColor& colour) {
    QPalette pal = MPassInstructLa->palette();
    pal.setColor(QPalette::WindowText, colour);
    MPassInstructLa->setPalette(pal);
    MPassInstructLa->setText(text);
}

void frmMPass::setEntryReady() {
    MPassWordTb->clear();
    MPassWordTb->setFocus();
}

void frmMPass::flashInstruction(const QString& text, const QColor& colour, std::function<void()> then) {
    showLine(text, colour);
    if (!then)
        then = [this] { showLine(prompt_, promptColour_); };
    flash_->start(
        4, 0.05, [this, text](bool shown) { MPassInstructLa->setText(shown ? text : QString()); }, std::move(then),
        0.9);
}

void frmMPass::tell(const QString& text) {
    // The count is raised only while the box is open, so event() can tell its activations apart
    // from another window's.
    ++ownBoxes_;
    MsgBox(text, vb::vbExclamation, QString::fromLatin1(MsgTitle), this);
    --ownBoxes_;
}

std::string frmMPass::entryBytes() const {
    // The entry as Latin-1 bytes, the form the stored password is compared and saved in.
    return Latin1::ToBytes(MPassWordTb->text());
}

#include "frmMPass.moc"
