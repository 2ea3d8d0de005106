/*
 * Builds the list-date controls: editable day, month and year boxes filled from ListDate's
 * entries, and a hidden calendar frame with month-step buttons. The frame is parented to the
 * window rather than the list area, so it can lie over the grid. A user's choice in a box runs its
 * handler, which first copies the boxes' date into the calendar and then emits dayChosen or
 * monthChosen for the owner to build a list. The lists call ValidateSelectedDate before reading
 * any file. It may warn, move the day box to a corrected entry and record whether the date is
 * unusable. monthNo_ holds the two-digit month taken from the month box and is refreshed before
 * each use here.
 */
#include "ui/desk/ListDatesPanel.h"

#include "core/Clock.h"
#include "core/TextUtil.h"
#include "core/desk/ListDate.h"
#include "core/startup/Helpers.h"
#include "platform/Latin1Text.h"
#include "platform/MonthCalendar.h"
#include "platform/MsgBox.h"
#include "platform/VbColor.h"
#include "ui/common/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace Widgets;

ListDatesPanel::ListDatesPanel(ProgramState& state, QWidget* area, QWidget* window)
    : QObject(area), state_(state), window_(window), area_(area) {
    Caption(area, QStringLiteral("Show BOOKINGS for"), 6, 0, 190, true);
    // The small captions over the day and month boxes.
    for (QLabel* small : {Caption(area, QStringLiteral("Bookings for"), 5, 18, 66),
                          Caption(area, QStringLiteral("Month"), 72, 18, 60)}) {
        // The two small captions share one font change, so they stay alike at 10 pixels.
        QFont f = small->font();
        f.setPixelSize(10);
        small->setFont(f);
    }
    CBGetDay = Named(new QComboBox(area), "CBGetDay");
    // setDate, SelectListDay and the print title use a day number as an index into these entries,
    // so entry n has to be day n.
    for (const std::string& d : ListDate::DayEntries())
        CBGetDay->addItem(QString::fromStdString(d));
    // Editable so a day can be typed; the NoInsert policy set below keeps typed text from being
    // added as a new entry.
    CBGetDay->setEditable(true);
    CBGetDay->setGeometry(6, 36, 60, 24);
    CBGetMonth = Named(new QComboBox(area), "CBGetMonth");
    // Entry order matters: a month's number minus one is its index, as Calendar1_DblClick uses it.
    for (const std::string& m : ListDate::MonthNames())
        CBGetMonth->addItem(QString::fromStdString(m));
    CBGetMonth->setEditable(true);
    CBGetMonth->setGeometry(70, 36, 104, 24);
    cmdListCal = KeyMapButton(area, "cmdListCal", QStringLiteral("..."),
                              QStringLiteral(" Opens and closes a clickable calendar "), QRect(176, 36, 22, 24));
    // The icon replaces the visible caption, so the text is cleared after the button has been made
    // with it.
    cmdListCal->setIcon(area->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdListCal->setText(QString());
    Caption(area, QStringLiteral("Year"), 6, 63, 40);
    CBGetYear = Named(new QComboBox(area), "CBGetYear");
    // Only years in the FirstYear..LastYear range can be picked from the list; other years can
    // only be typed.
    for (int y = ListDate::FirstYear; y <= ListDate::LastYear; ++y)
        CBGetYear->addItem(QString::number(y));
    CBGetYear->setEditable(true);
    CBGetYear->setGeometry(70, 61, 72, 23);

    // The calendar panel opens over the list area and the time grid.
    PicCal1 = Frame(window, "PicCal1", QRect(115, 112, 262, 214));
    // The frame paints its own background, so the grid underneath does not show through the
    // calendar.
    PicCal1->setAutoFillBackground(true);
    Calendar1 = Named(new MonthCalendar(PicCal1), "Calendar1");
    Calendar1->setToolTip(QStringLiteral("Double-click to Enter a date and close the Calendar"));
    Calendar1->setGeometry(4, 4, 254, 176);
    cmdCalDECR = KeyMapButton(PicCal1, "cmdCalDECR", QStringLiteral("<"), QString(), QRect(4, 184, 40, 24));
    cmdCalINCR = KeyMapButton(PicCal1, "cmdCalINCR", QStringLiteral(">"), QString(), QRect(218, 184, 40, 24));
    // The calendar starts hidden and is shown only by cmdListCal_Click.
    PicCal1->hide();
    PicCal1->raise();

    // Pressing Enter after typing in a box must not add the typed text to the box's list.
    for (QComboBox* c : {CBGetDay, CBGetMonth, CBGetYear})
        c->setInsertPolicy(QComboBox::NoInsert);
    // activated fires only on a user's choice, not on setCurrentIndex from code. That is why
    // setDate changes the boxes without listing, and why SelectListDay calls the handler itself.
    connect(CBGetDay, &QComboBox::activated, this, &ListDatesPanel::CBGetDay_Click);
    connect(CBGetMonth, &QComboBox::activated, this, &ListDatesPanel::CBGetMonth_Click);
    connect(CBGetYear, &QComboBox::activated, this, &ListDatesPanel::CBGetYear_Click);
    connect(cmdListCal, &QPushButton::clicked, this, &ListDatesPanel::cmdListCal_Click);
    connect(Calendar1, &MonthCalendar::DblClick, this, &ListDatesPanel::Calendar1_DblClick);
    connect(cmdCalDECR, &QPushButton::clicked, this, &ListDatesPanel::cmdCalDECR_Click);
    connect(cmdCalINCR, &QPushButton::clicked, this, &ListDatesPanel::cmdCalINCR_Click);
}

void ListDatesPanel::warn(const std::string& text) {
    // Messages arrive as Latin-1 bytes and are turned into a QString before they are shown.
    MsgBox(Latin1::FromBytes(text), vb::vbExclamation, QStringLiteral("Kestrane"), window_);
}

QString ListDatesPanel::dayText() const {
    return CBGetDay->currentText();
}
QString ListDatesPanel::monthText() const {
    return CBGetMonth->currentText();
}
QString ListDatesPanel::yearText() const {
    return CBGetYear->currentText();
}

void ListDatesPanel::setDate(int dayIndex, const QString& monthText, const QString& yearText) {
    // Only the day is set by index; the month and year are matched by text through ShowEntry.
    CBGetDay->setCurrentIndex(dayIndex);
    ShowEntry(CBGetMonth, monthText);
    ShowEntry(CBGetYear, yearText);
}

void ListDatesPanel::setMonthAndYear(const QString& monthText, const QString& yearText) {
    ShowEntry(CBGetMonth, monthText);
    ShowEntry(CBGetYear, yearText);
}

void ListDatesPanel::setDayText(const QString& text) {
    CBGetDay->setEditText(text);
}

void ListDatesPanel::setDayColour(long bgr) {
    // The colour is applied only when the box has a line edit, which it does because it is
    // editable.
    if (QLineEdit* edit = CBGetDay->lineEdit()) {
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Text, VbColor(bgr));
        edit->setPalette(pal);
    }
}

