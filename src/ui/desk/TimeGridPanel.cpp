/*
 * Shows one booking month as a two-column grid of days and due-in times, and lets the user set or
 * clear the time for each day. The month and year boxes drive the grid: CBMonth_Click rebuilds it
 * with BuildTimeGridMonth for the current month or with BuildTimeGridMonthFromRecord for any other
 * month, and each build records the shown month in gridMonth_ through shownMonth(). takeBooking
 * stores a booking's month and times in ownMonth_ and ownTimes_, which are written into the grid
 * only while gridMonth_ equals ownMonth_. bookingTimes reads the times back from the grid or from
 * that store to match. Edits through the buttons, typed keys and cell edits are checked by
 * TimeGridRules, set state_.BookingsChanged, and are refused in read-only mode.
 */
#include "ui/desk/TimeGridPanel.h"

#include "core/Clock.h"
#include "core/TextUtil.h"
#include "core/desk/BookingRecord.h"
#include "core/desk/BookingRules.h"
#include "core/desk/ListDate.h"
#include "core/desk/RegNo.h"
#include "core/desk/TimeGridRules.h"
#include "core/startup/Helpers.h"
#include "platform/Grid.h"
#include "platform/Latin1Text.h"
#include "platform/MsgBox.h"
#include "platform/VbKeys.h"
#include "ui/common/Widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

using namespace Widgets;

namespace {
// Colours for the grid cells' back and fore colours. White marks an open day cell and Grey a
// closed one, and cmdADD_Click and TimeGrid_CellClicked test for these exact values.
constexpr long White = 0xFFFFFF;
constexpr long Grey = 0xE0E0E0;
constexpr long Red = 0xFF;
constexpr long Black = 0;
constexpr int DayColumnWidth = 100;
// The grid's design rectangle. fitGridToColumns may widen it, but always keeps its y and height.
const QRect GridPlace(6, 89, 168, 162);
constexpr int BorderMargin = 3; // between the grid and the red border around it
// A booking number holds the last two digits of a year of this century.
constexpr int BookingCentury = 2000;

// Resets the grid to 32 rows (the header plus 31 days) and unlocks, whitens and empties every time
// cell. Callers then cut the rows down to the month's length.
void openDays(Grid* g) {
    g->setRows(32);
    for (int r = 1; r < g->Rows(); ++r) {
        g->Cell(r, 0).setLocked(true); // the day and its name are shown, never edited
        GridCell c = g->Cell(r, 1);
        c.setLocked(false);
        c.setBackColor(White);
        c.setText(QString());
    }
}

// A locked grey time cell is skipped by cmdADD_Click, because that method tests for Grey.
void closeDay(Grid* g, int row) {
    GridCell c = g->Cell(row, 1);
    c.setLocked(true);
    c.setBackColor(Grey);
}
} // namespace

