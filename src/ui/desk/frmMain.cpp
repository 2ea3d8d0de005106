/*
 * Runs the booking desk's main window. The constructor lays out three frames, creates the panels
 * inside them, wires their signals to each other and to this window, and maps the shortcut keys;
 * Form_Load, called after construction, then sets the panels up from the options and today's date.
 * Every modal window opened from here goes through RunModal, so the activation step afterwards
 * shows any status a child window left in ProgramState, retries a pending pass store and re-reads
 * the photo and pass labels. A repeating timer ticks the time grid and restores the plain caption,
 * while status messages blink in the caption and hold that timer off. Closing asks for
 * confirmation and offers unsaved work unless a restart is pending.
 */
#include "ui/desk/frmMain.h"

#include "core/Clock.h"
#include "core/desk/ListDate.h"
#include "core/startup/Helpers.h"
#include "platform/ClickLabel.h"
#include "platform/Latin1Text.h"
#include "platform/MsgBox.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/VbKeys.h"
#include "ui/common/Blink.h"
#include "ui/common/Centre.h"
#include "ui/common/KeysHeld.h"
#include "ui/common/OpenGuard.h"
#include "ui/common/Twips.h"
#include "ui/common/Widgets.h"
#include "ui/common/WindowKeys.h"
#include "ui/desk/ArrivalPanel.h"
#include "ui/desk/BookingCommands.h"
#include "ui/desk/BookingFormPanel.h"
#include "ui/desk/ListDatesPanel.h"
#include "ui/desk/ListsPanel.h"
#include "ui/desk/TimeGridPanel.h"
#include "ui/desk/frmDetail.h"
#include "ui/desk/frmPDetail.h"
#include "ui/maintenance/SampleDataRun.h"
#include "ui/maintenance/frmMultiDelete.h"
#include "ui/passes/frmPass.h"
#include "ui/startup/Artwork.h"
#include "ui/startup/frmAbout.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QShortcut>
#include <QTimer>

using namespace Widgets;

namespace {
// Every caption the window shows starts from this text; status messages are appended to it, and
// the timer puts it back on its own.
const QString PlainCaption = QStringLiteral("Brantholm Solutions Kestrane");

// The window's outer height counts its title bar and borders too; the layout
// rule is written for that height.
constexpr int FrameAllowancePx = 30;
} // namespace

frmMain::frmMain(ProgramState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(PlainCaption);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    setFont(f);
    // With tracking on, moves without a button held reach mouseMoveEvent, which is what ends the
    // logo's hover picture.
    setMouseTracking(true);
    WindowKeys::Install(this);

    // Order matters: connectPanels needs the panels and the logo label that buildFrame creates.
    buildFrame();
    connectPanels();
    buildKeyMap();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each tick advances the time grid's clock and resets the caption, which ends a status message
    // left standing after its blink.
    Timer1->setInterval(13000);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    Timer1->start();
    captionBlink_ = new Blink(this, "captionBlink");

    resize(1013, 700);
}

frmMain::~frmMain() = default;

