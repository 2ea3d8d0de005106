/*
 * Builds the list buttons, the search-field box, the find box and the StatGrid, which sits on the
 * window rather than on the panel. Each listing routine sets the grid's read-only state, the stamp
 * buttons and state_.ListMode, then passes a Lists builder's result to show. show fills the grid,
 * clears the wait cursor and reports errors. ListMode is what RefreshCurrentList and PrintTitle
 * switch on, so it decides what a later refresh or print repeats. Dates come from ListDatesPanel,
 * which checks them before day and month lists are built. pickLists_ and shown_ let pick lists
 * read later widen the list already on screen.
 */
#include "ui/desk/ListsPanel.h"

#include "core/Clock.h"
#include "core/TextUtil.h"
#include "core/desk/DayList.h"
#include "core/desk/DayStatusFile.h"
#include "core/desk/ListDate.h"
#include "core/desk/MonthBookingFile.h"
#include "core/desk/MonthList.h"
#include "core/desk/OnSiteList.h"
#include "core/desk/SearchFields.h"
#include "core/startup/Helpers.h"
#include "platform/Grid.h"
#include "platform/Latin1Text.h"
#include "platform/ListGrid.h"
#include "platform/MsgBox.h"
#include "platform/VbKeys.h"
#include "ui/common/Errors.h"
#include "ui/common/KeysHeld.h"
#include "ui/common/Widgets.h"
#include "ui/desk/ArrivalPanel.h"
#include "ui/desk/BookingBoxes.h"
#include "ui/desk/ListDatesPanel.h"
#include "ui/desk/WatchedBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Widgets;