// Controls are placed at fixed pixel positions. The red border starts hidden and appears only when
// + is pressed with no day chosen.
TimeGridPanel::TimeGridPanel(ProgramState& state, QWidget* p, QWidget* window)
    : QObject(p), state_(state), window_(window) {
    Caption(p, QStringLiteral("BOOKING"), 6, 2, 100, true);
    Caption(p, QStringLiteral("SELECT  MONTH"), 6, 20, 160);
    CBMonth = Named(new QComboBox(p), "CBMonth");
    for (const std::string& m : ListDate::MonthNames())
        CBMonth->addItem(QString::fromStdString(m));
    CBMonth->setEditable(true);
    CBMonth->setGeometry(6, 40, 100, 24);
    CBYear = Named(new QComboBox(p), "CBYear");
    for (int y = ListDate::FirstYear; y <= ListDate::LastYear; ++y)
        CBYear->addItem(QString::number(y));
    CBYear->setEditable(true);
    CBYear->setGeometry(110, 40, 64, 24);
    Caption(p, QStringLiteral("SELECT DAY    ** TODAY"), 6, 68, 168);

    // The border frame is BorderMargin pixels larger than the grid on every side. It is moved
    // along with the grid by fitGridToColumns.
    shDayBorder = Named(new QFrame(p), "shDayBorder");
    shDayBorder->setGeometry(GridPlace.adjusted(-BorderMargin, -BorderMargin, BorderMargin, BorderMargin));
    shDayBorder->setStyleSheet(QStringLiteral("QFrame#shDayBorder { border: 2px solid red; }"));
    shDayBorder->setAttribute(Qt::WA_TransparentForMouseEvents); // a click reaches the grid under it
    shDayBorder->hide();
    TimeGrid = Named(new Grid(p), "TimeGrid");
    TimeGrid->setGeometry(GridPlace);
    TimeGrid->setCols(2);
    TimeGrid->setRows(32);

    Caption(p, QStringLiteral("ASSIGN TIME"), 6, 258, 90);
    laSelTime = Named(Caption(p, QStringLiteral("Select"), 100, 258, 74), "laSelTime");
    cbTime = Named(new QComboBox(p), "cbTime");
    for (const std::string& t : TimeGridRules::TimeChoices())
        cbTime->addItem(QString::fromStdString(t));
    cbTime->setEditable(true);
    cbTime->setCurrentText(QString::fromLatin1(TimeGridRules::InitialTimeChoice));
    cbTime->setGeometry(6, 278, 76, 24);
    cmdADD = KeyMapButton(p, "cmdADD", QStringLiteral("+"), QString(), QRect(88, 278, 40, 24));
    cmdSUB = KeyMapButton(p, "cmdSUB", QStringLiteral("-"), QString(), QRect(134, 278, 40, 24));
    cmdCLEARAll = KeyMapButton(p, "cmdCLEARAll", QStringLiteral("Clear All"), QString(), QRect(6, 306, 168, 24));

    // Text typed into these editable boxes is never added to their lists as a new item.
    for (QComboBox* c : {CBMonth, CBYear, cbTime})
        c->setInsertPolicy(QComboBox::NoInsert);
    connect(CBMonth, &QComboBox::activated, this, &TimeGridPanel::CBMonth_Click);
    connect(CBYear, &QComboBox::activated, this, &TimeGridPanel::CBYear_Click);
    connect(cbTime, &QComboBox::activated, this, &TimeGridPanel::cbTime_Click);
    connect(cmdADD, &QPushButton::clicked, this, &TimeGridPanel::cmdADD_Click);
    connect(cmdSUB, &QPushButton::clicked, this, &TimeGridPanel::cmdSUB_Click);
    connect(cmdCLEARAll, &QPushButton::clicked, this, &TimeGridPanel::cmdCLEARAll_Click);
    // The clicked row and column are dropped, because the handler works on the grid's active cell.
    connect(TimeGrid, &Grid::CellClicked, this, [this](int, int) { TimeGrid_CellClicked(); });
    connect(TimeGrid, &Grid::KeyDownInGrid, this, &TimeGridPanel::TimeGrid_DeleteKey);
    // The value returned for a typed character replaces that character, and 0 swallows it.
    TimeGrid->setCharTyped([this](int keyAscii) { return TimeGrid_TimeCharTyped(keyAscii); });
    // The grid receives TimeGrid_ValidateEdit's result, which is true when the check emptied the
    // entry.
    TimeGrid->setValidateEdit([this](int row, int col) { return TimeGrid_ValidateEdit(row, col); });
    connect(TimeGrid, &Grid::EditFocusLost, this, &TimeGridPanel::TimeGrid_FocusLost);
}

QString TimeGridPanel::bookingYearText() const {
    return CBYear->currentText();
}
QString TimeGridPanel::bookingMonthText() const {
    return CBMonth->currentText();
}

void TimeGridPanel::setBookingMonth(const QString& monthText, const QString& yearText) {
    ShowEntry(CBMonth, monthText);
    ShowEntry(CBYear, yearText);
}

// monthNo_ changes only when the month box names a known month. An unknown name returns the
// previous number unchanged.
const QString& TimeGridPanel::SetMonthNoFromBookMonth() {
    if (auto no = ListDate::MonthNoFromName(Latin1::ToBytes(CBMonth->currentText())))
        monthNo_ = QString::fromStdString(*no);
    return monthNo_;
}

void TimeGridPanel::applyReadOnly(bool readOnly) {
    for (QPushButton* b : {cmdADD, cmdSUB, cmdCLEARAll})
        b->setEnabled(!readOnly);
    TimeGrid->setReadOnly(readOnly);
}

