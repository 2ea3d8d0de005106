/*
 * Links the form's arrival and departure labels to the day status files. The On-Site and Off-Site
 * clicks and the double-clicks on the labels turn into an ArrivalDeparture stamp or undo, and
 * UpdateStatusLine writes that into a status file. The labels and CurrentRecord change only once a
 * write is stored. shownDay_ records which day's file the labels came from, so later departures
 * and undos go to that same file. ShowArrivalAndDeparture loads the labels when a booking is
 * opened.
 */
#include "ui/desk/ArrivalPanel.h"

#include "core/Clock.h"
#include "core/TextUtil.h"
#include "core/desk/DayStatusFile.h"
#include "core/desk/MonthBookingFile.h"
#include "core/startup/Helpers.h"
#include "platform/ClickLabel.h"
#include "platform/Latin1Text.h"
#include "platform/MsgBox.h"
#include "platform/VbColor.h"
#include "ui/common/Errors.h"
#include "ui/common/Widgets.h"
#include "ui/desk/BookingFormPanel.h"

using namespace Widgets;

ArrivalPanel::ArrivalPanel(ProgramState& state, QWidget* p, QWidget* window, BookingFormPanel& form)
    : QObject(p), state_(state), window_(window), form_(form), shownDay_(Clock::Now()) {
    // Both labels and their captions sit on one row: 24 + 9 * 26 = 258 pixels down, the captions 4
    // pixels lower and the labels 2.
    const int y = 24 + 9 * 26;
    Caption(p, QStringLiteral("ARRIVED:"), 6, y + 4, 78);
    LaON_Site = static_cast<ClickLabel*>(
        StatusLabel(new ClickLabel(p), "LaON_Site", QStringLiteral("  -  "), QRect(86, y + 2, 48, 22)));
    LaON_Site->setToolTip(QStringLiteral("  Double-click to delete any time of arrival  Note: if a time of departure "
                                         "exists this has to be deleted first "));
    Caption(p, QStringLiteral("DEPARTED:"), 138, y + 4, 72);
    LaOFFSite = static_cast<ClickLabel*>(
        StatusLabel(new ClickLabel(p), "LaOFFSite", QStringLiteral("  -  "), QRect(214, y + 2, 50, 22)));
    LaOFFSite->setToolTip(QStringLiteral(" Double-click to delete any time of departure "));
    // A double-click on either label undoes its time.
    connect(LaON_Site, &ClickLabel::doubleClicked, this, &ArrivalPanel::LaON_Site_DblClick);
    connect(LaOFFSite, &ClickLabel::doubleClicked, this, &ArrivalPanel::LaOFFSite_DblClick);
}

void ArrivalPanel::LaON_Site_Change() {
    // CurrentRecord takes the arrival caption byte for byte, whatever it shows.
    state_.CurrentRecord.ArrivalTime = Latin1::ToBytes(LaON_Site->text());
}

void ArrivalPanel::LaOFFSite_Change() {
    // Only the no-time caption is copied; any other departure caption records the clock's current
    // time, not the label's text.
    state_.CurrentRecord.DepartureTime = LaOFFSite->text() == QLatin1String(ArrivalDeparture::NoTime)
                                             ? std::string(ArrivalDeparture::NoTime)
                                             : Clock::Now().TimeText();
}

void ArrivalPanel::showLooks(const ArrivalDeparture::LabelLooks& looks) {
    QPalette arrival = LaON_Site->palette();
    arrival.setColor(QPalette::Window, VbColor(looks.arrivalBackColour));
    arrival.setColor(QPalette::WindowText, VbColor(looks.arrivalTextColour));
    LaON_Site->setPalette(arrival);
    QFont f = LaON_Site->font();
    // Only the arrival label changes weight and text colour; the departure label keeps its own
    // text colour.
    f.setBold(looks.arrivalEmphasised);
    LaON_Site->setFont(f);
    LaON_Site->setText(Latin1::FromBytes(looks.arrivalCaption));
    // Called after every caption change, so CurrentRecord always matches what the labels show.
    LaON_Site_Change();

    QPalette departure = LaOFFSite->palette();
    departure.setColor(QPalette::Window, VbColor(looks.departureBackColour));
    LaOFFSite->setPalette(departure);
    LaOFFSite->setText(Latin1::FromBytes(looks.departureCaption));
    LaOFFSite_Change();
}

void ArrivalPanel::clear() {
    shownDay_ = Clock::Now();
    showLooks(ArrivalDeparture::LooksFor(ArrivalDeparture::StatusLook::NotArrived, ArrivalDeparture::NoTime,
                                         ArrivalDeparture::NoTime));
}

void ArrivalPanel::UpdateStatusLine(const LocalDateTime& day, ArrivalDeparture::StatusLook look,
                                    const std::string& arrival, const std::string& departure, const char* notHeldText) {
    const DayStatus::StampResult r = DayStatus::UpdateStatusLine(
        state_.settings.DataRoot, day, Latin1::ToBytes(form_.regNoText()), arrival, departure);
    // A write that raised no error but changed no line counts as not stored, for example when the
    // booking has no line in that day's file.
    const bool stored = !r.error && r.stampedLines > 0;
    if (stored) {
        // shownDay_ moves only with a stored write, so an unstored stamp leaves the labels and
        // their day as they were.
        shownDay_ = day;
        showLooks(ArrivalDeparture::LooksFor(look, arrival, departure));
    }
    emit statusWritten();
    // After the list is rebuilt, so its own caption does not hide that the time was not stored.
    if (r.error)
        Errors::Report(window_, Errors::Place::StatusStamp, r.error);
    else if (!stored)
        MsgBox(QString::fromLatin1(notHeldText), vb::vbExclamation, QString::fromLatin1(ArrivalDeparture::MessageTitle),
               window_);
}

