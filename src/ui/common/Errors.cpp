/*
 * Turns a failed file operation at a named place into a message for the user. Report takes the
 * first table row whose place matches and whose condition holds for the error. It clears the busy
 * cursor for the places that end a wait. It then fills the brace names in the row's texts and
 * shows the result either as a message box or as the window's caption. A place with no matching
 * row reports nothing, and so does an error value that tests false. Reason and SystemText turn an
 * error into words, and the table's texts also use them.
 */
#include "ui/common/Errors.h"

#include "core/desk/MonthBookingFile.h"
#include "core/desk/SearchFields.h"
#include "platform/MsgBox.h"

#include <QWidget>

#include <algorithm>
#include <iterator>

namespace Errors {

namespace {

// How a place's row tells the user.
enum class Shown {
    Box,     // a message box
    // The filled text replaces the window title inside a fixed prefix and bracket; the row's style
    // and title go unused.
    Caption, // the desk's caption
};

// Which errors a row is for; a place's rows are tried in order, its last
// takes any error.
enum class When {
    Any,
    FileNotFound,
    Missing,      // the file or its folder
    NothingFound, // nothing matched
    // Also matches FileNotFound, since a whole month file that is gone loses its bookings with it.
    BookingGone,  // the booking, or its whole month file, went since the list was made
    // Decided by the detail read as a whole number, not by the error: a detail of "1" matches, and
    // text that does not parse reads as 0 and fails.
    OneItem,      // the detail counts one
};

// The texts name what they tell in braces: {number} the error's number (to
// which {number+n} adds n), {reason} why in a few words, {readReason} why a
// read failed, {system} the system's own words, {detail} the caller's detail,
// {booking} the booking its detail numbers, {bookingGone} why a booking is
// gone. A name with a capital starts the text of a sentence.
struct Row {
    // Lookup takes the first row for the place whose condition holds, so a place's When::Any row
    // must come after its narrower rows, or those are never reached.
    Place place;
    When when;
    Shown shown;
    // Caption rows give 0 here, and nothing reads it for them.
    int style; // of a box
    // Filled in the same way as the text, so a title can carry names such as {number+7800}; only
    // boxes show it.
    const char* title;
    const char* text;
};

constexpr int Exclamation = vb::vbExclamation;
constexpr int Critical = vb::vbCritical;
constexpr int Information = vb::vbInformation;
// The box offers OK and Cancel, but Report discards which button was pressed.
constexpr int PhotoStyle = vb::vbOKCancel | vb::vbExclamation;
constexpr const char* Title = "Kestrane";
constexpr const char* NoBookings = "No Visitor Bookings for this DATE have been found";
constexpr const char* NoDayRecords = "No Visitor records Exist for the DAY Specified";
// Shared by the deletion places, each of which passes what it tried to delete as the detail.
constexpr const char* NothingToDelete = "No items to DELETE have been found for {detail}";
constexpr const char* NotDeleted = "The Bookings for {detail} have NOT been deleted: {reason}.";

// Example: for Place::DayList an error numbered 5 is not FileNotFound, so the first row is skipped
// and the second sets the caption to "Error: 2115 in Select Day Record".
constexpr Row Rows[] = {
    {Place::DayList, When::FileNotFound, Shown::Box, Exclamation, Title, NoBookings},
    {Place::DayList, When::Any, Shown::Caption, 0, "", "Error: {number+2110} in Select Day Record"},
    {Place::MonthList, When::FileNotFound, Shown::Box, Exclamation, Title, NoBookings},
    {Place::MonthList, When::Any, Shown::Caption, 0, "", "Error: {number+2110} in Select Month Record"},
    {Place::SearchList, When::NothingFound, Shown::Box, Exclamation, SearchMessages::NothingFoundTitle, "{detail}"},
    {Place::SearchList, When::FileNotFound, Shown::Box, Exclamation, SearchMessages::NoMonthFileTitle,
     SearchMessages::NoMonthFileText},
    {Place::SearchList, When::Any, Shown::Box, Exclamation, SearchMessages::OtherErrorTitle,
     SearchMessages::OtherErrorText},
    {Place::OnSiteList, When::FileNotFound, Shown::Box, Exclamation, Title, NoBookings},
    {Place::OnSiteList, When::Any, Shown::Caption, 0, "", "Error: {number+2110} in Day List"},
    {Place::StatusBuild, When::Any, Shown::Caption, 0, "",
     "Error: {number+2120} Write List: today's status file was not written: {reason}"},
    {Place::StatusStamp, When::Any, Shown::Caption, 0, "", "Time NOT stored: {reason}"},
    {Place::StatusRead, When::Any, Shown::Caption, 0, "",
     "Times NOT shown: today's status file could not be read: {readReason}"},
    {Place::PickLists, When::FileNotFound, Shown::Box, Critical, "Brantholm Solutions [ LE-5-{number} ]",
     "File Reading Error: Could not load the DL/INI Lists "},
    {Place::PickLists, When::Any, Shown::Caption, 0, "", "Error: {number} Reading INI File"},
    {Place::OpenBooking, When::BookingGone, Shown::Box, Exclamation, Title,
     "{booking} has NOT been opened: {bookingGone}."},
    {Place::OpenBooking, When::Any, Shown::Box, Exclamation, "Kestrane [ DCE-6267] ", NoBookings},
    {Place::Save, When::Any, Shown::Box, Exclamation, Title, "The booking has NOT been saved: {reason}."},
    {Place::Update, When::Any, Shown::Box, Exclamation, Title, "{booking} has NOT been updated: {reason}."},
    {Place::Delete, When::Any, Shown::Box, Exclamation, Title, "{booking} has NOT been deleted: {reason}."},

    {Place::PickListFile, When::Any, Shown::Box, Critical, "Contact Brantholm and Quote [ LE-5-{number+7800} ]",
     "Could not load the DL/INI Lists FILE LOAD ERROR"},
    {Place::PickListChange, When::Any, Shown::Box, Critical, Title,
     "The list could not be changed - Error {number}: {system}"},
    {Place::SettingsSave, When::Any, Shown::Box, Critical, Title,
     "Kestrane settings could not be saved - Error {number}: {system}"},
    {Place::PasswordSave, When::Any, Shown::Box, Exclamation, Title,
     "The new Password could not be saved - Error {number}: {system}"},
    {Place::PhotoFolder, When::Any, Shown::Box, Information, Title,
     "The photo folder {detail} could not be made: {system}"},
    {Place::PhotoSave, When::Any, Shown::Box, Information, Title, "The photo could not be saved as {detail}: {system}"},
    {Place::VideoClip, When::Any, Shown::Box, Information, Title, "{system}"},
    {Place::PhotoMonthFind, When::FileNotFound, Shown::Box, Exclamation, Title,
     "No Photos have been found for the selected date"},
    {Place::PhotoMonthFind, When::Any, Shown::Box, Critical, "Kestrane [ PH-8161 ]",
     "An unexpected ERROR has occured in the Photo File system \r\nPlease report this to Brantholm Solutions [ "
     "PH-8161 ]"},
    {Place::PhotoMonthList, When::FileNotFound, Shown::Box, Exclamation, Title,
     "No Photos have been found for the selected date"},
    {Place::PhotoMonthList, When::Any, Shown::Box, Critical, "Kestrane [ PH-8162 ]",
     "An unexpected ERROR has occured in the Photo File system \r\nPlease report this to Brantholm Solutions [ "
     "PH-8162 ]"},
    {Place::PhotoYearFind, When::Any, Shown::Box, Exclamation, "Kestrane FP5565",
     "Error in finding photos for the selected dates"},
    {Place::PhotoYearList, When::Any, Shown::Box, Exclamation, "Kestrane FP5567",
     "Error in finding photos for the selected dates"},
    {Place::PhotoAttach, When::Any, Shown::Box, PhotoStyle, "Kestrane [ PH-8158 ]",
     "Can't attach photo: The file may be locked by another application\r\n\r\n{Reason}."},
    {Place::PhotoShow, When::Any, Shown::Box, PhotoStyle, Title,
     "Can't show photo: The booking could not be read\r\n\r\n{ReadReason}."},
    // A photo's month folder gone with it is as missing as the photo.
    {Place::PhotoRead, When::Missing, Shown::Box, PhotoStyle, Title,
     "Can't show photo: The photo file is missing or cannot be read\r\n\r\nThe photo file cannot be found."},
    {Place::PhotoRead, When::Any, Shown::Box, PhotoStyle, Title,
     "Can't show photo: The photo file is missing or cannot be read\r\n\r\n{ReadReason}."},
    {Place::PhotoDelete, When::Any, Shown::Box, PhotoStyle, Title,
     "Can't delete photo: It may be locked or removed by another application\r\n\r\n{Reason}."},
    {Place::PhotoDeleteAll, When::OneItem, Shown::Box, PhotoStyle, Title,
     "One Photo could not be deleted: It may be locked or already removed\r\n\r\n{Reason}."},
    {Place::PhotoDeleteAll, When::Any, Shown::Box, PhotoStyle, Title,
     "{detail} items could not be deleted, these may be locked or already removed\r\n\r\nThe first of them: "
     "{reason}."},
    {Place::EmptyMonth, When::Missing, Shown::Box, Exclamation, "Kestrane 6225",
     "No Visitor Records can be found for the DATE Specified"},
    {Place::EmptyMonth, When::Any, Shown::Box, Exclamation, "Kestrane 6226",
     "An Error has occurred in trying to DELETE the records specified\r\n\r\n{Reason}."},
    // A bulk deletion that failed never reads as nothing found.
    {Place::DeleteInMonth, When::Missing, Shown::Box, Exclamation, "Kestrane 6215",
     "No Visitor Records exist for the DATE Specified"},
    {Place::DeleteInMonth, When::NothingFound, Shown::Box, Exclamation, "Kestrane 6216", NothingToDelete},
    {Place::DeleteInMonth, When::Any, Shown::Box, Exclamation, "Kestrane 6217", NotDeleted},
    {Place::DeleteDay, When::Missing, Shown::Box, Exclamation, "Kestrane 6125", NoDayRecords},
    {Place::DeleteDay, When::NothingFound, Shown::Box, Exclamation, "Kestrane 6126", NothingToDelete},
    {Place::DeleteDay, When::Any, Shown::Box, Exclamation, "Kestrane 6127", NotDeleted},
    {Place::DeleteOnDay, When::Missing, Shown::Box, Exclamation, "Kestrane 6325", NoDayRecords},
    {Place::DeleteOnDay, When::NothingFound, Shown::Box, Exclamation, "Kestrane 6326", NothingToDelete},
    {Place::DeleteOnDay, When::Any, Shown::Box, Exclamation, "Kestrane 6327", NotDeleted},
    {Place::DeleteYear, When::NothingFound, Shown::Box, Exclamation, "Kestrane 6525",
     "No Visitor records Found for the YEAR Specified"},
    {Place::DeleteYear, When::Any, Shown::Box, Exclamation, "Kestrane 6527", "{detail}\r\n\r\n{Reason}."},
};

// The desk's places that end a wait: the busy cursor goes before they tell.
constexpr Place EndWaits[] = {Place::DayList,     Place::MonthList, Place::SearchList,  Place::OnSiteList,
                              Place::StatusBuild, Place::PickLists, Place::OpenBooking, Place::Save,
                              Place::Update,      Place::Delete};

// The file itself or a folder on its path is absent; When::Missing relies on this.
bool missing(const FileError& e) {
    return e.number == ErrorNumber::FileNotFound || e.number == ErrorNumber::PathNotFound;
}

// Only OneItem looks at the detail; the other cases look only at the error number.
bool applies(When when, const FileError& e, const QString& detail) {
    switch (when) {
    case When::Any:
        return true;
    case When::FileNotFound:
        return e.number == ErrorNumber::FileNotFound;
    case When::Missing:
        return missing(e);
    case When::NothingFound:
        return e.number == ErrorNumber::NothingFound;
    case When::BookingGone:
        return e.number == ErrorNumber::BookingNotFound || e.number == ErrorNumber::FileNotFound;
    case When::OneItem:
        return detail.toInt() == 1;
    }
    // Reached only for a value outside the enum's named members.
    return false;
}

// Reason() speaks of writing where permission is refused; a read says so itself.
QString readReason(const FileError& e) {
    return e.number == ErrorNumber::PermissionDenied ? QStringLiteral("the file cannot be read (permission denied)")
                                                     : Reason(e);
}

// Example: "number+2110" is longer than 6 characters, so the text from index 7, "2110", is added,
// and error 5 gives 2115; a plain "number" adds 0.
QString value(const QString& name, const FileError& e, const QString& detail) {
    if (name == u"reason")
        return Reason(e);
    if (name == u"readReason")
        return readReason(e);
    if (name == u"system")
        return SystemText(e);
    if (name == u"detail")
        return detail;
    // The detail "  42 " gives "Booking 42", and a blank detail gives "The booking".
    if (name == u"booking")
        return detail.trimmed().isEmpty() ? QStringLiteral("The booking")
                                          : QStringLiteral("Booking ") + detail.trimmed();
    // A fixed phrase whatever the actual error, built by giving Reason a BookingNotFound error.
    if (name == u"bookingGone")
        return Reason({ErrorNumber::BookingNotFound, {}});
    if (name.startsWith(u"number"))
        return QString::number(e.number + (name.size() > 6 ? name.mid(7).toInt() : 0));
    // "Reason" looks up "reason" and raises the first letter of the answer; the recursion ends
    // because the lowered name starts with a small letter.
    if (!name.isEmpty() && name.front().isUpper()) {
        const QString lower = value(name.left(1).toLower() + name.mid(1), e, detail);
        return lower.left(1).toUpper() + lower.mid(1);
    }
    // An unknown name goes back into the text unchanged with its braces.
    return u'{' + name + u'}';
}

// The text with its names filled in, once: a filled-in value is never read again.
QString filled(const char* text, const FileError& e, const QString& detail) {
    // The table's texts are read as Latin-1.
    const QString source = QString::fromLatin1(text);
    QString out;
    qsizetype from = 0;
    // Each open brace is paired with the first close brace after it, and values are appended to
    // out and never scanned again, so braces inside a detail stay literal.
    for (qsizetype open; (open = source.indexOf(u'{', from)) >= 0;) {
        const qsizetype close = source.indexOf(u'}', open);
        // An open brace with no closing brace ends the filling, and the return copies the rest as
        // it stands.
        if (close < 0)
            break;
        out += source.mid(from, open - from) + value(source.mid(open + 1, close - open - 1), e, detail);
        from = close + 1;
    }
    return out + source.mid(from);
}

} // namespace

// The numbers listed here get short phrases that fit the tables' sentences; any other number gives
// its value and the system's own text.
QString Reason(const FileError& e) {
    switch (e.number) {
    case ErrorNumber::FileNotFound:
        return QStringLiteral("the file cannot be found");
    case ErrorNumber::PathNotFound:
        return QStringLiteral("the data folder or its Record or Status folder cannot be found (is the network share "
                              "connected?)");
    case ErrorNumber::PermissionDenied:
        return QStringLiteral("the data folder cannot be written (permission denied or read-only)");
    case ErrorNumber::DiskFull:
        return QStringLiteral("the disk is full");
    case ErrorNumber::BookingNotFound:
        return QStringLiteral("the booking is no longer in its month file (it may have been deleted at another desk)");
    case ErrorNumber::FileBusy:
        return QStringLiteral("another program kept changing the file while it was being written (try again)");
    default:
        return QStringLiteral("error %1: %2").arg(e.number).arg(SystemText(e));
    }
}

// Decodes the description with the local 8-bit encoding and passes the byte count explicitly, so
// the description needs no terminating null.
QString SystemText(const FileError& e) {
    return QString::fromLocal8Bit(e.description.data(), static_cast<qsizetype>(e.description.size()));
}

void Report(QWidget* window, Place place, const FileError& e, const QString& detail) {
    if (!e)
        return;
    // Scans the whole table in order and takes the first row that fits, as described at the Row
    // type.
    const auto row = std::find_if(std::begin(Rows), std::end(Rows),
                                  [&](const Row& r) { return r.place == place && applies(r.when, e, detail); });
    // A place with no matching row gives no message.
    if (row == std::end(Rows))
        return;
    // The busy cursor is cleared before the message appears, whether it shows as a box or as a
    // caption.
    if (std::find(std::begin(EndWaits), std::end(EndWaits), place) != std::end(EndWaits))
        window->unsetCursor();
    const QString text = filled(row->text, e, detail);
    if (row->shown == Shown::Caption)
        window->setWindowTitle(QStringLiteral("Brantholm Solutions Kestrane  [ ") + text + QStringLiteral(" ]"));
    else
        MsgBox(text, row->style, filled(row->title, e, detail), window);
}

} // namespace Errors