// The border is hidden on each tick, so a warning border lasts only until the next tick. When the
// clock is not feeding the times list, the label goes back to "Select" only if it shows "Time
// Now", so any other text stays as it is.
void TimeGridPanel::tick(bool clockInTimesList) {
    if (!shDayBorder->isHidden())
        shDayBorder->hide();
    if (clockInTimesList) {
        cbTime->setCurrentText(QString::fromStdString(Clock::Now().TimeText()));
        laSelTime->setText(QStringLiteral("Time Now"));
    } else if (laSelTime->text() == u"Time Now") {
        laSelTime->setText(QStringLiteral("Select"));
    }
}

// Returns empty when the month name is unknown or the trimmed year has fewer than two characters.
// As a side effect, it refreshes monthNo_ through SetMonthNoFromBookMonth.
std::string TimeGridPanel::shownMonth() {
    const std::string year = Text::Trim(Latin1::ToBytes(CBYear->currentText()));
    if (!ListDate::MonthNoFromName(Latin1::ToBytes(CBMonth->currentText())) || year.size() < 2)
        return {};
    return BookedYearMonth(year, Latin1::ToBytes(SetMonthNoFromBookMonth()));
}

// Entry d goes into row d+1. Rows stop at both the grid's row count and DayCount, so a short month
// leaves the last entries unshown.
void TimeGridPanel::fillTimes(const TimeCellTexts& times) {
    for (int row = 1; row < TimeGrid->Rows() && row <= BookingFields::DayCount; ++row) {
        GridCell cell = TimeGrid->Cell(row, 1);
        cell.setText(Latin1::FromBytes(times[static_cast<std::size_t>(row - 1)]));
        cell.setForeColor(0);
    }
}

// A number that is not a booking number leaves ownMonth_ empty, so the times are stored but never
// written into the grid. Blank slots stay empty, and every other slot is changed by SlotAsTime.
// The grid is filled at once only if it already shows the booking's month.
void TimeGridPanel::takeBooking(const std::string& regNo,
                                const std::array<std::string, BookingFields::DayCount>& dayTimes) {
    const std::string number = Text::Trim(regNo);
    ownMonth_ = BookingRules::IsBookingNumber(number) ? std::string(BookedMonthOf(number).yymm) : std::string();
    for (std::size_t d = 0; d < dayTimes.size(); ++d) {
        const std::string slot = Text::Trim(dayTimes[d]);
        ownTimes_[d] = slot.empty() ? std::string() : SlotAsTime(slot);
    }
    if (!ownMonth_.empty() && gridMonth_ == ownMonth_)
        fillTimes(ownTimes_);
}

void TimeGridPanel::dropBooking() {
    ownMonth_.clear();
    ownTimes_ = {};
}

// While the grid shows the booking's month, the grid holds the latest edits. Otherwise the stored
// times are returned.
TimeCellTexts TimeGridPanel::bookingTimes() const {
    return gridMonth_ == ownMonth_ ? timeTexts() : ownTimes_;
}

// Another booking month: a booking's own times are kept while another month
// is shown, and come back with their month.
void TimeGridPanel::CBMonth_Click() {
    // Before the grid changes month, edits made in the booking's own month are saved into
    // ownTimes_ so that they survive.
    if (!ownMonth_.empty() && gridMonth_ == ownMonth_)
        ownTimes_ = timeTexts();
    const LocalDateTime today = Clock::Now();
    // Only the first three letters of the month are compared, and the year is compared as text. A
    // match means this month and year, which gets today's marker and the closed rows.
    const std::string month = Latin1::ToBytes(CBMonth->currentText()).substr(0, 3);
    const std::string thisMonth = ListDate::MonthNames()[today.month - 1].substr(0, 3);
    if (month == thisMonth && CBYear->currentText() == QString::number(today.year))
        BuildTimeGridMonth();
    else
        BuildTimeGridMonthFromRecord();
    // gridMonth_ has just been set by the rebuild, so returning to the booking's month brings its
    // stored times back.
    if (!ownMonth_.empty() && gridMonth_ == ownMonth_)
        fillTimes(ownTimes_);
}

// A year change rebuilds exactly as a month change does, because both builders read both boxes.
void TimeGridPanel::CBYear_Click() {
    CBMonth_Click();
}