void frmMain::buildFrame() {
    // These rectangles are the narrow-window layout; Form_Resize later moves Fraim5 and Fraim4
    // sideways on wide windows but never changes their sizes.
    Fraim1 = Frame(this, "Fraim1", QRect(6, 4, 202, 334));
    Fraim5 = Frame(this, "Fraim5", QRect(214, 4, 180, 334));
    Fraim4 = Frame(this, "Fraim4", QRect(400, 4, 552, 334));
    // Mouse moves over these two frames would otherwise go unseen without a button held;
    // unhandled, they pass on to this window and reset the logo's hover picture.
    for (QWidget* surface : {static_cast<QWidget*>(Fraim4), static_cast<QWidget*>(Fraim5)})
        surface->setMouseTracking(true);

    // Construction follows the references each panel takes: arrival needs the form, lists need the
    // dates and arrival, and the commands need all five, so they come last.
    dates_ = new ListDatesPanel(state_, Fraim1, this);
    form_ = new BookingFormPanel(state_, Fraim4, this);
    arrival_ = new ArrivalPanel(state_, Fraim4, this, *form_);
    lists_ = new ListsPanel(state_, Fraim1, this, *dates_, *arrival_);
    times_ = new TimeGridPanel(state_, Fraim5, this);
    // The commands report through this callback: an empty message puts the plain caption back at
    // once, and any other text blinks as a status.
    commands_ = new BookingCommands(state_, this, {*form_, *times_, *arrival_, *lists_, *dates_},
                                    [this](const QString& message) {
                                        if (message.isEmpty())
                                            showPlainCaption();
                                        else
                                            ShowCaptionStatus(message);
                                    });

    qxlogoIM = Named(new ClickLabel(this), "qxlogoIM");
    qxlogoIM->setPixmap(Artwork::MakerLogo(false));
    qxlogoIM->setToolTip(QStringLiteral(" About Kestrane "));
    qxlogoIM->setCursor(Qt::PointingHandCursor);
    qxlogoIM->setFocusPolicy(Qt::TabFocus); // the only way to the settings: the keys must reach it
    qxlogoIM->setAccessibleName(QStringLiteral("About Kestrane"));
    qxlogoIM->setMouseTracking(true);
    // Pixel positions of the logo and the help hint; Form_Resize moves the logo horizontally, and
    // Label19 follows it.
    qxlogoIM->setGeometry(961, 8, 44, 44);
    Label19 = Named(Caption(this, QStringLiteral("[F1] for Help"), 961, 56, 50), "Label19");
    Label19->setWordWrap(true);
    Label19->resize(50, 34);
}

void frmMain::connectPanels() {
    // Choosing a day or month lists it, a written arrival or departure status refreshes the list,
    // a stamp sends focus back to the find box, and a chosen row opens its booking through the
    // commands.
    connect(dates_, &ListDatesPanel::dayChosen, lists_, &ListsPanel::listChosenDay);
    connect(dates_, &ListDatesPanel::monthChosen, lists_, &ListsPanel::listChosenMonth);
    connect(arrival_, &ArrivalPanel::statusWritten, lists_, &ListsPanel::RefreshCurrentList);
    connect(arrival_, &ArrivalPanel::stamped, lists_, &ListsPanel::focusFindBox);
    connect(lists_, &ListsPanel::rowChosen, commands_, &BookingCommands::StatGrid_RowChosen);
    connect(lists_, &ListsPanel::stampIn, arrival_, &ArrivalPanel::cmdIN_Click);
    connect(lists_, &ListsPanel::stampOut, arrival_, &ArrivalPanel::cmdOUT_Click);
    // The test-data button and the form's pass, multi-delete, personal and more buttons are
    // handled by this window rather than by the panels.
    connect(lists_, &ListsPanel::testDataClicked, this, &frmMain::Command1_Click);
    connect(form_, &BookingFormPanel::newClicked, commands_, &BookingCommands::cmdNEW_Click);
    connect(form_, &BookingFormPanel::saveClicked, commands_, &BookingCommands::cmdSAVE_Click);
    connect(form_, &BookingFormPanel::deleteClicked, commands_, &BookingCommands::cmdDelete_Click);
    connect(form_, &BookingFormPanel::passClicked, this, &frmMain::cmdGetCARD_Click);
    connect(form_, &BookingFormPanel::multiDeleteClicked, this, &frmMain::cmdMultiDELETE_Click);
    connect(form_, &BookingFormPanel::personalClicked, this, &frmMain::CmdPersonal_Click);
    connect(form_, &BookingFormPanel::moreClicked, this, &frmMain::cmdMore_Click);
    connect(form_, &BookingFormPanel::pickListsRead, lists_, &ListsPanel::setPickLists);
    connect(qxlogoIM, &ClickLabel::clicked, this, &frmMain::qxlogoIM_Click);
    connect(qxlogoIM, &ClickLabel::mouseMoved, this, &frmMain::qxlogoIM_MouseMove);
}

