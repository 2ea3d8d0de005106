/*
 * A modal dialog that finds or lists booking photos over one month or a whole year, previews one,
 * and attaches it to the current booking or deletes one or all listed photos. The constructor
 * builds the widgets, wires their signals and ends in Form_Load, which picks the month and year
 * texts passed in. Find and List go through scanMonth or scanYear, which build a ScanFilter and
 * give the result to showScan to fill PhotoGrid and blink a count in the title. Choosing a row
 * rereads that booking, fills the detail labels and the Selected* fields that attaching uses.
 * PhotoAttachedFlag and PhotoDeletedFlag in the shared state are cleared on load and set only
 * after a write succeeds.
 */
#include "ui/photos/frmHandlePhoto.h"

#include "core/Clock.h"
#include "core/TextUtil.h"
#include "core/desk/BookingRecord.h"
#include "core/desk/ListDate.h"
#include "core/desk/MonthBookingFile.h"
#include "core/desk/SearchFields.h"
#include "core/passes/PassRules.h"
#include "core/passes/PhotoFile.h"
#include "core/passes/PhotoLibrary.h"
#include "core/startup/Helpers.h"
#include "platform/Grid.h"
#include "platform/Latin1Text.h"
#include "platform/ListGrid.h"
#include "platform/MsgBox.h"
#include "platform/Pause.h"
#include "platform/PictureFile.h"
#include "platform/Shell.h"
#include "platform/VbKeys.h"
#include "ui/common/Blink.h"
#include "ui/common/Centre.h"
#include "ui/common/Errors.h"
#include "ui/common/Widgets.h"
#include "ui/common/WindowKeys.h"
#include "ui/desk/BookingBoxes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using namespace Widgets;
using Latin1::FromBytes;
using Latin1::ToBytes;

namespace {

const QString Title = QStringLiteral("Kestrane");
const QString PlainCaption = QStringLiteral("Manage Photo");
// Grid column holding the registration number, read by the row preview and by both delete paths.
constexpr int RegNoCol = 5;

// The colour is packed with red in the low byte, green next and blue above, so 0x0000FF yields
// r=255 and the style "color: #ff0000;".
void SetTextColour(QLabel* label, long bgr) {
    const int r = static_cast<int>(bgr & 0xFF), g = static_cast<int>((bgr >> 8) & 0xFF),
              b = static_cast<int>((bgr >> 16) & 0xFF);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(r, g, b).name()));
}

// Converts to Latin-1 bytes before trimming, so the result compares directly with byte strings
// from booking records.
std::string Trimmed(const QString& text) {
    return Text::Trim(ToBytes(text));
}

} // namespace