void ListDatesPanel::setCalendarDate(int year, int month, int day) {
    Calendar1->setValue(QDate(year, month, day));
}

void ListDatesPanel::placeCalendar(int x, int y) {
    PicCal1->move(x, y);
}

void ListDatesPanel::SelectListDay(int index) {
    // The handler is called directly because setCurrentIndex does not emit activated.
    // Calendar1_DblClick depends on this to list the picked day.
    CBGetDay->setCurrentIndex(index);
    CBGetDay_Click();
}

const QString& ListDatesPanel::SetMonthNoFromListMonth() {
    // A month text that ListDate cannot match leaves monthNo_ as it was, so callers get the last
    // good number.
    if (auto no = ListDate::MonthNoFromName(Latin1::ToBytes(CBGetMonth->currentText())))
        monthNo_ = QString::fromStdString(*no);
    return monthNo_;
}

// The calendar follows the boxes' date (a day the month lacks keeps it on a valid one).
void ListDatesPanel::showDateInCalendar() {
    // monthNo_ is refreshed first so ListDateText gets the month that is in the box now, not an
    // older one.
    SetMonthNoFromListMonth();
    Calendar1->setValueText(QString::fromStdString(ListDate::ListDateText(Latin1::ToBytes(CBGetDay->currentText()),
                                                                          Latin1::ToBytes(monthNo_),
                                                                          Latin1::ToBytes(CBGetYear->currentText()))));
}

void ListDatesPanel::CBGetDay_Click() {
    showDateInCalendar();
    // The day is shown in the normal colour again, clearing the grey that the month list sets.
    setDayColour(0);
    emit dayChosen(); // the day list checks the date, once
}

void ListDatesPanel::CBGetMonth_Click() {
    showDateInCalendar();
    emit monthChosen(); // the month list checks the date, once
}

void ListDatesPanel::CBGetYear_Click() {
    // A year change needs the same refresh as a month change, so it reuses the month handler and
    // lists the month.
    CBGetMonth_Click();
}

