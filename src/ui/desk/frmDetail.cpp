/*
 * Edits the on-site location and work detail of state_.CurrentRecord in a dialog. The constructor
 * builds and lays out the boxes, then Form_Load fills the two pick lists from the custom lists
 * file, shows the record, snapshots the edited fields and centres the window. Each editable box
 * writes its text into CurrentRecord as it changes, so the record is edited live. Ok only accepts,
 * while Cancel restores the snapshot before rejecting. The registration, category, name and
 * department boxes have no change handler and never write back.
 */
#include "ui/desk/frmDetail.h"

#include "core/TextUtil.h"
#include "core/desk/BookingRules.h"
#include "core/desk/PickListFile.h"
#include "core/startup/Helpers.h"
#include "platform/Latin1Text.h"
#include "platform/MsgBox.h"
#include "ui/common/Errors.h"
#include "ui/common/Widgets.h"
#include "ui/desk/BookingBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace BookingBoxes;
using namespace Widgets;
using Latin1::FromBytes;
using Latin1::ToBytes;

namespace {
// The fields this window edits, which Cancel puts back.
constexpr int EditedFields[] = {
    BookingFields::iOurReference,   BookingFields::iReportingTo, BookingFields::iHostPhone,
    BookingFields::iHostPager,      BookingFields::iLocation,    BookingFields::iWorkDescription,
    BookingFields::iAdditionalInfo, BookingFields::iAccessAreas, BookingFields::iRestrictions};
} // namespace

// The controls must exist before Form_Load fills them.
frmDetail::frmDetail(ProgramState& state, QWidget* parent)
    : DetailDialog(state, parent, "frmDetail", "ON-SITE LOCATION AND WORK DETAIL", EditedFields) {
    buildControls();
    Form_Load();
}

void frmDetail::buildControls() {
    // Created in reading order, which is also the tab order.
    LocRegNoTB = ShownBox(this, "LocRegNoTB", 12);
    LocCatTB = ShownBox(this, "LocCatTB", 20);
    LocSaluTB = ShownBox(this, "LocSaluTB", 6);
    LocFullNameTB = ShownBox(this, "LocFullNameTB", 30);
    LocDepTb = ShownBox(this, "LocDepTb", 24);
    LocOurRefTB = EditBox(this, "LocOurRefTB", 16, " Use this field for any reference number you may have ");
    LocVisitingTB = EditBox(this, "LocVisitingTB", 36, " Name of the person that your visitor is seeing ");
    LocTelTB = EditBox(this, "LocTelTB", 16, "  Telephone number of the person that your visitor is seeing ");
    LocPagTB = EditBox(this, "LocPagTB", 16);
    LocLocTB =
        EditBox(this, "LocLocTB", 28, " Location or building number where you visitor first reports to when on-site ");
    DescOWCB = PickBox(this, "DescOWCB", FromBytes(BookingRules::DepartmentPlaceholder), 38);
    SelectACB = PickBox(this, "SelectACB", FromBytes(BookingRules::DepartmentPlaceholder), 38);
    LocInfoTB = NotesBox(this, "LocInfoTB");
    LocRestrTB = NotesBox(this, "LocRestrTB");
    cmdDCLEAR = Button(this, "cmdDCLEAR", "Clear...", " Clears all editable text in this box only ");
    cmdOKLocWD = Button(this, "cmdOKLocWD", "Ok", " Temporarily saves changes and closes this dialogue ");
    cmdCancelLocWD =
        Button(this, "cmdCancelLocWD", "Cancel", " Undoes any and all changes and closes this dialogue box ");

    addPair("REGISTRATION  No.", LocRegNoTB, "CATEGORY", LocCatTB);
    // Salutation and full name share one row spanning columns 1 to 3, and the full name takes the
    // spare width.
    auto* name = new QHBoxLayout;
    name->addWidget(LocSaluTB);
    name->addWidget(LocFullNameTB, 1);
    grid_->addWidget(Caption(this, "NAME", LocFullNameTB), row_, 0);
    grid_->addLayout(name, row_++, 1, 1, 3);
    addPair("DEPARTMENT", LocDepTb, "OUR REF.", LocOurRefTB);
    addRule();
    addWide("VISITING / REPORTING TO", LocVisitingTB);
    addPair("TELEPHONE  (or Ext.)", LocTelTB, "PAGER", LocPagTB);
    addWide("LOCATION / BUILDING NO.", LocLocTB);
    addWide("DESCRIPTION OF WORK", DescOWCB);
    addWide("SELECT ACCESS AREA(S)", SelectACB);
    addWide("Additional Information", LocInfoTB);
    addWide("Restrictions", LocRestrTB);
    layOutPage(cmdDCLEAR, cmdOKLocWD, cmdCancelLocWD);

    // Connects a line box's textChanged to a member handler, so each keystroke is written into the
    // record at once.
    const auto onChange = [this](QLineEdit* box, void (frmDetail::*handler)()) {
        connect(box, &QLineEdit::textChanged, this, handler);
    };
    onChange(LocOurRefTB, &frmDetail::LocOurRefTB_Change);
    onChange(LocVisitingTB, &frmDetail::LocVisitingTB_Change);
    onChange(LocTelTB, &frmDetail::LocTelTB_Change);
    onChange(LocPagTB, &frmDetail::LocPagTB_Change);
    onChange(LocLocTB, &frmDetail::LocLocTB_Change);
    connect(LocInfoTB, &QPlainTextEdit::textChanged, this, &frmDetail::LocInfoTB_Change);
    connect(LocRestrTB, &QPlainTextEdit::textChanged, this, &frmDetail::LocRestrTB_Change);
    connect(DescOWCB, &QComboBox::activated, this, &frmDetail::DescOWCB_Click);
    connect(SelectACB, &QComboBox::activated, this, &frmDetail::SelectACB_Click);
    // Mouse clicks land on a text box's viewport, not on the box itself. eventFilter turns a
    // left-button release there into the box's click handler.
    LocInfoTB->viewport()->installEventFilter(this);
    LocRestrTB->viewport()->installEventFilter(this);
    connect(cmdOKLocWD, &QPushButton::clicked, this, &frmDetail::cmdOKLocWD_Click);
    connect(cmdCancelLocWD, &QPushButton::clicked, this, &frmDetail::cmdCancelLocWD_Click);
    connect(cmdDCLEAR, &QPushButton::clicked, this, &frmDetail::cmdDCLEAR_Click);
}