frmHandlePhoto::frmHandlePhoto(ProgramState& state, const QString& listMonthText, const QString& listYearText,
                               QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName("frmHandlePhoto");
    setWindowTitle(PlainCaption);
    setModal(true);
    setFixedSize(760, 536);
    WindowKeys::Install(this);

    Named(Caption(this, QStringLiteral("FIND PHOTOS BY:"), QRect(12, 8, 300, 18), true), "laFindBy");
    HPSearchLa = Named(Caption(this, QStringLiteral("Find Photo(s) by:"), QRect(12, 32, 136, 20)), "HPSearchLa");
    CBHPListBy = Combo(this, "CBHPListBy", QRect(150, 30, 176, 24));
    // The scan key is later taken from the shown text, so for this entry the key passed on is the
    // shortened "REPORTING TO".
    for (std::string_view key : SearchFields::ListByKeys())
        CBHPListBy->addItem(key == "VISITING/REPORTING TO" ? QStringLiteral("REPORTING TO") : FromBytes(key));
    laHPFWoP = Named(Caption(this, QStringLiteral("Name, Word or Phrase"), QRect(12, 60, 136, 20)), "laHPFWoP");
    HPFindTB = Named(new QLineEdit(this), "HPFindTB");
    HPFindTB->setGeometry(150, 58, 176, 24);
    BookingBoxes::KeepLatin1(HPFindTB);
    LaHPLeaveB = Named(
        Caption(this, QStringLiteral("Leave blank to list all photos for the selected period"), QRect(12, 86, 330, 18)),
        "LaHPLeaveB");
    cmdHPFind = Button(this, "cmdHPFind", QStringLiteral("Find"), QString(), QRect(332, 57, 66, 26));

    Named(Caption(this, QStringLiteral("SELECT PERIOD OF PHOTOS TO LIST"), QRect(410, 8, 340, 18), true), "laPeriod");
    Named(Caption(this, QStringLiteral("Month"), QRect(552, 26, 100, 16)), "laMonthCaption");
    Named(Caption(this, QStringLiteral("Year"), QRect(688, 26, 60, 16)), "laYearCaption");
    laHPDay = Named(Caption(this, QStringLiteral("Day"), QRect(410, 46, 28, 20)), "laHPDay");
    CBHPDay = Combo(this, "CBHPDay", QRect(440, 44, 84, 24));
    // "All Days" sits at index 0, so day d lands at index d, matching DayEntries being indexed
    // from 1.
    CBHPDay->addItem(QStringLiteral("All Days"));
    for (int day = 1; day <= 31; ++day)
        CBHPDay->addItem(QString::fromStdString(ListDate::DayEntries()[day]));
    laHPMonth = Named(Caption(this, QStringLiteral("IN"), QRect(528, 46, 22, 20)), "laHPMonth");
    CBHPMonth = Combo(this, "CBHPMonth", QRect(552, 44, 110, 24));
    // Index 0 is "All Months"; the Find and List handlers compare against that exact text to
    // choose a year scan.
    CBHPMonth->addItem(QStringLiteral("All Months"));
    for (const std::string& month : ListDate::MonthNames())
        CBHPMonth->addItem(QString::fromStdString(month));
    laHPYear = Named(Caption(this, QStringLiteral("/"), QRect(666, 46, 20, 20)), "laHPYear");
    CBHPYear = Combo(this, "CBHPYear", QRect(688, 44, 64, 24));
    for (int year = ListDate::FirstYear; year <= ListDate::LastYear; ++year)
        CBHPYear->addItem(QString::number(year));
    cmdHPList = Button(this, "cmdHPList", QStringLiteral("List"), QString(), QRect(682, 78, 70, 26));

    PhotoGrid = Named(new Grid(this), "PhotoGrid");
    PhotoGrid->setGeometry(10, 112, 530, 380);
    PhotoGrid->setReadOnly(true);

    Named(Caption(this, QStringLiteral("DELETE / ATTACH"), QRect(552, 112, 200, 18), true), "laDeleteAttach");
    HPImage = Named(new QLabel(this), "HPImage");
    HPImage->setGeometry(552, 134, 150, 180);
    HPImage->setFrameShape(QFrame::Panel);
    HPImage->setFrameShadow(QFrame::Sunken);
    HPImage->setScaledContents(true);
    HPImage->setEnabled(false);
    const int detailTop = 322;
    const char* captions[] = {"Name", "Organisation", "Pass Issued:", "Registration"};
    QLabel** details[] = {&LAHPName, &LaHPOrg, &LaHPPassI, &LaHPRegno};
    const char* detailNames[] = {"LAHPName", "LaHPOrg", "LaHPPassI", "LaHPRegno"};
    // The values start after the widest caption; the window widens when a
    // registration or a pass stamp would not fit before its edge.
    const QFontMetrics metrics(font());
    // Caption column is at least 80 pixels, or the widest caption plus 4 pixels of slack.
    int captionWidth = 80;
    for (const char* caption : captions)
        captionWidth = std::max(captionWidth, metrics.horizontalAdvance(QString::fromLatin1(caption)) + 4);
    const int valueLeft = 552 + captionWidth + 2;
    // Value width starts as the room left before a 6-pixel right margin. For example, with width
    // 760 and an 80-pixel caption column, valueLeft is 634 and the room is 120. If the widest
    // registration needs 150, the window grows to 634+150+6 = 790.
    int valueWidth = width() - 6 - valueLeft;
    for (std::string_view form : {Lists::RegNoForm, Lists::PassIssuedForm})
        valueWidth = std::max(valueWidth, metrics.horizontalAdvance(WidestDigits(form, font())) + 2);
    setFixedSize(std::max(width(), valueLeft + valueWidth + 6), height());
    // captions, details and detailNames run in the same order. details holds the members'
    // addresses, so each assignment sets the member label itself.
    for (int i = 0; i < 4; ++i) {
        Caption(this, QString::fromLatin1(captions[i]), QRect(552, detailTop + 24 * i, captionWidth, 20));
        *details[i] =
            Named(Caption(this, QString(), QRect(valueLeft, detailTop + 24 * i, valueWidth, 20)), detailNames[i]);
    }
    cmdHPAttach = Button(this, "cmdHPAttach", QStringLiteral("Attach"), QString(), QRect(552, 424, 98, 28));
    cmdHPDelete = Button(this, "cmdHPDelete", QStringLiteral("Delete"), QString(), QRect(656, 424, 98, 28));
    cmdHPDeleteList = Button(this, "cmdHPDeleteList", QStringLiteral("Delete"), QString(), QRect(10, 500, 100, 28));
    cmdHPDeleteList->setToolTip(QStringLiteral(" Deletes the photos of every listed row "));
    cmdHPClose = Button(this, "cmdHPClose", QStringLiteral("Ok"), QString(), QRect(656, 500, 98, 28));
    // Photos are neither attached nor deleted while the desk only reads.
    for (QPushButton* writes : {cmdHPAttach, cmdHPDelete, cmdHPDeleteList})
        writes->setEnabled(!state_.options().readOnly());

    captionBlink_ = new Blink(this, "captionBlink");
    // Single-shot timer that re-enables the photo box; restarting it replaces any pending
    // switch-on.
    imageOn_ = new QTimer(this);
    imageOn_->setSingleShot(true);
    connect(imageOn_, &QTimer::timeout, HPImage, [this] { HPImage->setEnabled(true); });

    connect(cmdHPFind, &QPushButton::clicked, this, &frmHandlePhoto::cmdHPFind_Click);
    connect(cmdHPList, &QPushButton::clicked, this, &frmHandlePhoto::cmdHPList_Click);
    connect(cmdHPClose, &QPushButton::clicked, this, &frmHandlePhoto::cmdHPClose_Click);
    // Return in the find box goes through the key-code handler, which runs Find only for Return.
    connect(HPFindTB, &QLineEdit::returnPressed, this, [this] { HPFindTB_KeyPress(vb::vbKeyReturn); });
    connect(CBHPDay, &QComboBox::activated, this, &frmHandlePhoto::CBHPDay_Click);
    connect(CBHPMonth, &QComboBox::activated, this, &frmHandlePhoto::CBHPMonth_Click);
    // Both a chosen row and a moved current row refresh the preview, so keyboard moves update the
    // details as clicks do.
    connect(PhotoGrid, &Grid::RowChosen, this, [this](int, int) { PhotoGrid_RowChosen(); });
    connect(PhotoGrid, &Grid::CurrentRowMoved, this, [this](int, int) { PhotoGrid_RowChosen(); });
    connect(cmdHPAttach, &QPushButton::clicked, this, &frmHandlePhoto::cmdHPAttach_Click);
    connect(cmdHPDelete, &QPushButton::clicked, this, &frmHandlePhoto::cmdHPDelete_Click);
    connect(cmdHPDeleteList, &QPushButton::clicked, this, &frmHandlePhoto::cmdHPDeleteList_Click);

    // Runs after every connection is made. setCurrentIndex does not emit activated, so the day and
    // month click handlers do not run for the initial selection, and the period labels keep the
    // texts set above.
    Form_Load(listMonthText, listYearText);
}