ListsPanel::ListsPanel(ProgramState& state, QWidget* p, QWidget* window, ListDatesPanel& dates, ArrivalPanel& arrival)
    : QObject(p), state_(state), window_(window), dates_(dates), arrival_(arrival) {
    // The & in each caption marks the button's Alt key.
    cmdGetAny =
        KeyMapButton(p, "cmdGetAny", QStringLiteral("&Day"),
                     QStringLiteral(" Shows a list of bookings and passes that are valid for the selected Day "),
                     QRect(6, 86, 92, 26));
    cmdGetTom =
        KeyMapButton(p, "cmdGetTom", QStringLiteral("&Month"),
                     QStringLiteral(" Shows a list of bookings for the month (A record with a valid pass, but no "
                                    "booking, will not be shown) Press [F3]"),
                     QRect(104, 86, 92, 26));
    cmdGetToday =
        KeyMapButton(p, "cmdGetToday", QStringLiteral("&Today"),
                     QStringLiteral(" Shows a list of bookings and passes that are valid for Today - Press [F2]"),
                     QRect(6, 116, 92, 26));
    cmdDayList =
        KeyMapButton(p, "cmdDayList", QStringLiteral("Show [F5]"),
                     QStringLiteral(" Controls and shows the arrival and departure times of bookings and passes "
                                    "that are valid for Today "),
                     QRect(104, 116, 92, 26));
    cmdIN = KeyMapButton(p, "cmdIN", QStringLiteral("On-Site"),
                         QStringLiteral(" Marks an individual as having arrived on-site "), QRect(6, 146, 92, 26));
    cmdOUT = KeyMapButton(p, "cmdOUT", QStringLiteral("Off-Site"),
                          QStringLiteral(" Marks an individual as having departed the site  Note: you cannot mark as "
                                         "departed if there is no arrival time  "),
                          QRect(104, 146, 92, 26));

    CBListBy = Named(new QComboBox(p), "CBListBy");
    // A WatchedBox is used as the box's editor so that focus leaving the typed text can be caught
    // (see CBListBy_LostFocus).
    listByEdit_ = new WatchedBox(CBListBy);
    CBListBy->setLineEdit(listByEdit_);
    CBListBy->setInsertPolicy(QComboBox::NoInsert);
    CBListBy->setGeometry(6, 182, 190, 24);
    for (std::string_view key : SearchFields::ListByKeys())
        CBListBy->addItem(Latin1::FromBytes(key));
    CBListBy->setToolTip(QStringLiteral(" Narrows the search for any text typed into the find box "));
    SearchLa = Named(new QLabel(p), "SearchLa");
    SearchLa->setGeometry(6, 208, 190, 18);
    SearchLa->setText(QStringLiteral("SEARCH FOR"));
    MainFindTB = Box(p, "MainFindTB", QRect(6, 228, 190, 24));
    MainFindTB->setToolTip(QStringLiteral(" Find anything within a record, including registration number(s) "));
    BookingBoxes::KeepLatin1(MainFindTB); // what it finds is compared with the file's bytes
    cmdMFind = KeyMapButton(p, "cmdMFind", QStringLiteral("Find [F4]"),
                            QStringLiteral(" Starts a search - or you can just press the [ Enter ] key "),
                            QRect(6, 258, 92, 26));
    cmdPRINT = KeyMapButton(p, "cmdPRINT", QStringLiteral("&Print..."),
                            QStringLiteral(" Generates a print preview and enables you to print the current list "),
                            QRect(104, 258, 92, 26));
    // Command1 only emits testDataClicked; setTestDataEnabled decides whether it can be pressed.
    Command1 = KeyMapButton(p, "Command1", QStringLiteral("Test Data"), QString(), QRect(6, 300, 92, 26));
    // TGA Test stays where users know it but does nothing: the program makes
    // no TGA pictures to try out.
    Command2 = KeyMapButton(p, "Command2", QStringLiteral("TGA Test"), QString(), QRect(104, 300, 92, 26));

    // The grid belongs to the window, so resizeGrid, gridWidth and gridHeight size it there rather
    // than inside the panel.
    StatGrid = Named(new Grid(window), "StatGrid");
    StatGrid->setGeometry(8, 344, 982, 320);

    connect(cmdGetAny, &QPushButton::clicked, this, &ListsPanel::cmdGetAny_Click);
    connect(cmdGetTom, &QPushButton::clicked, this, &ListsPanel::cmdGetTom_Click);
    connect(cmdGetToday, &QPushButton::clicked, this, &ListsPanel::cmdGetToday_Click);
    connect(cmdDayList, &QPushButton::clicked, this, &ListsPanel::cmdDayList_Click);
    connect(cmdIN, &QPushButton::clicked, this, &ListsPanel::stampIn);
    connect(cmdOUT, &QPushButton::clicked, this, &ListsPanel::stampOut);
    connect(CBListBy, &QComboBox::activated, this, &ListsPanel::CBListBy_Click);
    connect(listByEdit_, &WatchedBox::focusLeft, this, &ListsPanel::CBListBy_LostFocus);
    // Return in the find box goes through MainFindTB_KeyPress, the same path as a key press, and
    // starts a search.
    connect(MainFindTB, &QLineEdit::returnPressed, this, [this] { MainFindTB_KeyPress(vb::vbKeyReturn); });
    connect(cmdMFind, &QPushButton::clicked, this, &ListsPanel::cmdMFind_Click);
    connect(cmdPRINT, &QPushButton::clicked, this, &ListsPanel::cmdPRINT_Click);
    connect(Command1, &QPushButton::clicked, this, &ListsPanel::testDataClicked);
    // The row and column are dropped; receivers read them through currentRow and currentCol.
    connect(StatGrid, &Grid::RowChosen, this, [this](int, int) { emit rowChosen(); });
}

void ListsPanel::InitStatGridRows() {
    StatGrid->setRows(100);
}

int ListsPanel::currentRow() const {
    return StatGrid->CurrentRow();
}

int ListsPanel::currentCol() const {
    return StatGrid->CurrentCol();
}

std::string ListsPanel::regNoOfActiveRow() const {
    // Returns the active row's first column, trimmed; this is the text callers use as the booking
    // number.
    const int row = StatGrid->ActiveCell().Row();
    return Text::Trim(Latin1::ToBytes(StatGrid->Cell(row, 0).Text()));
}

void ListsPanel::focusFindBox() {
    MainFindTB->setFocus();
}

void ListsPanel::setSearchKey(const QString& key) {
    CBListBy->setEditText(key);
}

void ListsPanel::setStampButtonsEnabled(bool on) {
    cmdIN->setEnabled(on);
    cmdOUT->setEnabled(on);
}

void ListsPanel::setTestDataEnabled(bool on) {
    Command1->setEnabled(on);
}

// Read after the first list is on screen, so that list is widened too.
void ListsPanel::setPickLists(const Lists::PickLists& lists) {
    pickLists_ = lists;
    // Only a list already shown is widened again; later lists pick up pickLists_ in show.
    if (shown_)
        SetListWidths(*StatGrid, *shown_, pickLists_);
}

void ListsPanel::resizeGrid(int width, int height) {
    StatGrid->resize(width, height);
}