ArrivalDeparture::StampForm ArrivalPanel::stampForm() const {
    const BookingRules::FormEntries entries = form_.entries();
    // The arrival caption is passed along, so MarkDeparted can see whether an arrival is shown.
    return {state_.options().readOnly(), Latin1::ToBytes(form_.regNoText()), entries.firstName, entries.lastName,
            Latin1::ToBytes(LaON_Site->text())};
}

void ArrivalPanel::apply(const ArrivalDeparture::StampResult& result, const LocalDateTime& day,
                         const char* notHeldText) {
    switch (result.outcome) {
    case ArrivalDeparture::StampOutcome::NoBooking:
        MsgBox(Latin1::FromBytes(result.message), vb::vbExclamation,
               QString::fromLatin1(ArrivalDeparture::MessageTitle), window_);
        return;
    // stamped is emitted before the write, so the focus moves even when the write then fails.
    case ArrivalDeparture::StampOutcome::Stamped:
        emit stamped();
        UpdateStatusLine(day, result.look, result.arrivalTime, result.departureTime, notHeldText);
        return;
    // Any other outcome does nothing here and shows no message.
    default:
        return;
    }
}

void ArrivalPanel::cmdIN_Click() {
    state_.HelpTopic = StartUp::HelpTopics::OnOffSite;
    const LocalDateTime now = Clock::Now();
    // An arrival always goes into today's file, so now serves both as the stamp time and as the
    // file's day.
    apply(ArrivalDeparture::MarkArrived(stampForm(), now), now, ArrivalDeparture::NotExpectedTodayText);
}

void ArrivalPanel::cmdOUT_Click() {
    state_.HelpTopic = StartUp::HelpTopics::OnOffSite;
    // Into the file of the arrival shown, after midnight too.
    apply(ArrivalDeparture::MarkDeparted(stampForm(), Clock::Now()), shownDay_, ArrivalDeparture::StampsGoneText);
}

void ArrivalPanel::LaON_Site_DblClick() {
    state_.HelpTopic = StartUp::HelpTopics::UndoOnOffSite;
    // The label's back colour is passed as its state, and the other label's text lets UndoArrival
    // refuse while a departure exists.
    const auto undo = ArrivalDeparture::UndoArrival(state_.options().readOnly(), state_.ListMode,
                                                    BackColourOf(LaON_Site), Latin1::ToBytes(LaOFFSite->text()));
    // A refused undo writes nothing and leaves the labels as they are.
    if (undo.outcome != ArrivalDeparture::UndoOutcome::Undone)
        return;
    // The undo goes to the file the labels were read from, which may be yesterday's.
    UpdateStatusLine(shownDay_, undo.look, undo.arrivalTime, undo.departureTime, ArrivalDeparture::StampsGoneText);
}

void ArrivalPanel::LaOFFSite_DblClick() {
    state_.HelpTopic = StartUp::HelpTopics::UndoOnOffSite;
    const auto undo = ArrivalDeparture::UndoDeparture(state_.options().readOnly(), state_.ListMode,
                                                      BackColourOf(LaOFFSite), Latin1::ToBytes(LaON_Site->text()));
    if (undo.outcome != ArrivalDeparture::UndoOutcome::Undone)
        return;
    UpdateStatusLine(shownDay_, undo.look, undo.arrivalTime, undo.departureTime, ArrivalDeparture::StampsGoneText);
}

// The labels of an opened booking, from today's status file, or from the day
// before's for a visitor who stayed past midnight. A missing file is built
// first, so a booking opened early in the day shows its stamps too.
void ArrivalPanel::ShowArrivalAndDeparture() {
    const LocalDateTime today = Clock::Now();
    const std::string& root = state_.settings.DataRoot;
    const std::string regNo = Latin1::ToBytes(form_.regNoText());
    const std::string path = DayStatus::FilePath(root, today);
    BookingFiles::LinesResult read = BookingFiles::ReadLines(path);
    // Only a missing file or folder leads to a build; any other read error is reported below as it
    // is.
    if (read.error.number == ErrorNumber::FileNotFound || read.error.number == ErrorNumber::PathNotFound) {
        if (BuildDayStatusFile().error)
            read.error = FileError::None(); // the build has said why in the caption
        else
            read = BookingFiles::ReadLines(path);
    }
    // Once the build has failed, the error reported here is cleared, so that failure is not shown
    // twice.
    Errors::Report(window_, Errors::Place::StatusRead, read.error);
    ArrivalDeparture::StoredStamps stamps = ArrivalDeparture::StampsInStatusLines(read.lines, regNo);
    shownDay_ = today;
    // Only a booking with no stamps today is looked up in the day before's file.
    if (stamps.look == ArrivalDeparture::StatusLook::NotArrived) {
        const LocalDateTime dayBefore = DayBefore(today);
        const ArrivalDeparture::StoredStamps before = ArrivalDeparture::StampsInStatusLines(
            BookingFiles::ReadLines(DayStatus::FilePath(root, dayBefore)).lines, regNo);
        // StampsOfDayBefore decides whether yesterday's stamps stand; if so, shownDay_ becomes
        // yesterday, so Off-Site writes there.
        if (ArrivalDeparture::StampsOfDayBefore(stamps, before)) {
            stamps = before;
            shownDay_ = dayBefore;
        }
    }
    showLooks(ArrivalDeparture::LooksFor(stamps));
}

DayStatus::BuildResult ArrivalPanel::BuildDayStatusFile() {
    // The build's error is reported here and also returned to the caller.
    DayStatus::BuildResult built = DayStatus::Build(state_.settings.DataRoot);
    Errors::Report(window_, Errors::Place::StatusBuild, built.error);
    return built;
}