void frmDetail::Form_Load() {
    state_.HelpTopic = StartUp::HelpTopics::LocationDetails;
    // The pick lists are loaded before ShowFields, whose edit text then shows the record's value
    // with no list entry chosen.
    LoadPickLists();
    ShowFields();
    SnapshotFields();
    CentreForm();
}

void frmDetail::LoadPickLists() {
    std::vector<std::vector<std::string>> lists;
    // The two lists are asked for by their headers: the first feeds the work description box and
    // the second feeds the access areas box.
    const FileError error = PickList::ReadPickLists(PickList::CustomListsFile(state_.ProgramFolder),
                                                    {PickList::DescriptionHeader, PickList::AccessAreaHeader}, lists);
    // Whatever was read before a failure is still offered.
    QComboBox* boxes[] = {DescOWCB, SelectACB};
    for (std::size_t i = 0; i < lists.size() && i < 2; ++i) {
        for (const std::string& item : lists[i])
            boxes[i]->addItem(QStringLiteral(" ") + FromBytes(item));
        // Index -1 leaves no entry chosen until the user picks one.
        boxes[i]->setCurrentIndex(-1);
        FitListToItems(boxes[i]);
    }
    Errors::Report(this, Errors::Place::PickListFile, error);
}

void frmDetail::ShowFields() {
    const BookingFields& r = state_.CurrentRecord;
    ShowWhole(LocRegNoTB, r.RegNo);
    ShowWhole(LocCatTB, r.Category);
    ShowText(LocSaluTB, r.Salutation);
    // The full name is shown as first and last name joined by a single space.
    ShowText(LocFullNameTB, r.FirstName + " " + r.LastName);
    ShowWhole(LocDepTb, r.Department);
    ShowText(LocOurRefTB, r.OurReference);
    ShowText(LocVisitingTB, r.ReportingTo);
    ShowText(LocTelTB, r.HostPhone);
    ShowText(LocPagTB, r.HostPager);
    ShowText(LocLocTB, r.Location);
    DescOWCB->setEditText(FromBytes(r.WorkDescription));
    ShowStart(DescOWCB->lineEdit());
    ShowNotes(LocInfoTB, NotesFromBytes(r.AdditionalInfo));
    SelectACB->setEditText(FromBytes(r.AccessAreas));
    ShowStart(SelectACB->lineEdit());
    ShowNotes(LocRestrTB, NotesFromBytes(r.Restrictions));
}