// Redraw stays off while the rows, texts and widths change, and comes back on at the end with a
// refresh. The row count is set after openDays, from RowsForMonth.
void TimeGridPanel::BuildTimeGridMonth() {
    Grid* g = TimeGrid;
    g->setRedraw(false);
    g->setCols(2);
    g->Column(0).setWidth(DayColumnWidth);
    g->Column(1).setWidth(40);
    g->Column(0).setAlignment(6);
    g->Column(1).setAlignment(10);
    g->Cell(0, 0).setText(CBMonth->currentText());
    g->Cell(0, 1).setText(QStringLiteral("Due In"));
    openDays(g);

    const std::string month = Latin1::ToBytes(CBMonth->currentText());
    const std::string year = Latin1::ToBytes(CBYear->currentText());
    g->setRows(TimeGridRules::RowsForMonth(month, year));
    const int today = Clock::Now().day;
    const std::vector<std::string> texts = TimeGridRules::CurrentMonthDayTexts(month, year, today);
    // The day column starts at its design width and grows to the widest day text.
    int dayWidth = DayColumnWidth; // the widest day text, today's marker included, shows whole
    for (std::size_t i = 0; i < texts.size() && static_cast<int>(i) + 1 < g->Rows(); ++i) {
        const QString text = Latin1::FromBytes(texts[i]);
        g->Cell(static_cast<int>(i) + 1, 0).setText(text);
        dayWidth = std::max(dayWidth, g->WidthToShow(text));
    }
    g->Column(0).setWidth(dayWidth);
    // Row numbers equal day numbers, since row 1 holds day 1. The guard keeps today inside a month
    // that has fewer rows.
    if (today < g->Rows())
        g->Cell(today, 0).Select();

    // The first rows, up to the count that TimeGridRules takes from the day texts, are locked and
    // greyed.
    const int closed = TimeGridRules::ClosedRowCount(texts);
    for (int r = 1; r <= closed && r < g->Rows(); ++r)
        closeDay(g, r);
    g->setRedraw(true);
    g->Refresh();
    fitGridToColumns();
    gridMonth_ = shownMonth();
}

// A day text wider than the design allows (today in a short February) grows
// the grid into its frame's margins, so the times beside it stay whole too.
void TimeGridPanel::fitGridToColumns() {
    // The needed width is both columns, plus the vertical scroll bar, plus the frame on both
    // sides. It is clamped between the design width and the area width less 2, then centred on the
    // design centre at no less than x=1. Design centre x is 89, so width 168 gives x=90-84=6 (the
    // design spot), and width 200 gives 90-100, which is raised to 1.
    Grid* g = TimeGrid;
    QWidget* area = g->parentWidget();
    const int needed = g->columnWidth(0) + g->columnWidth(1) +
                       g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g) + 2 * g->frameWidth();
    const int width = std::clamp(needed, GridPlace.width(), area->width() - 2);
    const int x = std::max(1, GridPlace.center().x() + 1 - width / 2);
    g->setGeometry(x, GridPlace.y(), width, GridPlace.height());
    // The border is cut to the parent area so that it never reaches outside it.
    const QRect border = g->geometry().adjusted(-BorderMargin, -BorderMargin, BorderMargin, BorderMargin);
    shDayBorder->setGeometry(border.intersected(area->rect()));
}

// Column widths and the "Due In" header are not touched here, so the grid keeps the layout and
// width that the last BuildTimeGridMonth gave it. No day texts means a 32-row grid and a warning;
// a past month has every day closed.
void TimeGridPanel::BuildTimeGridMonthFromRecord() {
    Grid* g = TimeGrid;
    g->setRedraw(false);
    g->Cell(0, 0).setText(CBMonth->currentText());
    openDays(g);
    const std::string month = Latin1::ToBytes(CBMonth->currentText());
    const std::string year = Latin1::ToBytes(CBYear->currentText());
    const std::vector<std::string> texts = TimeGridRules::OtherMonthDayTexts(month, year);
    if (texts.empty()) {
        g->setRows(32);
        MsgBox(QString::fromLatin1(TimeGridRules::ArrayBoundaryText), vb::vbExclamation,
               QString::fromLatin1(TimeGridRules::ArrayBoundaryTitle), window_);
    } else {
        g->setRows(TimeGridRules::RowsForMonth(month, year));
        for (std::size_t i = 0; i < texts.size() && static_cast<int>(i) + 1 < g->Rows(); ++i)
            g->Cell(static_cast<int>(i) + 1, 0).setText(Latin1::FromBytes(texts[i]));
    }
    // monthNo_ must be current before IsMonthPast reads it.
    SetMonthNoFromBookMonth();
    const LocalDateTime today = Clock::Now();
    if (TimeGridRules::IsMonthPast(Latin1::ToBytes(monthNo_), year, today.year, today.month))
        for (int r = 1; r < g->Rows(); ++r)
            closeDay(g, r);
    g->setRedraw(true);
    g->Refresh();
    gridMonth_ = shownMonth();
}