// Must run after construction and before the desk is used: it records the session's read-only
// option and data folder, which Form_Unload relies on, and only then fills the panels.
void frmMain::Form_Load() {
    if (!state_.options().startFullScreen())
        CentreForm();
    else
        setWindowState(windowState() | Qt::WindowMaximized);
    // Form_Unload goes by these copies, not by the options as they stand at closing.
    sessionReadOnly_ = state_.options().readOnly();
    sessionDataRoot_ = state_.settings.DataRoot;
    SetUpControls();
    form_->LoadCustomLists();
    times_->BuildTimeGridMonth();
    lists_->InitStatGridRows();
}

void frmMain::CentreForm() {
    Centre::FrameOnWorkArea(this);
}

int frmMain::RunModal(QDialog& dialog) {
    // exec blocks until the dialog closes; the result comes back only after Form_Activate has
    // handled whatever the dialog left pending.
    const int result = dialog.exec();
    Form_Activate();
    return result;
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag limits this deferred activation to the first show; after that, RunModal runs it.
    if (!firstShowDone_) {
        firstShowDone_ = true;
        // Activation runs once the window is up, as after any modal window.
        QTimer::singleShot(0, this, &frmMain::Form_Activate);
    }
}

// Runs after the first show and after every modal window. A pending restart closes the desk at
// once, and Form_Unload then skips its confirmation question.
void frmMain::Form_Activate() {
    state_.HelpTopic = StartUp::HelpTopics::Desk;
    if (state_.RestartPending) {
        MsgBox(QStringLiteral("Kestrane will now shut down. Mode and other settings will be applied when you re-start"),
               vb::vbInformation, QStringLiteral("Kestrane"), this);
        close();
        return;
    }
    // A status left by a child window, such as a multi-delete, is shown once: the flag is cleared
    // before the caption blinks, and the current list is refreshed because the child may have
    // changed the files behind it.
    if (state_.StatusPending) {
        state_.StatusPending = false;
        ShowCaptionStatus(Latin1::FromBytes(state_.StatusMessage));
        lists_->RefreshCurrentList();
    }
    // A pass store that fails stays pending, and the next activation tries again,
    // as long as its booking is still the one open.
    if (state_.CurrentRecord.RegNo != state_.PassRegNo)
        state_.PassChanged = state_.PassRevokeRequest = false;
    // In read-only mode nothing is written and the pending change is dropped; otherwise
    // PassChanged clears only when UpdateRecord succeeds.
    if (state_.PassChanged || state_.PassRevokeRequest) {
        if (state_.options().readOnly() || commands_->UpdateRecord())
            state_.PassChanged = false;
    }
    // The photo and pass labels are re-read on every activation, so they show what any closed
    // window left.
    form_->ShowPhotoLabel();
    form_->ShowPassLabel();
}

// --- Key map -------------------------------------------------------------------

void frmMain::Form_KeyDown(KeyCommand command) {
    // Each command goes to the panel or command object that owns it; only GetCard is handled here,
    // because it opens the pass window through RunModal.
    switch (command) {
    case KeyCommand::Save:
        commands_->cmdSAVE_Click();
        break;
    case KeyCommand::GetAny:
        lists_->cmdGetAny_Click();
        break;
    case KeyCommand::Help:
        StartUp::ShowHelpTopic(state_);
        break;
    case KeyCommand::GetToday:
        lists_->cmdGetToday_Click();
        break;
    case KeyCommand::GetTomorrow:
        lists_->cmdGetTom_Click();
        break;
    case KeyCommand::Find:
        lists_->cmdMFind_Click();
        break;
    case KeyCommand::DayList:
        lists_->cmdDayList_Click();
        break;
    case KeyCommand::New:
        commands_->cmdNEW_Click();
        break;
    case KeyCommand::GetCard:
        cmdGetCARD_Click();
        break;
    case KeyCommand::Print:
        lists_->cmdPRINT_Click();
        break;
    }
}

