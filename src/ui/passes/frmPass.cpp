/*
 * Builds and runs the modal pass window for the booking in ProgramState::CurrentRecord. The window
 * holds a pixel copy of the pass card laid out from PassCard's twip geometry, a duration and
 * start-date panel with a pop-up calendar, and buttons for the camera, the photo library, printing
 * and revoking. The constructor builds the widgets and then runs Form_Load, which clears
 * PassChanged and PassRevokeRequest, fills the card as a one-day pass from today and sets the
 * barcode. Choices in the date panel flow through PassTodayTB_Change and ComputeValidity into
 * pass_, the PreparedPass that cmdPrintPass_Click hands to frmPrintform. The window writes no file
 * itself: it leaves PassChanged and PassRevokeRequest in the shared state for its caller, and
 * closing goes through reject and Form_Unload.
 */
#include "ui/passes/frmPass.h"

#include "core/Clock.h"
#include "core/TextUtil.h"
#include "core/desk/ListDate.h"
#include "core/passes/PhotoFile.h"
#include "core/startup/Helpers.h"
#include "platform/Latin1Text.h"
#include "platform/MonthCalendar.h"
#include "platform/MsgBox.h"
#include "platform/Pause.h"
#include "platform/PictureFile.h"
#include "platform/Shell.h"
#include "platform/VbKeys.h"
#include "ui/common/Centre.h"
#include "ui/common/KeysHeld.h"
#include "ui/common/OpenGuard.h"
#include "ui/common/Twips.h"
#include "ui/common/Widgets.h"
#include "ui/common/WindowKeys.h"
#include "ui/passes/PassCard.h"
#include "ui/passes/frmCapTest.h"
#include "ui/passes/frmPrintform.h"
#include "ui/photos/frmHandlePhoto.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

using namespace Widgets;

namespace {
const QString Title = QStringLiteral("Kestrane");
// PassCard::FontAt sizes card fonts for this resolution, so screen text keeps the same proportions
// as the print, which PassCard::Paint draws at the printer's own resolution.
constexpr double ScreenDpi = 96.0; // 15 twips to the pixel, as the desk lays out

// Each of the four twip values is rounded on its own, so a size is not worked out from rounded
// edges; at 15 twips to the pixel, (150, 300, 1500, 900) becomes (10, 20, 100, 60).
QRect pxRect(const QRect& t) {
    return {Twips::NearestPixels(t.x()), Twips::NearestPixels(t.y()), Twips::NearestPixels(t.width()),
            Twips::NearestPixels(t.height())};
}

// The card's panel: grey, with its outline and the frames of photo, logo and department.
class CardPanel : public QFrame {
    Q_OBJECT
  public:
    using QFrame::QFrame;

  protected:
    // The outlines go over the frame's own painting with a 1-pixel black pen and the same rounding
    // as the labels, so each frame line runs just outside the photo label set 1 pixel inside it.
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        for (const QRect& r :
             {PassCard::OutlineTwips, PassCard::PhotoFrameTwips, PassCard::DeptBoxTwips, PassCard::LogoFrameTwips})
            p.drawRect(pxRect(r));
    }
};

// Every card text takes its name, place and font from a PassCard::Field, so the screen card and
// the printed one share one layout; callers then set text, colour or alignment where a field
// differs.
QLabel* cardLabel(QWidget* parent, const PassCard::Field& f) {
    auto* l = Named(new QLabel(parent), f.name);
    l->setGeometry(pxRect(f.twips));
    l->setFont(PassCard::FontAt(f, ScreenDpi));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText); // typed texts show as typed, as on paper, never as markup
    return l;
}

} // namespace