int ListsPanel::gridWidth() const {
    return StatGrid->width();
}

int ListsPanel::gridHeight() const {
    return StatGrid->height();
}

// --- Filling the grid ---------------------------------------------------------------------

// Shows a built list, or what the desk says when its file could not be read.
// A list that failed keeps the count of rows of the list before.
void ListsPanel::show(const Lists::ListDescription& description, const Lists::ListResult& result, Errors::Place place,
                      const QString& detail) {
    // The grid is filled from result.list even when the build reported an error.
    ShowList(*StatGrid, description, result.list, pickLists_);
    shown_ = &description;
    // This clears the wait cursor set by every listing routine that reaches show.
    window_->unsetCursor();
    const bool nothingFound = result.error.number == ErrorNumber::NothingFound;
    if (result.error) {
        // Quiet refreshes hide only "nothing found" and "file not found". Other errors are
        // reported even when quiet. For example, a quiet refresh of a month with no file shows no
        // message.
        if (!quiet_ || !(nothingFound || result.error.number == ErrorNumber::FileNotFound))
            Errors::Report(window_, place, result.error, detail);
        // Any error other than "nothing found" returns here, so listedRows_ keeps the previous
        // count and no cell is selected.
        if (!nothingFound)
            return;
    }
    if (!nothingFound)
        StatGrid->Cell(1, 1).Select();
    // This count becomes the number of rows printed by cmdPRINT_Click.
    listedRows_ = result.list->RowCount();
}

void ListsPanel::RefreshCurrentList() {
    // A refresh repeats whichever list was last built. NoneYet is treated as the month list, and
    // only the on-site grid follows the read-only option.
    switch (state_.ListMode) {
    case ListMode::NoneYet:
    case ListMode::MonthList:
        StatGrid->setReadOnly(true);
        ListMonthBookings();
        break;
    case ListMode::DayList:
        StatGrid->setReadOnly(true);
        ListDayBookings();
        break;
    case ListMode::Search:
        StatGrid->setReadOnly(true);
        ListSearchResults();
        break;
    case ListMode::OnSite:
        StatGrid->setReadOnly(state_.options().readOnly());
        ListTodayStatus();
        break;
    }
}

void ListsPanel::RefreshCurrentListQuietly() {
    // quiet_ is set only for this one call, so a list the user asks for later still reports every
    // error.
    quiet_ = true;
    RefreshCurrentList();
    quiet_ = false;
}

void ListsPanel::listChosenDay() {
    StatGrid->setReadOnly(true);
    ListDayBookings();
}

void ListsPanel::listChosenMonth() {
    StatGrid->setReadOnly(true);
    ListMonthBookings();
}

std::string ListsPanel::listMonthFile() {
    // The file key is yymm. For example, year "2024" and month "March" give "24" + "03" = "2403".
    const QString yymm = dates_.yearText().right(2) + dates_.SetMonthNoFromListMonth();
    return BookingFiles::MonthFilePath(state_.settings.DataRoot, Latin1::ToBytes(yymm));
}

// --- Day list -------------------------------------------------------------------------------

void ListsPanel::cmdGetAny_Click() {
    state_.HelpTopic = StartUp::HelpTopics::DayList;
    ListDayBookings();
}

void ListsPanel::ListDayBookings() {
    dates_.setDayColour(0);
    // "--" means no day is chosen, and nothing is checked or listed.
    if (dates_.dayText() == u"--") {
        MsgBox(QStringLiteral("Can't list Day Bookings:  No Day has been selected "), vb::vbExclamation,
               QStringLiteral("Kestrane"), window_);
        return;
    }
    window_->setCursor(Qt::WaitCursor);
    setStampButtonsEnabled(false);
    // True means the date is unusable. The cursor is reset here because show will not run, and the
    // stamp buttons stay disabled.
    if (dates_.ValidateSelectedDate()) {
        window_->unsetCursor();
        return;
    }
    StatGrid->setReadOnly(true);
    state_.ListMode = ListMode::DayList;
    // This reads the day after validation, so a day the check corrected is the one listed.
    const int day = static_cast<int>(Text::Val(Latin1::ToBytes(dates_.dayText())));
    const QString monthNo = dates_.SetMonthNoFromListMonth();
    const QString year = dates_.yearText();
    // The date is built as "dd-mm-yyyy". For example, day 5, "03" and "2024" give "05-03-2024". A
    // two-digit year "24" is padded to "0024".
    const std::string listDate = (QStringLiteral("%1-").arg(day, 2, 10, QLatin1Char('0')) + monthNo + u'-' +
                                  year.right(4).rightJustified(4, u'0'))
                                     .toStdString();
    dayListFile_ = listMonthFile();
    show(Lists::DayList, Lists::BuildDayList(dayListFile_, day, listDate), Errors::Place::DayList);
}