// The key map acts before any control of the window sees the key, and a key
// it acts on goes no further: it never types its letter into a box, and one
// press runs its command once.
void frmMain::buildKeyMap() {
    struct MappedKey {
        Qt::Key key;
        bool needsAlt;
        KeyCommand command;
    };
    // Function keys act whatever modifiers are held; the letters only with Alt
    // (Shift and Ctrl may be held too).
    static constexpr MappedKey KeyMap[] = {
        {Qt::Key_S, true, KeyCommand::Save},          {Qt::Key_D, true, KeyCommand::GetAny},
        {Qt::Key_T, true, KeyCommand::GetToday},      {Qt::Key_M, true, KeyCommand::GetTomorrow},
        {Qt::Key_N, true, KeyCommand::New},           {Qt::Key_P, true, KeyCommand::Print},
        {Qt::Key_F1, false, KeyCommand::Help},        {Qt::Key_F2, false, KeyCommand::GetToday},
        {Qt::Key_F3, false, KeyCommand::GetTomorrow}, {Qt::Key_F4, false, KeyCommand::Find},
        {Qt::Key_F5, false, KeyCommand::DayList},     {Qt::Key_F7, false, KeyCommand::New},
        {Qt::Key_F9, false, KeyCommand::GetCard}};
    // Each key gets one QShortcut per modifier combination it accepts. The three mask bits give
    // eight combinations, so a function key gets 8 shortcuts and a letter gets the 4 with Alt set,
    // which makes 80 for these 13 keys.
    for (const MappedKey& k : KeyMap) {
        for (int bits = 0; bits < 8; ++bits) {
            const bool shift = bits & vb::vbShiftMask, ctrl = bits & vb::vbCtrlMask, alt = bits & vb::vbAltMask;
            if (k.needsAlt && !alt)
                continue;
            Qt::KeyboardModifiers mods;
            if (shift)
                mods |= Qt::ShiftModifier;
            if (ctrl)
                mods |= Qt::ControlModifier;
            if (alt)
                mods |= Qt::AltModifier;
            auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(mods, k.key)), this);
            shortcut->setContext(Qt::WindowShortcut);
            // Function keys repeat while held; the Alt letters do not, so holding Alt+S saves only
            // once.
            shortcut->setAutoRepeat(!k.needsAlt);
            const KeyCommand command = k.command;
            connect(shortcut, &QShortcut::activated, this, [this, command] { Form_KeyDown(command); });
        }
    }
}

// --- Layout ------------------------------------------------------------------------

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The height gets FrameAllowancePx before conversion, so a window 700 pixels high is judged as
    // 730 pixels.
    Form_Resize(Twips::FromPixels(width()), Twips::FromPixels(height() + FrameAllowancePx));
}

// Above 15200 twips wide, the time grid frame, the booking frame and the logo move right with the
// width; at or below that width they sit at fixed places. The two cases meet at W = 15200, where W
// - 11990 = 3210, W - 9190 = 6010 and W - 780 = 14420, so widening never makes them jump; at W =
// 16000 they sit at 4010, 6810 and 15220 twips.
void frmMain::Form_Resize(int W, int H) {
    if (W > 15200) {
        Fraim5->move(Twips::NearestPixels(W - 11990), Fraim5->y());
        Fraim4->move(Twips::NearestPixels(W - 9190), Fraim4->y());
        qxlogoIM->move(Twips::NearestPixels(W - 780), qxlogoIM->y());
    } else {
        Fraim5->move(Twips::NearestPixels(3210), Fraim5->y());
        Fraim4->move(Twips::NearestPixels(6010), Fraim4->y());
        qxlogoIM->move(Twips::NearestPixels(14420), qxlogoIM->y());
    }
    // The help hint stands under the logo, beside the booking frame, wherever the logo goes.
    Label19->move(qxlogoIM->x(), Label19->y());
    // The list grid keeps a 470-twip margin, so at W = 10000 it is 9530 twips wide. Its height
    // changes only above H = 7700: at H = 8000 it is 2050 twips on a themed desktop and 2300
    // otherwise.
    if (W - 470 > 0)
        lists_->resizeGrid(Twips::NearestPixels(W - 470), lists_->gridHeight());
    if (H > 7700) {
        const int h = Platform::IsThemeActive() ? H - 5950 : H - 5700;
        lists_->resizeGrid(lists_->gridWidth(), Twips::NearestPixels(h));
    }
}