// The year is 2000 plus the two-digit year, and the month counts only if it has two characters.
// For example, "24" and "07" give 2024 and 7, which select year index 2024-FirstYear and month
// index 6. Out-of-range values return false and leave the boxes as they were. The indexes rely on
// the constructor filling the year box in order from FirstYear.
bool TimeGridPanel::showBookingMonth(const std::string& regNo) {
    const BookedMonth booked = BookedMonthOf(regNo);
    const long year = BookingCentury + Text::Val(booked.yy);
    const long month = booked.mm.size() == 2 ? Text::Val(booked.mm) : 0;
    if (year < ListDate::FirstYear || year > ListDate::LastYear || month < 1 || month > 12)
        return false;
    CBYear->setCurrentIndex(static_cast<int>(year - ListDate::FirstYear));
    // Each click rebuilds the grid, so it is built twice, and only the second build has both the
    // month and the year right.
    CBYear_Click();
    CBMonth->setCurrentIndex(static_cast<int>(month - 1));
    CBMonth_Click();
    return true;
}

// Only non-blank slots are written, and other cells keep their text. The last booked day's time
// cell is selected, or day 1 when no day is booked.
void TimeGridPanel::showTimes(const std::array<std::string, BookingFields::DayCount>& dayTimes) {
    int lastBooked = 1;
    for (int row = 1; row < TimeGrid->Rows() && row <= BookingFields::DayCount; ++row) {
        const std::string& slot = dayTimes[static_cast<std::size_t>(row - 1)];
        GridCell cell = TimeGrid->Cell(row, 1);
        if (!Text::Trim(slot).empty()) {
            cell.setText(Latin1::FromBytes(SlotAsTime(slot)));
            lastBooked = row;
        }
        cell.setForeColor(0);
    }
    TimeGrid->Cell(lastBooked, 1).Select();
}

// Rows beyond the month's length stay as empty strings in the array.
TimeCellTexts TimeGridPanel::timeTexts() const {
    TimeCellTexts cells;
    for (int r = 1; r < TimeGrid->Rows() && r <= BookingFields::DayCount; ++r)
        cells[static_cast<std::size_t>(r - 1)] = Latin1::ToBytes(TimeGrid->Cell(r, 1).Text());
    return cells;
}

// Unlike Clear All, this clearing does not mark the bookings as changed.
void TimeGridPanel::clearTimes() {
    for (int r = 1; r < TimeGrid->Rows(); ++r)
        TimeGrid->Cell(r, 1).setText(QString());
}

void TimeGridPanel::cbTime_Click() {
    laSelTime->setText(QStringLiteral("Select"));
}

// The help topic is set even in read-only mode. On an open day, the selection's text turns red
// until + or a checked edit sets it to black.
void TimeGridPanel::TimeGrid_CellClicked() {
    state_.HelpTopic = StartUp::HelpTopics::BookingTime;
    if (state_.options().readOnly())
        return;
    shDayBorder->hide();
    if (TimeGrid->ActiveCell().BackColor() == White)
        TimeGrid->Selection().setForeColor(Red);
}

void TimeGridPanel::cmdADD_Click() {
    state_.HelpTopic = StartUp::HelpTopics::BookingTime;
    if (state_.options().readOnly())
        return;
    GridCell cell = TimeGrid->ActiveCell();
    // Row 0 is the header, which means no day is chosen. The border is raised above the grid so
    // that it shows; the next tick hides it.
    if (cell.Row() == 0) {
        MsgBox(QString::fromLatin1(TimeGridRules::NoDaySelectedText), vb::vbExclamation, QStringLiteral("Kestrane"),
               window_);
        shDayBorder->show();
        shDayBorder->raise();
        return;
    }
    if (cell.BackColor() == Grey)
        return;
    // In the day column nothing is written, but the selection still turns black and the bookings
    // are marked as changed. In the time column, a check message stops the booking, and otherwise
    // the cleaned time is written.
    if (cell.Col() != 0) {
        const TimeGridRules::TimeEntryCheck check =
            TimeGridRules::CheckTimeToBook(Latin1::ToBytes(cbTime->currentText()));
        if (check.message) {
            MsgBox(QString::fromLatin1(check.message), vb::vbExclamation, QStringLiteral("Kestrane"), window_);
            return;
        }
        cell.setText(Latin1::FromBytes(check.text));
    }
    TimeGrid->Selection().setForeColor(Black);
    state_.BookingsChanged = true;
    TimeGrid->setFocus();
}