// --- Month list ------------------------------------------------------------------------------

void ListsPanel::cmdGetTom_Click() {
    state_.HelpTopic = StartUp::HelpTopics::MonthList;
    ListMonthBookings();
}

void ListsPanel::cmdGetToday_Click() {
    state_.HelpTopic = StartUp::HelpTopics::DayList;
    const LocalDateTime today = Clock::Now();
    // today.day is used directly as the day index, and the month name is found at month-1. setDate
    // runs no handlers, so the list is built here.
    dates_.setDate(today.day, QString::fromStdString(ListDate::MonthNames()[today.month - 1]),
                   QString::number(today.year));
    ListDayBookings();
}

void ListsPanel::ListMonthBookings() {
    // The day box is greyed because the month list ignores the day. Validation runs before the
    // wait cursor, so an invalid date leaves no cursor to reset.
    dates_.setDayColour(0xA0A0A0);
    if (dates_.ValidateSelectedDate())
        return;
    window_->setCursor(Qt::WaitCursor);
    setStampButtonsEnabled(false);
    StatGrid->setReadOnly(true);
    state_.ListMode = ListMode::MonthList;
    dayListFile_ = listMonthFile();
    // The same yymm key as listMonthFile, passed to the month builder along with the current time.
    const std::string yymm = Latin1::ToBytes(dates_.yearText().right(2) + dates_.SetMonthNoFromListMonth());
    show(Lists::MonthList, Lists::BuildMonthList(dayListFile_, yymm, Clock::Now()), Errors::Place::MonthList);
}

// --- Search ----------------------------------------------------------------------------------

void ListsPanel::CBListBy_Click() {
    // The label changes only when SearchFields has a prompt for the chosen key.
    if (const auto prompt = SearchFields::PromptFor(Latin1::ToBytes(CBListBy->currentText())))
        SearchLa->setText(Latin1::FromBytes(*prompt));
    MainFindTB->setFocus();
}

void ListsPanel::CBListBy_LostFocus() {
    // When focus leaves, typed text is replaced by what SearchFields::ListByKeyOrAnyText gives for
    // it, before a search reads the key.
    CBListBy->setEditText(
        Latin1::FromBytes(SearchFields::ListByKeyOrAnyText(Latin1::ToBytes(CBListBy->currentText()))));
}

void ListsPanel::MainFindTB_KeyPress(int keyAscii) {
    if (keyAscii == vb::vbKeyReturn)
        cmdMFind_Click();
}

void ListsPanel::cmdMFind_Click() {
    state_.HelpTopic = StartUp::HelpTopics::Search;
    // A blank or all-space find text shows a message and leaves the list and ListMode as they
    // were.
    if (MainFindTB->text().trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(SearchMessages::NothingEnteredText), vb::vbExclamation,
               QString::fromLatin1(SearchMessages::NothingEnteredTitle), window_);
        return;
    }
    ListSearchResults();
}

void ListsPanel::ListSearchResults() {
    window_->setCursor(Qt::WaitCursor);
    setStampButtonsEnabled(false);
    StatGrid->setReadOnly(true);
    state_.ListMode = ListMode::Search;
    const std::string key = Latin1::ToBytes(CBListBy->currentText());
    const std::string find = Latin1::ToBytes(MainFindTB->text());
    // The search covers the month file of the boxes' month and year. The "nothing found" text
    // names that month and year and is passed to show as the report detail.
    dayListFile_ = listMonthFile();
    const QString nothingFound = Latin1::FromBytes(
        SearchMessages::NothingFoundText(Latin1::ToBytes(dates_.monthText()), Latin1::ToBytes(dates_.yearText())));
    show(Lists::SearchList, Lists::BuildSearchList(dayListFile_, key, find), Errors::Place::SearchList, nothingFound);
}

// --- On-site list ----------------------------------------------------------------------------

void ListsPanel::cmdDayList_Click() {
    state_.HelpTopic = StartUp::HelpTopics::OnSiteList;
    ListTodayStatus();
}