// --- Caption and timer -----------------------------------------------------------

void frmMain::Timer1_Timer() {
    // The clock option is read anew on every tick, so the time list follows it without a restart.
    times_->tick(state_.options().clockInTimesList());
    setWindowTitle(PlainCaption);
}

// The message blinks five times and stays; the tick is off meanwhile and
// starts anew after it, so the message stays a full interval.
void frmMain::ShowCaptionStatus(const QString& message) {
    Timer1->stop();
    // With the message "Saved", the title alternates between the plain caption and the plain
    // caption followed by "  [ Saved ]".
    const QString withStatus = PlainCaption + QStringLiteral("  [ ") + message + QStringLiteral(" ]");
    captionBlink_->start(
        5, 0.05, [this, withStatus](bool shown) { setWindowTitle(shown ? withStatus : PlainCaption); },
        [this] { Timer1->start(); });
}

// Used when the commands report an empty message: the blink stops, the title returns at once, and
// the tick that ShowCaptionStatus stopped is running again afterwards.
void frmMain::showPlainCaption() {
    captionBlink_->stop();
    setWindowTitle(PlainCaption);
    if (!Timer1->isActive())
        Timer1->start();
}

// --- Maker logo, test buttons, other windows ------------------------------------------

void frmMain::qxlogoIM_MouseMove() {
    // The flag keeps the pixmap from being rebuilt on every move over the logo; it changes only on
    // entering the hover state, and any move over the window outside the logo restores the plain
    // logo.
    if (!logoHover_) {
        logoHover_ = true;
        qxlogoIM->setPixmap(Artwork::MakerLogo(true));
    }
}

void frmMain::Form_MouseMove() {
    if (logoHover_) {
        logoHover_ = false;
        qxlogoIM->setPixmap(Artwork::MakerLogo(false));
    }
}

void frmMain::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

void frmMain::qxlogoIM_Click() {
    const OpenGuard opening(this);
    // When the guard tests false, nothing opens.
    if (!opening)
        return;
    // The pointer leaves the logo for the About window without crossing the desk, so the hover
    // picture is reset here.
    logoHover_ = false;
    qxlogoIM->setPixmap(Artwork::MakerLogo(false));
    frmAbout about(state_, this);
    RunModal(about);
}

void frmMain::Command1_Click() {
    // The run ends without a word, also when the list on screen has nothing to show.
    if (SampleDataRun::Run(state_, this))
        lists_->RefreshCurrentListQuietly();
}

void frmMain::cmdMultiDELETE_Click() {
    // Read-only mode and the multi-delete option both make the button do nothing.
    if (state_.options().readOnly() || state_.options().disableMultiDelete())
        return;
    const OpenGuard opening(this);
    if (!opening)
        return;
    // A multi-delete window still owned by this one is reused; otherwise a new one is made with
    // this window as its parent. A reused window keeps its last choices, because its Form_Load
    // runs only from its constructor.
    auto* window = findChild<frmMultiDelete*>();
    RunModal(window ? *window : *new frmMultiDelete(state_, this));
}