void TimeGridPanel::cmdSUB_Click() {
    state_.HelpTopic = StartUp::HelpTopics::BookingTime;
    if (state_.options().readOnly())
        return;
    GridCell cell = TimeGrid->ActiveCell();
    // Only a time cell is emptied. The day column is left alone.
    if (cell.Col() != 0) {
        cell.setText(QString());
        state_.BookingsChanged = true;
    }
}

void TimeGridPanel::cmdCLEARAll_Click() {
    if (state_.options().readOnly())
        return;
    // Every time cell is emptied, closed grey days included.
    for (int r = 1; r < TimeGrid->Rows(); ++r) {
        TimeGrid->Cell(r, 1).setText(QString());
        state_.BookingsChanged = true;
    }
}

// Only the Delete key marks the bookings as changed here.
void TimeGridPanel::TimeGrid_DeleteKey(int keyCode, int /*shift*/) {
    if (keyCode == vb::vbKeyDelete)
        state_.BookingsChanged = true;
}

// Pass lets the character through and marks a change. Drop swallows it. Book and Remove act as +
// and - and then swallow the key.
int TimeGridPanel::TimeGrid_TimeCharTyped(int keyAscii) {
    switch (TimeGridRules::ClassifyTypedKey(keyAscii)) {
    case TimeGridRules::TypedKey::Pass:
        state_.BookingsChanged = true;
        return keyAscii;
    case TimeGridRules::TypedKey::Drop:
        return 0;
    case TimeGridRules::TypedKey::Book:
        cmdADD_Click();
        return 0;
    case TimeGridRules::TypedKey::Remove:
        cmdSUB_Click();
        return 0;
    }
    return keyAscii;
}

// The cleaned text replaces the entry. committed_ remembers the cell and its text so that the
// focus-lost check that follows does not repeat the message. An emptied entry is shown red.
bool TimeGridPanel::TimeGrid_ValidateEdit(int row, int col) {
    GridCell cell = TimeGrid->Cell(row, col);
    cell.setForeColor(Black);
    const TimeGridRules::TimeEntryCheck check = TimeGridRules::CheckTimeEntry(Latin1::ToBytes(cell.Text()));
    cell.setText(Latin1::FromBytes(check.text));
    committed_ = {row, col, check.text};
    if (check.message)
        MsgBox(QString::fromLatin1(check.message), vb::vbExclamation, QStringLiteral("Kestrane"), window_);
    if (check.emptied)
        cell.setForeColor(Red);
    return check.emptied;
}

void TimeGridPanel::TimeGrid_FocusLost() {
    CheckTimeGridEntry();
}

void TimeGridPanel::CheckTimeGridEntry() {
    GridCell cell = TimeGrid->ActiveCell();
    cell.setForeColor(Black);
    // The entry just committed was checked then, and told about once.
    const bool justChecked =
        committed_.row == cell.Row() && committed_.col == cell.Col() && committed_.text == Latin1::ToBytes(cell.Text());
    committed_ = {};
    if (cell.Row() == 0 || cell.Col() != 1 || justChecked)
        return;
    const TimeGridRules::TimeEntryCheck check = TimeGridRules::CheckTimeEntry(Latin1::ToBytes(cell.Text()));
    // The text is written back only when the check changed it. If the entry was emptied, focus
    // returns to the grid after the message.
    if (check.text != Latin1::ToBytes(cell.Text()))
        cell.setText(Latin1::FromBytes(check.text));
    if (check.message) {
        MsgBox(QString::fromLatin1(check.message), vb::vbExclamation, QStringLiteral("Kestrane"), window_);
        if (check.emptied)
            TimeGrid->setFocus();
    }
}