frmHandlePhoto::~frmHandlePhoto() = default;

void frmHandlePhoto::Form_Load(const QString& listMonthText, const QString& listYearText) {
    CentreForm();
    SetupPhotoGrid();
    CBHPDay->setCurrentIndex(0);
    // A month or year is selected only when the trimmed text matches an entry; otherwise the combo
    // keeps its first entry ("All Months" or FirstYear).
    if (const int month = CBHPMonth->findText(listMonthText.trimmed()); month >= 0)
        CBHPMonth->setCurrentIndex(month);
    if (const int year = CBHPYear->findText(listYearText.trimmed()); year >= 0)
        CBHPYear->setCurrentIndex(year);
    // Both period labels start light grey because the day box starts on "All Days".
    SetTextColour(laHPDay, 0xC0C0C0);
    SetTextColour(laHPMonth, 0xC0C0C0);
    SetFindControlsEnabled(true);
    HPImage->setEnabled(true);
    // Cleared on every opening, so the flags describe only what happened in this dialog.
    state_.PhotoAttachedFlag = false;
    state_.PhotoDeletedFlag = false;
}

void frmHandlePhoto::CentreForm() {
    Centre::OnPrimaryScreen(this);
}

void frmHandlePhoto::SetupPhotoGrid() {
    // Lays out PhotoList's columns with no result list, then blanks the four detail labels.
    ShowList(*PhotoGrid, Lists::PhotoList, nullptr);
    for (QLabel* label : {LAHPName, LaHPOrg, LaHPPassI, LaHPRegno})
        label->clear();
}