void frmMain::cmdGetCARD_Click() {
    const OpenGuard opening(this);
    if (!opening)
        return;
    // Refusal texts are byte strings and are converted from Latin-1 before display.
    const auto refuse = [this](std::string_view text) {
        MsgBox(Latin1::FromBytes(text), vb::vbExclamation, QStringLiteral("Kestrane"), this);
    };
    // Refusals are checked in order: read-only mode first, then the booking rules' refusal for the
    // form's entries.
    if (state_.options().readOnly())
        return refuse("You cannot create or save Passes in Read Only Mode");
    if (const auto refusal = BookingRules::PassRefusal(form_->entries()))
        return refuse(*refusal);
    const QString regNo = form_->regNoText().trimmed();
    // A booking with no number yet, or still marked as new, is saved first as a new booking so
    // that it gets one; if that save fails, the number check below ends the click without a
    // window.
    if (regNo.isEmpty() || regNo == u"NEW Booking") {
        commands_->setNewBooking(true);
        commands_->cmdSAVE_Click();
    }
    // A pass needs the booking's number: its photo and its barcode are named by it.
    if (!BookingRules::IsBookingNumber(Latin1::ToBytes(form_->regNoText())))
        return;
    // A second Return on the pass window's Close must not open it again from the pass button.
    const KeysHeld keys(this);
    // The pass window gets the month and year as the list dates show them.
    frmPass pass(state_, dates_->monthText(), dates_->yearText(), this);
    RunModal(pass);
}

void frmMain::CmdPersonal_Click() {
    const OpenGuard opening(this);
    if (!opening)
        return;
    frmPDetail personal(state_, this);
    RunModal(personal);
}

void frmMain::cmdMore_Click() {
    const OpenGuard opening(this);
    if (!opening)
        return;
    frmDetail location(state_, this);
    RunModal(location);
}

// --- Closing ---------------------------------------------------------------------------

bool frmMain::Form_Unload() {
    // A pending restart closes without the question, since Form_Activate has already told the
    // user; Cancel keeps the window open.
    if (!state_.RestartPending &&
        MsgBox(QStringLiteral("This will close your current session of Kestrane"), vb::vbOKCancel | vb::vbInformation,
               QStringLiteral("Kestrane"), this) == vb::vbCancel)
        return false;
    // By the mode and folder the desk runs on: read-only just ticked must not drop unsaved work, and a data
    // folder just saved for the next start must not receive this run's bookings.
    if (state_.RestartPending)
        state_.settings.DataRoot = sessionDataRoot_;
    // Unsaved work is offered unless the session was set up read-only; a false answer from the
    // offer keeps the window open.
    if (!sessionReadOnly_ && !commands_->offerUnsavedWorkOnClose())
        return false;
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open.
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

// --- Set-up -------------------------------------------------------------------------------

void frmMain::SetUpControls() {
    // Modes are fixed from the options as they stand when Form_Load runs.
    const bool readOnly = state_.options().readOnly();
    form_->applyModes(readOnly, state_.options().disableSingleDelete(), state_.options().disableMultiDelete());
    times_->applyReadOnly(readOnly);
    lists_->setStampButtonsEnabled(!readOnly);
    lists_->setTestDataEnabled(!readOnly);

    const LocalDateTime today = Clock::Now();
    // MonthNames is indexed from 0, so month 3 gives entry 2.
    const QString month = QString::fromStdString(ListDate::MonthNames()[today.month - 1]);
    const QString year = QString::number(today.year);
    times_->setBookingMonth(month, year);
    dates_->setMonthAndYear(month, year);

    // With this option, the day box shows today and the lists panel shows today's status list.
    if (state_.options().showStatusListAtStart()) {
        dates_->setDayText(QString::fromStdString(ListDate::TodayDayText()));
        lists_->ListTodayStatus();
    } else {
        // Choosing the entry runs the day choice, so the window opens on today's day list.
        dates_->SelectListDay(today.day);
    }
    dates_->setCalendarDate(today.year, today.month, today.day);
    // The calendar's place is given in twips and converted to pixels.
    dates_->placeCalendar(Twips::NearestPixels(1720), Twips::NearestPixels(1680));
    lists_->setSearchKey(QStringLiteral("ANY TEXT"));
}