void frmDetail::cmdDCLEAR_Click() {
    BookingFields& r = state_.CurrentRecord;
    // Each listed box is cleared together with its record field. The department box is shown again
    // from the record rather than cleared.
    clearBoxes({{LocOurRefTB, &r.OurReference},
                {LocVisitingTB, &r.ReportingTo},
                {LocTelTB, &r.HostPhone},
                {LocPagTB, &r.HostPager},
                {LocLocTB, &r.Location}});
    ShowText(LocDepTb, r.Department);
    // Both the chosen entry and the edit text are cleared, so neither a list item nor typed text
    // remains in the box.
    DescOWCB->setCurrentIndex(-1);
    DescOWCB->setEditText(QString());
    // Work description and access areas go back to the department placeholder, not to empty.
    r.WorkDescription = BookingRules::DepartmentPlaceholder;
    LocInfoTB->clear();
    r.AdditionalInfo.clear();
    SelectACB->setCurrentIndex(-1);
    SelectACB->setEditText(QString());
    r.AccessAreas = BookingRules::DepartmentPlaceholder;
    LocRestrTB->clear();
    r.Restrictions.clear();
}

void frmDetail::cmdOKLocWD_Click() {
    // Nothing is copied here, because every edit is already in CurrentRecord.
    accept();
}

void frmDetail::cmdCancelLocWD_Click() {
    // The snapshot must be restored before rejecting, because the live edits have already changed
    // the record.
    RestoreFields();
    reject();
}

bool frmDetail::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == LocInfoTB->viewport())
            LocInfoTB_Click();
        else if (watched == LocRestrTB->viewport())
            LocRestrTB_Click();
    }
    // The event is always passed on, so the text box still gets its click.
    return QDialog::eventFilter(watched, event);
}

void frmDetail::LocInfoTB_Click() {
    MsgBox(QStringLiteral("Additional Information Text - Not implemented on this version"),
           vb::vbInformation | vb::vbOKOnly, QStringLiteral("Kestrane"), this);
}

void frmDetail::LocRestrTB_Click() {
    MsgBox(QStringLiteral("Restrictions Text - Not implemented on this version"), vb::vbInformation | vb::vbOKOnly,
           QStringLiteral("Kestrane"), this);
}

void frmDetail::LocOurRefTB_Change() {
    state_.CurrentRecord.OurReference = ToBytes(LocOurRefTB->text());
}
void frmDetail::LocVisitingTB_Change() {
    state_.CurrentRecord.ReportingTo = ToBytes(LocVisitingTB->text());
}
void frmDetail::LocTelTB_Change() {
    state_.CurrentRecord.HostPhone = ToBytes(LocTelTB->text());
}
void frmDetail::LocPagTB_Change() {
    state_.CurrentRecord.HostPager = ToBytes(LocPagTB->text());
}
void frmDetail::LocLocTB_Change() {
    state_.CurrentRecord.Location = ToBytes(LocLocTB->text());
}
void frmDetail::LocInfoTB_Change() {
    state_.CurrentRecord.AdditionalInfo = NotesToBytes(LocInfoTB->toPlainText());
}
void frmDetail::LocRestrTB_Change() {
    state_.CurrentRecord.Restrictions = NotesToBytes(LocRestrTB->toPlainText());
}
void frmDetail::DescOWCB_Click() {
    // Stores the chosen entry trimmed, which drops the leading space that LoadPickLists added.
    state_.CurrentRecord.WorkDescription = Text::Trim(ToBytes(DescOWCB->currentText()));
}
void frmDetail::SelectACB_Click() {
    state_.CurrentRecord.AccessAreas = Text::Trim(ToBytes(SelectACB->currentText()));
}