// setFixedSize comes before Form_Load because Form_Load centres the window and needs its final
// size; Form_Load also needs every widget that build creates.
frmPass::frmPass(ProgramState& state, const QString& listMonthText, const QString& listYearText, QWidget* parent)
    : QDialog(parent), state_(state), listMonthText_(listMonthText), listYearText_(listYearText) {
    setObjectName(QStringLiteral("frmPass"));
    setWindowTitle(QStringLiteral("SET NEW PASS DATES"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    WindowKeys::Install(this);
    build();
    setFixedSize(700, 340);
    Form_Load();
}

frmPass::~frmPass() = default;

void frmPass::build() {
    buildCard();
    buildDatePanel();
    buildButtons();
}

void frmPass::buildCard() {
    Picture1 = new CardPanel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The panel's size comes from the card's twip size, while its place is a fixed 8-pixel margin
    // from the window's corner.
    Picture1->setGeometry(QRect(QPoint(8, 8), pxRect(QRect(QPoint(0, 0), PassCard::CardTwips)).size()));
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    Picture1->setPalette(pal);

    PassPortIma = new QLabel(Picture1);
    PassPortIma->setObjectName(QStringLiteral("PassPortIma"));
    // The photo shows through its frame only.
    PassPortIma->setGeometry(pxRect(PassCard::PhotoFrameTwips).adjusted(1, 1, -1, -1));
    PassPortIma->setAlignment(Qt::AlignCenter);
    // Hidden until FillPassCard has put the booking's photo or the placeholder into it.
    PassPortIma->setVisible(false);

    LogoImage = new QLabel(Picture1);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->setGeometry(pxRect(PassCard::LogoTwips));
    LogoImage->setScaledContents(true);

    // The firm name is the only card text drawn on white over the grey panel.
    FirmNameTB = cardLabel(Picture1, PassCard::FirmName());
    FirmNameTB->setAutoFillBackground(true);
    QPalette white = FirmNameTB->palette();
    white.setColor(QPalette::Window, Qt::white);
    FirmNameTB->setPalette(white);
    PassNameTB = cardLabel(Picture1, PassCard::Name());
    PassOrganTB = cardLabel(Picture1, PassCard::Organisation());
    Text4 = cardLabel(Picture1, PassCard::ReportsTo());
    Text4->setText(QStringLiteral("REPORTS TO:"));
    PassDeptTB = cardLabel(Picture1, PassCard::Department());
    PASSValidTB = cardLabel(Picture1, PassCard::Validity());
    PASSValidTB->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette red = PASSValidTB->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    PASSValidTB->setPalette(red);
    cardLabel(Picture1, PassCard::ValidFromLabel())->setText(QStringLiteral("Valid From:"));
    PassDateTB = cardLabel(Picture1, PassCard::ValidFrom());
    cardLabel(Picture1, PassCard::IssuedLabel())->setText(QStringLiteral("Issued:"));
    PassTimeTB = cardLabel(Picture1, PassCard::Issued());
    PassRegOPTB = cardLabel(Picture1, PassCard::RegNoLine());
    laBC = new BarcodeLabel(Picture1);
    laBC->setObjectName(QStringLiteral("laBC"));
    laBC->setGeometry(pxRect(PassCard::BarcodeTwips));

    Caption(this, QStringLiteral("REGISTRATION  No."), QRect(8, 266, 120, 20));
    PassRegNoTB = new QLabel(this);
    PassRegNoTB->setObjectName(QStringLiteral("PassRegNoTB"));
    PassRegNoTB->setGeometry(130, 266, 120, 20);
    PassRegNoTB->setFrameShape(QFrame::Panel);
    PassRegNoTB->setFrameShadow(QFrame::Sunken);

    // The printing notice covers part of the card and is hidden except while cmdPrintPass_Click
    // prints; setNotice chooses the label's text and place inside it.
    P_PrnNote = new QFrame(this);
    P_PrnNote->setObjectName(QStringLiteral("P_PrnNote"));
    P_PrnNote->setGeometry(40, 100, 320, 50);
    P_PrnNote->setFrameShape(QFrame::Box);
    P_PrnNote->setAutoFillBackground(true);
    QPalette light = P_PrnNote->palette();
    light.setColor(QPalette::Window, QColor(255, 255, 225));
    P_PrnNote->setPalette(light);
    laDayNotice = new QLabel(QStringLiteral("PRINTING PASS"), P_PrnNote);
    laDayNotice->setObjectName(QStringLiteral("laDayNotice"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(16);
    bold.setBold(true);
    laDayNotice->setFont(bold);
    QPalette redText = laDayNotice->palette();
    redText.setColor(QPalette::WindowText, Qt::red);
    laDayNotice->setPalette(redText);
    laDayNotice->resize(300, 24);
    P_PrnNote->setVisible(false);
}

void frmPass::buildDatePanel() {
    Caption(this, QStringLiteral("Validity (Duration)"), QRect(404, 10, 160, 20));
    // Some items end in a space; ComputeValidity and cmdCal_Click trim the text before comparing
    // it with "ONE".
    PassNumberCB = new QComboBox(this);
    PassNumberCB->setObjectName(QStringLiteral("PassNumberCB"));
    PassNumberCB->addItems({QStringLiteral("ONE "), QStringLiteral("TWO "), QStringLiteral("THREE "),
                            QStringLiteral("FOUR"), QStringLiteral("FIVE"), QStringLiteral("SIX")});
    PassNumberCB->setGeometry(404, 32, 90, 24);
    PassPeriodCB = new QComboBox(this);
    PassPeriodCB->setObjectName(QStringLiteral("PassPeriodCB"));
    PassPeriodCB->addItems({QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")});
    PassPeriodCB->setGeometry(500, 32, 90, 24);
    // activated fires only when the user picks an item, not when code sets the index, so filling
    // the card never recomputes the validity by itself.
    connect(PassNumberCB, &QComboBox::activated, this, &frmPass::PassNumberCB_Click);
    connect(PassPeriodCB, &QComboBox::activated, this, &frmPass::PassPeriodCB_Click);

    Caption(this, QStringLiteral("Valid From:"), QRect(404, 62, 80, 20));
    // Read-only: the shown code changes the start only through setText in FillPassCard,
    // ComputeValidity and Calendar2_DblClick, and textChanged carries each real change to
    // PassTodayTB_Change.
    PassTodayTB = new QLineEdit(QStringLiteral("Today"), this);
    PassTodayTB->setObjectName(QStringLiteral("PassTodayTB"));
    PassTodayTB->setReadOnly(true);
    PassTodayTB->setGeometry(480, 60, 110, 24);
    connect(PassTodayTB, &QLineEdit::textChanged, this, &frmPass::PassTodayTB_Change);
    cmdCal = Button(this, "cmdCal", QString(), QString(), QRect(596, 60, 28, 24));
    cmdCal->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(cmdCal, &QPushButton::clicked, this, &frmPass::cmdCal_Click);

    PicCal2 = new QFrame(this);
    PicCal2->setObjectName(QStringLiteral("PicCal2"));
    PicCal2->setFrameShape(QFrame::Box);
    PicCal2->setGeometry(400, 90, 292, 208); // clear of Cancel and Close below
    PicCal2->setAutoFillBackground(true);
    Calendar2 = new MonthCalendar(PicCal2);
    Calendar2->setObjectName(QStringLiteral("Calendar2"));
    Calendar2->setGeometry(2, 2, 288, 177);
    Calendar2->setToolTip(QStringLiteral("Double-click to Enter a date and close the Calendar"));
    connect(Calendar2, &MonthCalendar::DblClick, this, &frmPass::Calendar2_DblClick);
    cmdCalDECR = Button(PicCal2, "cmdCalDECR", QStringLiteral("<"), QString(), QRect(2, 181, 40, 24));
    cmdCalINCR = Button(PicCal2, "cmdCalINCR", QStringLiteral(">"), QString(), QRect(250, 181, 40, 24));
    connect(cmdCalDECR, &QPushButton::clicked, this, &frmPass::cmdCalDECR_Click);
    connect(cmdCalINCR, &QPushButton::clicked, this, &frmPass::cmdCalINCR_Click);
    // Stays hidden until cmdCal_Click opens it; showCalendar also hides the buttons it covers.
    PicCal2->setVisible(false);
}

void frmPass::buildButtons() {
    cmdCapture = Button(this, "cmdCapture", QStringLiteral("New"), QString(), QRect(404, 110, 90, 28));
    cmdGetPhoto = Button(this, "cmdGetPhoto", QStringLiteral("Manage"), QString(), QRect(500, 110, 90, 28));
    cmdPrintPass = Button(this, "cmdPrintPass", QStringLiteral("Print..."), QString(), QRect(404, 160, 90, 28));
    cmdRemovePass = Button(this, "cmdRemovePass", QStringLiteral("Remove"), QString(), QRect(500, 160, 90, 28));
    // Flip Side and Cancel stay where users know them but do nothing: a pass
    // is never printed on the card's back, and Close is what leaves the window.
    cmdFLIP = Button(this, "cmdFLIP", QStringLiteral("Flip Side"), QString(), QRect(404, 200, 90, 28));
    cmdCancelPass = Button(this, "cmdCancelPass", QStringLiteral("Cancel"), QString(), QRect(500, 300, 90, 28));
    cmdClosePass = Button(this, "cmdClosePass", QStringLiteral("Close"), QString(), QRect(596, 300, 90, 28));
    Caption(this, QStringLiteral("Photo"), QRect(404, 90, 80, 20));
    connect(cmdCapture, &QPushButton::clicked, this, &frmPass::cmdCapture_Click);
    connect(cmdGetPhoto, &QPushButton::clicked, this, &frmPass::cmdGetPhoto_Click);
    connect(cmdPrintPass, &QPushButton::clicked, this, &frmPass::cmdPrintPass_Click);
    connect(cmdRemovePass, &QPushButton::clicked, this, &frmPass::cmdRemovePass_Click);
    connect(cmdClosePass, &QPushButton::clicked, this, &frmPass::cmdClosePass_Click);
}

// Read from Clock::Now on each call, so a window left open past midnight moves its "today" along
// with the clock.
Passes::PassDate frmPass::today() const {
    return Passes::DateOf(Clock::Now());
}

// The file is looked up again on each call from the data root and the booking's registration
// number and names, never cached.
std::string frmPass::photoFilePath() const {
    const BookingFields& r = state_.CurrentRecord;
    return PhotoFile::PhotoFilePath(state_.settings.DataRoot, r.RegNo, r.FirstName, r.LastName);
}

bool frmPass::showPhoto(const std::string& path) {
    const QPixmap pm = PictureFromFile(path);
    if (pm.isNull())
        return false; // a picture that cannot be read leaves the card as it was
    // PhotoTwips is in the card panel's coordinates, but the label sits inside its frame;
    // subtracting the label's position puts the place in label coordinates, so a label at (20, 30)
    // and a photo place at (22, 33) give (2, 3).
    const QRect place = pxRect(PassCard::PhotoTwips).translated(-PassPortIma->x(), -PassPortIma->y());
    // Drawing onto a transparent pixmap of the label's size leaves the margin around a scaled
    // photo see-through, so the grey card shows there.
    QPixmap shown(PassPortIma->size());
    shown.fill(Qt::transparent);
    QPainter p(&shown);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap scaled = pm.scaled(place.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // QRect::center rounds down: a place from x 0 to 99 has centre 49, so an 80-pixel-wide picture
    // starts at x 9.
    p.drawPixmap(place.center() - QPoint(scaled.width() / 2, scaled.height() / 2), scaled);
    p.end();
    PassPortIma->setPixmap(shown);
    return true;
}

// A photo file that is empty or damaged is no photo: the card shows the
// placeholder and the booking is marked as having none.
bool frmPass::showBookingPhoto() {
    if (showPhoto(photoFilePath()))
        return true;
    // The placeholder is shown but the result stays false, so callers still treat the booking as
    // having no photo; if the placeholder cannot be read either, the label keeps its previous
    // picture.
    showPhoto(Passes::PlaceholderPhoto(state_.ProgramFolder));
    return false;
}

void frmPass::CentreForm() {
    Centre::OnPrimaryScreen(this);
}

void frmPass::Form_Load() {
    CentreForm();
    const LocalDateTime now = Clock::Now();
    Calendar2->setValue(QDate(now.year, now.month, now.day));
    // The print option is applied to the button only here; cmdPrintPass_Click checks the same
    // option again before it prints.
    cmdPrintPass->setEnabled(!state_.options().disablePassPrinting());
    // Cleared before the card is filled, so a photo found missing there is still saved.
    state_.PassChanged = false;
    state_.PassRevokeRequest = false;
    state_.PassRegNo = state_.CurrentRecord.RegNo;
    FillPassCard();
    ShowBarcode();
    // Remove is offered only when the booking already has an issue stamp; a print that succeeds in
    // this window turns it on later.
    cmdRemovePass->setEnabled(!Text::IsBlank(state_.CurrentRecord.PassIssued));
}

// The positions are twips inside the notice frame, converted as the card's are; a day pass gets
// the longer text, placed higher.
void frmPass::setNotice(bool dayPass) {
    if (dayPass) {
        laDayNotice->move(Twips::NearestPixels(570), Twips::NearestPixels(90));
        laDayNotice->setText(QStringLiteral("PRINTING PASS ONLY VALID TODAY"));
    } else {
        laDayNotice->move(Twips::NearestPixels(540), Twips::NearestPixels(255));
        laDayNotice->setText(QStringLiteral("PRINTING PASS"));
    }
}

void frmPass::FillPassCard() {
    BookingFields& r = state_.CurrentRecord;
    // A blank photo mark becomes an explicit false before the photo is looked for, so a found
    // photo below counts as a change only when the mark was false.
    if (Text::IsBlank(r.PhotoOnFile))
        r.setPhotoOnFile(false);
    FirmNameTB->setText(Latin1::FromBytes(state_.SiteName).toUpper());

    const LocalDateTime now = Clock::Now();
    // These defaults describe a one-day pass from today, the same as the combo boxes' first items
    // when the window was built; the combo boxes are not reset here.
    PassCount = 1;
    PassUnit = Passes::Unit::Day;
    pass_.NewPassStart = pass_.NewPassEnd = now.DateText();
    pass_.NewPassPeriod = "1D";
    pass_.NewPassIssued = Passes::IssueStamp(now);

    if (showBookingPhoto()) {
        pass_.PhotoFoundFlag = true;
        r.setPhotoOnFile(true);
    } else {
        pass_.PhotoFoundFlag = false;
        if (r.photoOnFile()) {
            r.setPhotoOnFile(false);
            state_.PassChanged = true; // the booking claimed a photo that is gone
        }
    }

    const bool logo = state_.options().showPassLogo();
    LogoImage->setVisible(logo);
    // A logo file that cannot be read leaves the label shown but empty.
    if (logo) {
        const QPixmap pm = PictureFromFile(Passes::PassLogoFile(state_.ProgramFolder));
        if (!pm.isNull())
            LogoImage->setPixmap(pm);
    }

    PassTodayTB->setText(QStringLiteral("Today"));
    PassTodayTB_Change(); // also when the text was already "Today"

    const QString name = Latin1::FromBytes(r.FirstName) + u' ' + Latin1::FromBytes(r.LastName);
    PassNameTB->setText(name);
    PassRegOPTB->setText(QStringLiteral("No. ") + Latin1::FromBytes(r.RegNo));
    PassRegNoTB->setText(Latin1::FromBytes(r.RegNo));
    PassOrganTB->setText(Latin1::FromBytes(r.Organisation));
    PassDeptTB->setText(Latin1::FromBytes(r.Department));
    // name always contains the joining space, so it is trimmed before the test; with both names
    // blank the validity, start and issue lines keep their old text and the notice is not set.
    if (!name.trimmed().isEmpty()) {
        pass_.PassValidityText = Passes::DayPassText(Passes::DateOf(now));
        PASSValidTB->setText(Latin1::FromBytes(pass_.PassValidityText));
        PassDateTB->setText(Latin1::FromBytes(now.DateText()));
        PassTimeTB->setText(Latin1::FromBytes(Passes::IssueStamp(now)));
        setNotice(true);
    }
    PassPortIma->setVisible(true);
}

// The text is the registration number between asterisks, set even when the option hides the label.
void frmPass::ShowBarcode() {
    laBC->setVisible(state_.options().showPassBarcode());
    laBC->setText(QStringLiteral("*") + Latin1::FromBytes(state_.CurrentRecord.RegNo) + QStringLiteral("*"));
}

// Any text other than exactly "Today" is taken as a date in the calendar's dd-MM-yyyy form and
// stored as bytes without checking; the card's Valid From line shows the same text.
void frmPass::PassTodayTB_Change() {
    const QString t = PassTodayTB->text();
    pass_.NewPassStart = t == u"Today" ? Clock::Now().DateText() : Latin1::ToBytes(t);
    PassDateTB->setText(Latin1::FromBytes(pass_.NewPassStart));
}

void frmPass::PassNumberCB_Click() {
    ComputeValidity();
}
void frmPass::PassPeriodCB_Click() {
    ComputeValidity();
}

void frmPass::ComputeValidity() {
    // A count that cannot be read keeps PassCount at its last value instead of stopping.
    if (const auto count = Passes::CountFromText(PassNumberCB->currentText().toStdString()))
        PassCount = *count;
    const auto unit = Passes::UnitFromText(PassPeriodCB->currentText().toStdString());
    // An unknown unit stops here after the message, so the unit, the validity line and pass_ keep
    // their earlier values.
    if (!unit) {
        MsgBox(QString::fromLatin1(ListDate::NoValidDateText), vb::vbExclamation, Title, this);
        return;
    }
    PassUnit = *unit;
    // "ONE" with "Day" forces the start back to today, for example after the calendar picked a
    // later date; when the text actually changes, setText also resets pass_.NewPassStart through
    // PassTodayTB_Change.
    const bool dayPass = PassNumberCB->currentText().trimmed() == u"ONE" && PassUnit == Passes::Unit::Day;
    if (dayPass)
        PassTodayTB->setText(QStringLiteral("Today"));
    const Passes::PassDate now = today();
    // A start that does not parse as a date falls back to today.
    const Passes::PassDate start =
        PassTodayTB->text() == u"Today" ? now : Passes::ParseDate(PassTodayTB->text().toStdString()).value_or(now);
    // NewPassStart is not set here; it comes only from PassTodayTB_Change, so the stored start and
    // the start used for the end date both follow the same box text.
    const Passes::Validity v = Passes::ComputeValidity(PassCount, PassUnit, start, now);
    pass_.PassValidityText = v.validityText;
    setNotice(v.dayPass);
    PASSValidTB->setText(Latin1::FromBytes(v.validityText));
    pass_.NewPassEnd = v.endDate;
    pass_.NewPassPeriod = v.periodCode;
}

void frmPass::cmdCal_Click() {
    // A one-day pass always starts today, so the calendar stays shut for it; the trimmed texts are
    // joined, so "ONE " and "Day" give "ONEDay".
    if (PassNumberCB->currentText().trimmed() + PassPeriodCB->currentText().trimmed() == u"ONEDay") {
        MsgBox(QString::fromLatin1(Passes::DayPassCalendarText), vb::vbExclamation, Title, this);
        return;
    }
    showCalendar(!PicCal2->isVisible());
}

void frmPass::showCalendar(bool shown) {
    PicCal2->setVisible(shown);
    // Raised so it is drawn above the buttons it covers.
    if (shown)
        PicCal2->raise();
    // The buttons under the panel cannot be seen, and Tab must not reach them.
    for (QWidget* under : {cmdCapture, cmdGetPhoto, cmdPrintPass, cmdRemovePass, cmdFLIP})
        under->setVisible(!shown);
}

void frmPass::Calendar2_DblClick() {
    const QString picked = Calendar2->Value().toString(QStringLiteral("dd-MM-yyyy"));
    // setText runs PassTodayTB_Change, so pass_.NewPassStart holds the picked date even when the
    // check below rejects it.
    PassTodayTB->setText(picked);
    // The focus goes back to the calendar button, not on to the next control,
    // and a second Return of the one that picked the date goes nowhere.
    cmdCal->setFocus(Qt::OtherFocusReason);
    const KeysHeld keys(this);
    showCalendar(false);
    // After a past date, the validity line reads invalid and pass_ keeps its old end date and
    // period; cmdPrintPass_Click then refuses to print because NewPassStart is before today.
    if (Passes::IsBeforeToday(picked.toStdString(), today())) {
        MsgBox(QString::fromLatin1(Passes::StartBeforeTodayText), vb::vbExclamation, Title, this);
        PASSValidTB->setText(QString::fromLatin1(Passes::InvalidLineText));
        return;
    }
    ComputeValidity();
}

namespace {
void stepMonth(MonthCalendar* calendar, bool forward) {
    // The date goes back to the calendar as unpadded day/month/year text for MonthCalendar to
    // read.
    const ListDate::CalendarDate now{calendar->Day(), calendar->Month(), calendar->Year()};
    const ListDate::CalendarDate next = forward ? ListDate::StepMonthForward(now) : ListDate::StepMonthBack(now);
    // A day the month lacks ends on the month's last day.
    calendar->setValueText(QStringLiteral("%1/%2/%3").arg(next.day).arg(next.month).arg(next.year));
}
} // namespace

void frmPass::cmdCalDECR_Click() {
    stepMonth(Calendar2, false);
}
void frmPass::cmdCalINCR_Click() {
    stepMonth(Calendar2, true);
}

// The card and the booking's photo mark follow the photo file as it is now;
// a changed mark is saved.
bool frmPass::followPhotoFile() {
    pass_.PhotoFoundFlag = showBookingPhoto();
    // setPhotoOnFile's true result sets PassChanged; this method never clears that flag.
    if (state_.CurrentRecord.setPhotoOnFile(pass_.PhotoFoundFlag))
        state_.PassChanged = true;
    return pass_.PhotoFoundFlag;
}

void frmPass::Form_Activate() {
    // Whatever the camera or the library did, the card follows this booking's own photo file.
    followPhotoFile();
    // Attaching or deleting a photo in the library marks the booking for saving even when the
    // photo mark itself did not change; all three flags are then cleared, so the next return
    // starts from nothing.
    if (state_.PhotoAttachedFlag || state_.PhotoDeletedFlag)
        state_.PassChanged = true;
    state_.PhotoTakenFlag = false;
    state_.PhotoAttachedFlag = false;
    state_.PhotoDeletedFlag = false;
}

void frmPass::cmdCapture_Click() {
    // When the guard evaluates to false, the click does nothing.
    const OpenGuard opening(this);
    if (!opening)
        return;
    const KeysHeld keys(this); // a second Return on SNAP must not open another camera
    // The camera runs modally on the shared state; Form_Activate is then called directly, so the
    // card and the photo mark follow whatever the camera saved.
    frmCapTest camera(state_, this);
    camera.exec();
    Form_Activate();
}

void frmPass::cmdGetPhoto_Click() {
    const OpenGuard opening(this);
    if (!opening)
        return;
    const KeysHeld keys(this);
    // The library gets the desk's list month and year as they were when this window was built.
    frmHandlePhoto library(state_, listMonthText_, listYearText_, this);
    library.exec();
    Form_Activate();
}

void frmPass::cmdPrintPass_Click() {
    // The option is checked here as well as through the button's enabled state.
    if (state_.options().disablePassPrinting())
        return;
    // NewPassStart is the start text set by PassTodayTB_Change, so a past date picked in the
    // calendar stops the print here.
    if (Passes::IsBeforeToday(pass_.NewPassStart, today())) {
        MsgBox(QString::fromLatin1(Passes::StartBeforeTodayText), vb::vbExclamation, Title, this);
        return;
    }
    // Another desk may have changed the photo since the card showed it.
    if (!followPhotoFile() &&
        MsgBox(QString::fromLatin1(Passes::NoPhotoQuestion), vb::vbYesNo | vb::vbExclamation, Title, this) == vb::vbNo)
        return;
    // A photo change still waiting to be saved must not be dropped by a print that fails.
    const bool photoChangePending = state_.PassChanged;
    // With the flag cleared, after printing PassChanged is true only if frmPrintform stored the
    // new pass or the restore at the end puts a pending change back.
    state_.PassChanged = false;
    frmPrintform print(state_, pass_, this);
    // Keys and clicks that come while the pass prints wait, and run once it
    // has printed; the focus waits on the window meanwhile, not on the
    // button after Print, so a second Return presses nothing.
    const QPointer<QWidget> focus = focusWidget();
    setFocus(Qt::OtherFocusReason);
    cmdPrintPass->setEnabled(false);
    {
        const StartUp::InputHold held;
        // Form_Load fills the print window and starts its single-shot timer, which prints if it
        // fires during the pause below.
        print.Form_Load();
        P_PrnNote->setVisible(true);
        P_PrnNote->raise();
        StartUp::Pause(2);
        print.finish(); // prints now if the wait was shorter than its timer
        P_PrnNote->setVisible(false);
    }
    cmdPrintPass->setEnabled(true);
    // Focus goes back only if that widget still exists and nothing has moved the focus off the
    // window in the meantime.
    if (focus && focusWidget() == this)
        focus->setFocus(Qt::OtherFocusReason);
    // A failed print leaves Remove as it was and restores a pending photo change; a successful one
    // has already set PassChanged in frmPrintform.
    if (print.Printed())
        cmdRemovePass->setEnabled(true);
    else if (photoChangePending)
        state_.PassChanged = true;
}

void frmPass::cmdRemovePass_Click() {
    // With the request set, closing makes Form_Unload ask for confirmation before the window goes.
    state_.PassRevokeRequest = true;
    close();
}

void frmPass::cmdClosePass_Click() {
    close();
}

void frmPass::Form_Unload(bool& cancel) {
    if (!state_.PassRevokeRequest)
        return;
    const BookingFields& r = state_.CurrentRecord;
    // The question describes the pass already stored in the booking, each field trimmed, not the
    // pass being prepared in this window.
    const Passes::StoredPass stored{Text::Trim(r.FirstName),  Text::Trim(r.LastName),  Text::Trim(r.Organisation),
                                    Text::Trim(r.RegNo),      Text::Trim(r.PassStart), Text::Trim(r.PassEnd),
                                    Text::Trim(r.PassPeriod), Text::Trim(r.PassIssued)};
    const int a =
        MsgBox(Latin1::FromBytes(Passes::RevokeQuestion(stored)), vb::vbYesNoCancel | vb::vbQuestion, Title, this);
    // No and Cancel both keep the window open and drop the request; only Yes lets the close go on
    // with PassRevokeRequest still set for the caller.
    if (a != vb::vbYes) {
        state_.PassRevokeRequest = false;
        cancel = true;
    }
}

// Every way of closing (Close, Remove, Escape, the close box) comes here.
void frmPass::reject() {
    bool cancel = false;
    Form_Unload(cancel);
    // A cancelled unload skips QDialog::reject, so the dialog stays open.
    if (!cancel)
        QDialog::reject();
}

void frmPass::Form_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode == vb::vbKeyF1) {
        state_.HelpTopic = StartUp::HelpTopics::Pass;
        StartUp::ShowHelpTopic(state_);
    }
}

// F1 is consumed once help is shown; every other key goes on to QDialog, which turns Escape into
// reject and so into Form_Unload.
void frmPass::keyPressEvent(QKeyEvent* event) {
    Form_KeyDown(VbKeys::KeyCode(event), VbKeys::ShiftBits(event));
    if (VbKeys::KeyCode(event) == vb::vbKeyF1)
        return;
    QDialog::keyPressEvent(event);
}

#include "frmPass.moc"