void ListsPanel::ListTodayStatus() {
    window_->setCursor(Qt::WaitCursor);
    // The on-site list is the only one that enables the arrival and departure buttons.
    setStampButtonsEnabled(true);
    StatGrid->setReadOnly(state_.options().readOnly());
    // The status file is built before the list, because the list may use its content.
    const DayStatus::BuildResult built = arrival_.BuildDayStatusFile();
    state_.ListMode = ListMode::OnSite;
    dates_.setDayColour(0);
    // The list is today's whatever day the list boxes show, and its title says
    // the day it was made for, also once midnight has passed with it on screen.
    onSiteDay_ = Clock::Now();
    // A status file that could not be written still lists the day's bookings;
    // the caption says why it was not written.
    const Lists::ListResult list =
        Lists::BuildTodaysOnSiteList(state_.settings.DataRoot, onSiteDay_, built.error ? built.content : std::nullopt);
    show(Lists::OnSiteList, list, Errors::Place::OnSiteList);
}

// --- Printing ----------------------------------------------------------------------------------

QString ListsPanel::PrintTitle() const {
    const QString site = Latin1::FromBytes(state_.SiteName);
    const QString m = dates_.monthText();
    // The month name is shown in title case: "MARCH" becomes "March".
    const QString month = m.left(1) + m.mid(1).toLower();
    const QString day = dates_.dayText();
    const QString year = dates_.yearText();
    switch (state_.ListMode) {
    case ListMode::NoneYet:
        return site + QStringLiteral("    Visitors List  -  ") + month + u' ' + year;
    case ListMode::DayList:
        return site + QStringLiteral("    Visitors Expected:  ") + day + u' ' + month + u' ' + year;
    case ListMode::MonthList:
        return site + QStringLiteral("    Visitor List  -  ") + month + u' ' + year;
    case ListMode::Search:
        return site + QStringLiteral("    Visitor List [ Part ]   ") + month + u' ' + year;
    case ListMode::OnSite: {
        // The on-site title uses the day stored when the list was made, not the boxes' date, and
        // stamps the current time as "as at".
        const QString listMonth = QString::fromStdString(ListDate::MonthNames()[onSiteDay_.month - 1]);
        return site + QStringLiteral("    Visitor On-Site Status:  ") +
               QString::fromStdString(ListDate::DayEntries()[onSiteDay_.day]) + u' ' + listMonth.left(1) +
               listMonth.mid(1).toLower() + u' ' + QString::number(onSiteDay_.year) + QStringLiteral("  as at  ") +
               QString::fromStdString(Clock::Now().TimeText());
    }
    }
    // Reached only for a ListMode with no case above, and it gives the site name alone.
    return site;
}

void ListsPanel::cmdPRINT_Click() {
    GridPageSetup& page = StatGrid->PageSetup();
    page.HeaderText = PrintTitle();
    page.HeaderAlignment = 0;
    page.HeaderFont = QFont(QStringLiteral("Verdana"), 10);
    page.HeaderFont.setBold(false);
    page.FooterText = QStringLiteral("Kestrane     Page &P of &N    Printed: &D");
    page.FooterAlignment = 2;
    page.FooterFont = QFont(QStringLiteral("Arial"), 8);
    page.LeftMargin = page.RightMargin = 1;
    page.TopMargin = page.BottomMargin = 2;
    page.HeaderMargin = page.FooterMargin = 1;
    page.PaperSize = 9;
    page.Orientation = 2;
    page.CentreAcrossPage = true;
    // Only the rows of the last list shown are printed, as counted in show.
    page.PrintRows = listedRows_;
    page.Zoom = 90;
    // A second Return on the print dialog must not open the preview again from Print....
    const KeysHeld keys(window_);
    const Grid::Preview preview = StatGrid->PrintPreview(100);
    // There are two failures: a preview that did not open gives the print error, and a preview
    // that opened but refused gives its reason.
    if (!preview.opened)
        MsgBox(QStringLiteral("A Print Error has occured:  This page may not print correctly   "), vb::vbExclamation,
               QStringLiteral("Kestrane [ES-%1]").arg(1200 + 482), window_);
    else if (!preview.refusal.isEmpty()) {
        keys.letAPressPass();
        MsgBox(QStringLiteral("The list was not printed: ") + preview.refusal, vb::vbExclamation,
               QStringLiteral("Kestrane"), window_);
    }
}