void frmHandlePhoto::keyPressEvent(QKeyEvent* event) {
    // F1 opens the photos help topic; every other key keeps QDialog's handling.
    if (event->key() == Qt::Key_F1) {
        state_.HelpTopic = StartUp::HelpTopics::Photos;
        StartUp::ShowHelpTopic(state_);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmHandlePhoto::cmdHPClose_Click() {
    accept();
}

// --- Finding and listing ---------------------------------------------------------------------

void frmHandlePhoto::HPFindTB_KeyPress(int keyAscii) {
    if (keyAscii == vb::vbKeyReturn)
        cmdHPFind_Click();
}

void frmHandlePhoto::cmdHPFind_Click() {
    // The comparison is exact and untrimmed, while CBHPMonth_Click trims the text before comparing
    // it.
    if (CBHPMonth->currentText() != u"All Months")
        FindPhotosInMonth();
    else
        FindPhotosInYear();
}

void frmHandlePhoto::cmdHPList_Click() {
    if (CBHPMonth->currentText() != u"All Months")
        ListPhotosInMonth();
    else
        ListPhotosInYear();
}

void frmHandlePhoto::FindPhotosInMonth() {
    scanMonth(true);
}

void frmHandlePhoto::ListPhotosInMonth() {
    scanMonth(false);
}

void frmHandlePhoto::FindPhotosInYear() {
    scanYear(true);
}

void frmHandlePhoto::ListPhotosInYear() {
    scanYear(false);
}

// When the name is not a month, SelectedMonthCode keeps its previous value; it is only called from
// scanMonth, which runs when a month is chosen.
void frmHandlePhoto::SetMonthNumber() {
    if (const auto code = ListDate::MonthNoFromName(ToBytes(CBHPMonth->currentText())))
        SelectedMonthCode = QString::fromStdString(*code);
}

namespace {
// A find sets key and search text and leaves day at its default. A list sets only the day taken
// from the day box. An empty search text is passed as it is, which the caption describes as
// listing all photos.
PhotoLibrary::ScanFilter FilterOf(bool find, const QComboBox* listBy, const QLineEdit* findBox, const QComboBox* day) {
    PhotoLibrary::ScanFilter filter;
    filter.find = find;
    if (find) {
        filter.key = Trimmed(listBy->currentText());
        filter.searchText = Trimmed(findBox->text());
    } else {
        filter.day = PhotoLibrary::DayOfEntry(ToBytes(day->currentText()));
    }
    return filter;
}
} // namespace

void frmHandlePhoto::scanMonth(bool find) {
    SetMonthNumber();
    const PhotoLibrary::ScanFilter filter = FilterOf(find, CBHPListBy, HPFindTB, CBHPDay);
    const Lists::ListResult result =
        PhotoLibrary::ScanMonth(state_.settings.DataRoot, ToBytes(CBHPYear->currentText().right(2)),
                                ToBytes(SelectedMonthCode), filter, Clock::Now());
    // The grid is filled before the error report, so the report appears over whatever the scan
    // produced.
    showScan(result);
    Errors::Report(this, find ? Errors::Place::PhotoMonthFind : Errors::Place::PhotoMonthList, result.error);
}

void frmHandlePhoto::scanYear(bool find) {
    PhotoLibrary::ScanFilter filter = FilterOf(find, CBHPListBy, HPFindTB, CBHPDay);
    // The day combo is disabled under "All Months" but keeps its index, so the day is forced to 0
    // to keep an earlier choice from narrowing a whole-year list.
    filter.day = 0;
    const Lists::ListResult result = PhotoLibrary::ScanYear(
        state_.settings.DataRoot, ToBytes(CBHPYear->currentText().right(2)), filter, Clock::Now());
    showScan(result);
    Errors::Report(this, find ? Errors::Place::PhotoYearFind : Errors::Place::PhotoYearList, result.error);
}

// Shows the rows found, and on success how many in the caption.
void frmHandlePhoto::showScan(const Lists::ListResult& result) {
    ShowList(*PhotoGrid, Lists::PhotoList, result.list);
    // result.list is dereferenced only after this check, on success.
    if (result.error) {
        showPlainCaption(); // an earlier count is not this list's
        return;
    }
    // The first data row is selected before the count is shown. For example, 3 rows give the title
    // "Manage Photo  [ 3 Photos Found ]".
    PhotoGrid->Cell(1, 1).Select();
    const int found = result.list->RowCount();
    ShowCaptionStatus(found == 0   ? QStringLiteral("No Photos Found")
                      : found == 1 ? QStringLiteral("One Photo Found")
                                   : QStringLiteral("%1 Photos Found").arg(found));
}

void frmHandlePhoto::CBHPDay_Click() {
    // A single day applies only to listing, so choosing one turns the find controls off and reads
    // as day "OF" the month; "All Days" turns them back on.
    const bool allDays = CBHPDay->currentText().trimmed() == u"All Days";
    laHPMonth->setText(allDays ? QStringLiteral("IN") : QStringLiteral("OF"));
    SetTextColour(laHPMonth, allDays ? 0xC0C0C0 : 0x404040);
    SetTextColour(laHPDay, allDays ? 0xC0C0C0 : 0x404040);
    SetFindControlsEnabled(allDays);
}

void frmHandlePhoto::CBHPMonth_Click() {
    // Under "All Months" the day box is disabled and the year label reads "IN", as in "IN 2024".
    const bool allMonths = CBHPMonth->currentText().trimmed() == u"All Months";
    CBHPDay->setEnabled(!allMonths);
    laHPYear->setText(allMonths ? QStringLiteral("IN") : QStringLiteral("/"));
}

void frmHandlePhoto::SetFindControlsEnabled(bool enabled) {
    CBHPListBy->setEnabled(enabled);
    HPFindTB->setEnabled(enabled);
    for (QLabel* label : {HPSearchLa, laHPFWoP, LaHPLeaveB})
        SetTextColour(label, enabled ? 0x404040 : 0xA0A0A0);
}

// The status blinks five times in the caption and then stays there.
void frmHandlePhoto::ShowCaptionStatus(const QString& text) {
    // For example, "Photo Deleted" gives "Manage Photo  [ Photo Deleted ]".
    const QString withStatus = PlainCaption + QStringLiteral("  [ ") + text + QStringLiteral(" ]");
    captionBlink_->start(5, 0.08,
                         [this, withStatus](bool shown) { setWindowTitle(shown ? withStatus : PlainCaption); });
}

// Before a change: a status left by an earlier one must not stand for it.
void frmHandlePhoto::showPlainCaption() {
    // Stopping first keeps a running blink from writing the status back over the plain title.
    captionBlink_->stop();
    setWindowTitle(PlainCaption);
}

void frmHandlePhoto::switchImageOnAfter(double seconds) {
    // The seconds are converted to milliseconds by PauseMilliseconds before the single-shot timer
    // starts.
    imageOn_->start(StartUp::PauseMilliseconds(seconds));
}

// --- Showing, attaching and deleting ---------------------------------------------------------

void frmHandlePhoto::showPlaceholder() {
    HPImage->setPixmap(PictureFromFile(Passes::PlaceholderPhoto(state_.ProgramFolder)));
}

// A photo that is no picture (an empty file, a damaged one) shows the
// placeholder as a missing one does.
void frmHandlePhoto::showPhoto(const std::string& path) {
    const PhotoLibrary::PhotoToShow photo = PhotoLibrary::ReadPhotoToShow(path);
    // A photo too large to show gets its own message instead of the error report; either way the
    // picture below falls back to the placeholder when its bytes do not load.
    if (photo.tooLarge)
        MsgBox(QStringLiteral("Video Setup Error: Resolution settings are too high for Kestrane"), vb::vbExclamation,
               Title, this);
    else
        Errors::Report(this, Errors::Place::PhotoRead, photo.error);
    QPixmap picture;
    if (!photo.bytes.empty())
        picture.loadFromData(reinterpret_cast<const uchar*>(photo.bytes.data()), static_cast<uint>(photo.bytes.size()));
    if (picture.isNull())
        showPlaceholder();
    else
        HPImage->setPixmap(picture);
}

void frmHandlePhoto::PhotoGrid_RowChosen() {
    // Row 0 holds the headings, so a current row of 0 or less has no booking to show.
    if (PhotoGrid->CurrentRow() <= 0)
        return;
    // The box stays off while its picture changes; each path below ends by arming the timer to
    // turn it on again.
    HPImage->setEnabled(false);
    const int row = PhotoGrid->ActiveCell().Row();
    const std::string reg = Trimmed(PhotoGrid->Cell(row, RegNoCol).Text());
    // A row without a number clears the labels. Attach and delete read the number from LaHPRegno,
    // so both then return early.
    if (reg.empty()) {
        showPlaceholder();
        for (QLabel* label : {LaHPRegno, LAHPName, LaHPOrg, LaHPPassI})
            label->clear();
        switchImageOnAfter(0.08);
        return;
    }
    // The booking as its month file holds it now, not as it was listed.
    const BookingFiles::LineResult found = BookingFiles::ReadBookingLine(state_.settings.DataRoot, reg);
    if (found.error) {
        // Nothing of the row chosen before may stand for this one.
        showPlaceholder();
        for (QLabel* label : {LaHPRegno, LAHPName, LaHPOrg, LaHPPassI})
            label->clear();
        Errors::Report(this, Errors::Place::PhotoShow, found.error);
    } else {
        const std::string_view line = found.line;
        // The number is kept untrimmed because photo file names hold it as stored. The names are
        // trimmed before they are shown and used in paths.
        SelectedPhotoRegNo = std::string(ColumnText(line, Columns::RegNo));
        SelectedPhotoFirstName = TrimmedColumn(line, Columns::FirstName);
        SelectedPhotoLastName = TrimmedColumn(line, Columns::LastName);
        LaHPRegno->setText(FromBytes(SelectedPhotoRegNo));
        LAHPName->setText(FromBytes(SelectedPhotoFirstName + " " + SelectedPhotoLastName));
        LaHPOrg->setText(FromBytes(TrimmedColumn(line, Columns::Organisation)));
        LaHPPassI->setText(FromBytes(TrimmedColumn(line, Columns::PassIssued)));
        showPhoto(PhotoFile::PhotoFilePath(state_.settings.DataRoot, SelectedPhotoRegNo, SelectedPhotoFirstName,
                                           SelectedPhotoLastName));
    }
    switchImageOnAfter(0.1);
}

void frmHandlePhoto::BuildCreatedTexts() {
    // Shows the warning when the booking's month is invalid but does not read the answer, and
    // returns the text either way.
    const auto build = [this](const std::string& regNo, const QString& conflictTitle) {
        const PhotoLibrary::CreatedText created = PhotoLibrary::CreatedTextOf(regNo);
        if (!created.monthValid)
            MsgBox(QStringLiteral("Date Assignment Conflict:  One or more bookings may have incorrect data"),
                   vb::vbOKCancel | vb::vbExclamation, conflictTitle, this);
        return created.text;
    };
    SelectedPhotoCreatedText = build(Trimmed(LaHPRegno->text()), QStringLiteral("Kestrane [ PH-8159 ]"));
    CurrentBookingCreatedText = build(Text::Trim(state_.CurrentRecord.RegNo), QStringLiteral("Kestrane [ PH-8160 ]"));
}

void frmHandlePhoto::cmdHPAttach_Click() {
    const std::string r = Trimmed(LaHPRegno->text());
    // Attaching needs a trimmed number of exactly 12 characters and a desk that may write. A
    // cleared label has size 0 and returns here.
    if (r.size() != 12 || state_.options().readOnly())
        return;
    showPlainCaption();
    const BookingFields& current = state_.CurrentRecord;
    // The current booking must pass CanAttachTo; the message asks for it to be saved first.
    if (!PhotoLibrary::CanAttachTo(current)) {
        MsgBox(QStringLiteral("Can't attach photo: Save this booking before attaching a photo to it"),
               vb::vbExclamation, Title, this);
        return;
    }
    const std::string photoPass = Trimmed(LaHPPassI->text());
    // Built before the questions so that both created texts can go into the AttachParty values
    // below.
    BuildCreatedTexts();
    const std::string currentName = Text::Trim(current.FirstName) + " " + Text::Trim(current.LastName);
    // The label holds trimmed first name, a space and trimmed last name, so a booking with the
    // same trimmed names passes without the question.
    if (Trimmed(LAHPName->text()) != currentName &&
        MsgBox(QStringLiteral("This will attach a photo to an individual with a different name!  \r\nDo you still "
                              "wish to proceed?"),
               vb::vbYesNo | vb::vbExclamation, Title, this) == vb::vbNo)
        return;
    // A blank pass stamp is shown as "No Pass" on both sides of the question.
    const PhotoLibrary::AttachParty photo{ToBytes(LAHPName->text()), ToBytes(LaHPRegno->text()),
                                          photoPass.empty() ? "No Pass" : photoPass, ToBytes(LaHPOrg->text()),
                                          SelectedPhotoCreatedText};
    const PhotoLibrary::AttachParty booking{current.FirstName + " " + current.LastName, current.RegNo,
                                            Text::IsBlank(current.PassIssued) ? "No Pass" : current.PassIssued,
                                            current.Organisation, CurrentBookingCreatedText};
    // Only Yes goes on; No and Cancel both leave without writing.
    if (MsgBox(FromBytes(PhotoLibrary::AttachQuestion(photo, booking, state_.WindowsVersion)),
               vb::vbYesNoCancel | vb::vbInformation, Title, this) != vb::vbYes)
        return;
    // Uses the number and names saved at the last row choice, not the label texts.
    if (const FileError error = PhotoLibrary::AttachPhoto(state_.settings.DataRoot, SelectedPhotoRegNo,
                                                          SelectedPhotoFirstName, SelectedPhotoLastName, current)) {
        Errors::Report(this, Errors::Place::PhotoAttach, error);
        return;
    }
    // Set only after AttachPhoto reports no error.
    state_.PhotoAttachedFlag = true;
    ShowCaptionStatus(QStringLiteral("Photo for ") + FromBytes(current.FirstName) + u' ' + FromBytes(current.LastName) +
                      QStringLiteral(" UPDATED"));
}

void frmHandlePhoto::cmdHPDelete_Click() {
    // The trimmed number is used for the empty check and the grid match; the untrimmed label text
    // is what names the files.
    const std::string reg = Trimmed(LaHPRegno->text());
    if (reg.empty() || state_.options().readOnly())
        return;
    showPlainCaption();
    if (MsgBox(QStringLiteral("This will permanently delete the photo for ") + LAHPName->text(),
               vb::vbOKCancel | vb::vbExclamation, Title, this) == vb::vbCancel)
        return;
    // The photo files are named by the number as stored, a short one's blanks included.
    if (const PhotoLibrary::PhotoDeletion deleted =
            PhotoLibrary::DeletePhotosOf(state_.settings.DataRoot, ToBytes(LaHPRegno->text()));
        !deleted.Succeeded()) {
        Errors::Report(this, Errors::Place::PhotoDelete, deleted.error);
        return;
    }
    // The pass window reloads its photo whenever the photo's files went,
    // whether or not the list still showed its row.
    state_.PhotoDeletedFlag = true;
    // Finds the first data row whose trimmed number matches; Rows() counts the heading row, so
    // data rows run from 1 to Rows()-1.
    int found = 0;
    for (int row = 1; row < PhotoGrid->Rows() && !found; ++row)
        if (Trimmed(PhotoGrid->Cell(row, RegNoCol).Text()) == reg)
            found = row;
    // A list made since the photo was chosen may not hold its row; the photo went all the same.
    HPImage->setEnabled(false);
    showPlaceholder();
    // Removes the deleted photo's row when it is listed, otherwise moves the selection to the
    // first row.
    if (found)
        PhotoGrid->RemoveItem(found);
    else
        PhotoGrid->Cell(1, 1).Select();
    switchImageOnAfter(0.08);
    ShowCaptionStatus(QStringLiteral("Photo Deleted"));
}

void frmHandlePhoto::cmdHPDeleteList_Click() {
    if (state_.options().readOnly())
        return;
    showPlainCaption();
    if (MsgBox(QStringLiteral("This will permanently delete ALL PHOTOS currently listed"),
               vb::vbOKCancel | vb::vbExclamation, Title, this) == vb::vbCancel)
        return;
    // The pass count is fixed before any removal. row is stepped back after each removal, so the
    // next pass reads the row that moved up. For example, with rows 1 to 3, removing row 1 resets
    // row to 0, and the next pass reads the former row 2 as row 1.
    const int passes = PhotoGrid->Rows() - 1;
    int failures = 0;
    FileError firstFailure;
    for (int pass = 0, row = 0; pass < passes; ++pass) {
        ++row;
        // The number as listed, blanks and all: the photo's name holds it so.
        const std::string reg = ToBytes(PhotoGrid->Cell(row, RegNoCol).Text());
        // Rows without a number are skipped and are not counted as failures.
        if (Text::IsBlank(reg))
            continue;
        const PhotoLibrary::PhotoDeletion deleted = PhotoLibrary::DeletePhotosOf(state_.settings.DataRoot, reg);
        // A row leaves the grid only when some file matched and none was left. Otherwise it stays,
        // counts as a failure, and only the first failure's error is kept.
        if (deleted.matched > 0 && !deleted.anyLeft) {
            PhotoGrid->RemoveItem(row);
            --row;
        } else if (++failures == 1) {
            firstFailure = deleted.error;
        }
    }
    // With no failures the first row is selected and the status blinks. Otherwise a single report
    // carries the first error and the failure count.
    if (failures == 0) {
        PhotoGrid->Cell(1, 1).Select();
        ShowCaptionStatus(QStringLiteral("Photos Deleted"));
    } else {
        Errors::Report(this, Errors::Place::PhotoDeleteAll, firstFailure, QString::number(failures));
    }
}