bool ListDatesPanel::ValidateSelectedDate() {
    invalidDate_ = false;
    const QString dayText = CBGetDay->currentText();
    // findText returns -1 for typed text that matches no entry; ListDate gets that index along
    // with the raw text.
    const int index = CBGetDay->findText(dayText);
    const ListDate::DateCheck check =
        ListDate::ValidateSelectedDate(index, Latin1::ToBytes(dayText), Latin1::ToBytes(CBGetMonth->currentText()),
                                       Latin1::ToBytes(CBGetYear->currentText()));
    // The day message is shown before any correction, and the year message after it.
    if (!check.message.empty())
        warn(check.message);
    if (check.correctedDay >= 0) {
        // The corrected day goes into the box and the calendar; the list that
        // asked for this check goes on with it, so nothing is listed or
        // warned about twice.
        CBGetDay->setCurrentIndex(check.correctedDay);
        showDateInCalendar();
    }
    if (!check.yearMessage.empty())
        warn(check.yearMessage);
    // The outcome is kept in invalidDate_ and also returned to the list that asked for the check.
    invalidDate_ = check.invalid;
    return invalidDate_;
}

void ListDatesPanel::cmdListCal_Click() {
    state_.HelpTopic = StartUp::HelpTopics::ListCalendar;
    SetMonthNoFromListMonth();
    // An option decides whether the calendar opens at today's date or at the date in the boxes.
    const QString date = !state_.options().calendarOpensAtToday()
                             ? QString::fromStdString(ListDate::ListDateText(Latin1::ToBytes(CBGetDay->currentText()),
                                                                             Latin1::ToBytes(monthNo_),
                                                                             Latin1::ToBytes(CBGetYear->currentText())))
                             : QString::fromStdString(Clock::Now().DateText());
    // One button both opens and closes the panel.
    if (!PicCal1->isHidden()) {
        hideCalendar();
    } else {
        PicCal1->show();
        // The panel is raised again each time it opens, so it sits above siblings made after it,
        // such as the grid.
        PicCal1->raise();
        Calendar1->setValueText(date);
    }
    area_->update();
}

// The focus goes back to the calendar button, not on to the next control:
// the booking form follows, and the next key would type over its first name.
void ListDatesPanel::hideCalendar() {
    // Focus is moved only when it is inside the panel, so focus held elsewhere is left alone.
    if (PicCal1->isAncestorOf(QApplication::focusWidget()))
        cmdListCal->setFocus(Qt::OtherFocusReason);
    PicCal1->hide();
}

// The calendar's date goes into the boxes whole before it is checked, so the
// check and the list are those of the date picked, not of a mix of the old
// month and the new day.
void ListDatesPanel::Calendar1_DblClick() {
    // All three parts are read before any box changes, since changing the boxes could move the
    // calendar.
    const int day = Calendar1->Day(), month = Calendar1->Month(), year = Calendar1->Year();
    ShowEntry(CBGetYear, QString::number(year));
    // Months are 1-based and entries 0-based: March (3) selects index 2.
    CBGetMonth->setCurrentIndex(month - 1);
    hideCalendar();
    SelectListDay(day);
}

namespace {
// The calendar text is cut at fixed places. For example "05/03/2024" gives day 5, month 3 and year
// 2024. ListDate works out the next date, and the result is written back zero-padded: a next date
// of {5,4,2024} becomes "05/04/2024".
void stepCalendar(MonthCalendar* calendar, bool forward) {
    const QString t = calendar->ValueText(); // "dd/mm/yyyy"
    const ListDate::CalendarDate now{static_cast<int>(Text::Val(t.mid(0, 2).toStdString())),
                                     static_cast<int>(Text::Val(t.mid(3, 2).toStdString())),
                                     static_cast<int>(Text::Val(t.mid(6, 4).toStdString()))};
    const ListDate::CalendarDate next = forward ? ListDate::StepMonthForward(now) : ListDate::StepMonthBack(now);
    calendar->setValueText(QStringLiteral("%1/%2/%3")
                               .arg(next.day, 2, 10, QLatin1Char('0'))
                               .arg(next.month, 2, 10, QLatin1Char('0'))
                               .arg(next.year, 4, 10, QLatin1Char('0')));
}
} // namespace

void ListDatesPanel::cmdCalDECR_Click() {
    stepCalendar(Calendar1, false);
}
void ListDatesPanel::cmdCalINCR_Click() {
    stepCalendar(Calendar1, true);
}
