/*
 * Lists and manages visitor photos kept beside the booking files. ScanMonth and ScanYear read
 * month booking files through one Scanner, which keeps each line that passes the filter and has a
 * photo file on disk. Each kept line goes into RowsFound with the photo's modification time and
 * age, and those bytes then become one BookingList. The other functions work on photo files
 * directly: reading one for display within a size limit, deleting every photo of a registration
 * from its month folder, and copying a photo to another booking. The remaining functions build the
 * age, created and question texts shown with them.
 */
#include "core/passes/PhotoLibrary.h"

#include "core/AtomicFile.h"
#include "core/TextUtil.h"
#include "core/desk/BookingRecord.h"
#include "core/desk/MonthBookingFile.h"
#include "core/desk/RegNo.h"
#include "core/desk/SearchFields.h"
#include "core/passes/FileInfo.h"
#include "core/passes/PhotoFile.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace PhotoLibrary {

namespace fs = std::filesystem;

std::string PhotoAgeText(const LocalDateTime& taken, const LocalDateTime& now) {
    const int months = 12 * (now.year - taken.year) + (now.month - taken.month);
    // Months are counted from the year and month alone, ignoring the day, so the last day of one
    // month and the first day of the next are "1 Month" apart.
    if (months == 1)
        return "1 Month";
    // Checked from the top: 1 gives "1 Month", 25 and more give "> 2 Years", 13..24 give "> 1
    // Year", and any other non-zero count gives "N Months". Within one month the days decide, and
    // within one day the hours.
    if (months > 24)
        return "> 2 Years";
    if (months > 12)
        return "> 1 Year";
    if (months != 0)
        return std::to_string(months) + " Months";
    const int days = now.day - taken.day;
    if (days == 1)
        return "1 Day";
    if (days != 0)
        return std::to_string(days) + " Days";
    const int hours = now.hour - taken.hour;
    if (hours == 0)
        return "< 1 Hour";
    if (hours == 1)
        return "1 Hour";
    return std::to_string(hours) + " Hours";
}

int DayOfEntry(std::string_view entry) {
    const long day = Text::Val(entry);
    // 0 stands for no day, the value that Scanner's day filter treats as every day.
    return day >= 1 && day <= 31 ? static_cast<int>(day) : 0;
}

namespace {

// The rows of a scan as they are found: their bytes and where each lies.
struct RowsFound {
    // All rows back to back; the list takes them over in Result.
    std::string bytes;
    // Offset and length of each row; positions are stored rather than views because appending may
    // reallocate bytes.
    std::vector<std::pair<std::size_t, std::size_t>> rows;

    void Add(std::string_view line, const LocalDateTime& taken, const LocalDateTime& now) {
        const std::size_t start = bytes.size();
        // The booking line is cut or padded with blanks to BookingLineLength, then the date text
        // and the age, cut or padded to PhotoAgeWidth, follow. The added columns therefore sit at
        // fixed positions.
        bytes.append(line.substr(0, BookingLineLength));
        bytes.append(BookingLineLength - std::min(line.size(), BookingLineLength), ' ');
        bytes += taken.DateText();
        std::string age = PhotoAgeText(taken, now);
        age.resize(Lists::PhotoAgeWidth, ' ');
        bytes += age;
        rows.emplace_back(start, bytes.size() - start);
    }

    Lists::ListResult Result(FileError error) {
        // bytes moves into the list, and the row views are made only now, from the list's own
        // storage.
        auto list = std::make_shared<Lists::BookingList>(std::move(bytes));
        list->Reserve(rows.size());
        const std::string_view all = list->Bytes();
        for (const auto& [offset, length] : rows)
            list->Add(all.substr(offset, length));
        return {std::move(error), std::move(list)};
    }
};

class Scanner {
  public:
    Scanner(const std::string& dataRoot, const ScanFilter& filter, const LocalDateTime& now)
        : dataRoot_(dataRoot), now_(now) {
        // A matcher is built only for a find filter.
        if (filter.find)
            matcher_.emplace(Text::TrimView(filter.key), Text::TrimView(filter.searchText));
    }

    // Adds the rows of one month file; its read error, if any.
    FileError ScanFile(const std::string& path, int day, RowsFound& found) {
        std::string bytes;
        if (FileError e = Lists::ReadListFile(path, bytes))
            return e;
        for (const std::string_view line : SplitBookingLines(bytes)) {
            // With a matcher, lines it does not match are skipped and the day is ignored. Without
            // one, day 0 keeps every line, and days 1..31 keep lines whose slot for that day is
            // booked.
            if (matcher_ ? !matcher_->Matches(line)
                         : day != 0 && Text::IsBlank(ColumnText(line, Columns::DaySlot(day))))
                continue;
            // The registration column is passed untrimmed and the names trimmed.
            const std::string photo = PhotoFile::PhotoFilePath(dataRoot_, std::string(ColumnText(line, Columns::RegNo)),
                                                               TrimmedColumn(line, Columns::FirstName),
                                                               TrimmedColumn(line, Columns::LastName));
            struct stat st {};
            // Lines without a regular photo file are left out; stat follows a symbolic link to its
            // target.
            if (::stat(photo.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            // The photo file's modification time is passed as the time the photo was taken.
            found.Add(line, modFileInfo::LocalTimeOf(st.st_mtime), now_);
        }
        return FileError::None();
    }

  private:
    // A reference, so the caller's string must outlive the scanner, as it does in ScanMonth and
    // ScanYear.
    const std::string& dataRoot_;
    LocalDateTime now_;
    std::optional<SearchFields::Matcher> matcher_;
};

std::string MonthCode(int month) {
    // Two digits for a month 1..12: 3 gives "03".
    return {static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10)};
}

} // namespace

Lists::ListResult ScanMonth(const std::string& dataRoot, std::string_view yy, std::string_view mm,
                            const ScanFilter& filter, const LocalDateTime& now) {
    Scanner scanner(dataRoot, filter, now);
    RowsFound found;
    // A read error is returned together with the rows, which for a file that failed to read are
    // none.
    FileError error =
        scanner.ScanFile(BookingFiles::MonthFilePath(dataRoot, std::string(yy) + std::string(mm)), filter.day, found);
    return found.Result(std::move(error));
}

Lists::ListResult ScanYear(const std::string& dataRoot, std::string_view yy, const ScanFilter& filter,
                           const LocalDateTime& now) {
    Scanner scanner(dataRoot, filter, now);
    RowsFound found;
    for (int month = 1; month <= 12; ++month) {
        FileError e =
            scanner.ScanFile(BookingFiles::MonthFilePath(dataRoot, std::string(yy) + MonthCode(month)), 0, found);
        // A missing month file is skipped. Any other read error stops the scan and returns the
        // rows of earlier months with that error.
        if (e && e.number != ErrorNumber::FileNotFound)
            return found.Result(std::move(e));
    }
    return found.Result(FileError::None());
}

namespace {

bool EndsWithBmp(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".bmp";
}

// The photo files of a registration in its month folder (no folder, none).
std::vector<fs::path> PhotosOf(const std::string& folder, const std::string& prefix, FileError& error) {
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A missing folder is no error and gives no files; any other failure to open the folder is
    // reported.
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory)
            error = FileErrorFromErrno(ec.value());
        return files;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A name must be longer than the prefix, start with it, and end in .bmp in any case.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || !EndsWithBmp(name))
            continue;
        // symlink_status does not follow links, so a link is kept as a link, and a directory named
        // like a photo is left out.
        const fs::file_type type = it->symlink_status(ec).type();
        if (type == fs::file_type::regular || type == fs::file_type::symlink)
            files.push_back(it->path());
    }
    // A failure still held in ec after the loop is reported along with the files found.
    if (ec)
        error = FileErrorFromErrno(ec.value());
    return files;
}

} // namespace

PhotoToShow ReadPhotoToShow(const std::string& path) {
    PhotoToShow photo;
    struct stat st {};
    // When stat fails, the file is still read below, so ReadWholeFile reports the error.
    if (::stat(path.c_str(), &st) == 0) {
        // Never opened when it is no file: a named pipe would wait for a writer.
        if (!S_ISREG(st.st_mode)) {
            photo.error = FileErrorFromErrno(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
            return photo;
        }
        if (static_cast<std::uintmax_t>(st.st_size) > LargestShownPhoto) {
            // Too large: no bytes are read and no error is set.
            photo.tooLarge = true;
            return photo;
        }
    }
    photo.error = ReadWholeFile(path, photo.bytes);
    if (photo.error)
        photo.bytes.clear();
    else if (photo.bytes.size() > LargestShownPhoto) { // grown since it was looked at
        photo.tooLarge = true;
        photo.bytes.clear();
    }
    return photo;
}

PhotoDeletion DeletePhotosOf(const std::string& dataRoot, std::string_view regNo) {
    PhotoDeletion result;
    // A blank registration returns at once, before any folder is read.
    if (Text::IsBlank(regNo))
        return result;
    const std::string reg(regNo);
    const std::string folder = PhotoFile::PhotoMonthFolder(dataRoot, reg);
    const std::string prefix = PhotoFile::PhotoNamePrefix(reg);
    const std::vector<fs::path> files = PhotosOf(folder, prefix, result.error);
    result.matched = static_cast<int>(files.size());
    for (const fs::path& file : files) {
        std::error_code ec;
        // fs::remove returns false with no error code for a file that is already gone, and that is
        // not a failure. Only the first real failure is kept.
        if (!fs::remove(file, ec) && ec && !result.error)
            result.error = FileErrorFromErrno(ec.value());
    }
    FileError again;
    // The folder is read again so anyLeft reflects what is really there; errors of this second
    // read are not reported.
    result.anyLeft = !PhotosOf(folder, prefix, again).empty();
    // Error precedence: a removal or listing failure first, then no file matched, then a file
    // still present.
    if (!result.error && result.matched == 0)
        result.error = {ErrorNumber::FileNotFound, "File not found"};
    else if (!result.error && result.anyLeft)
        result.error = {ErrorNumber::PathFileAccess, "Path/File access error (a photo file is still there)"};
    return result;
}

bool CanAttachTo(const BookingFields& booking) {
    const std::string reg = Text::Trim(booking.RegNo);
    // Only a registration of exactly 12 digits after trimming, whose booked month is 1..12, can
    // take a photo.
    if (reg.size() != 12 || reg.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long month = Text::Val(BookedMonthOf(reg).mm);
    return month >= 1 && month <= 12;
}

FileError AttachPhoto(const std::string& dataRoot, const std::string& sourceRegNo, const std::string& sourceFirstName,
                      const std::string& sourceLastName, const BookingFields& booking) {
    if (!CanAttachTo(booking))
        return {BookingNotSaved, "The booking has not been saved"};
    const std::string regNo = Text::Trim(booking.RegNo);
    const std::string folder = PhotoFile::PhotoMonthFolder(dataRoot, regNo);
    // The target month folder is created when missing. EEXIST means it appeared in the meantime
    // and is not a failure.
    if (!IsFolder(folder) && ::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return FileErrorFromErrno(errno);
    std::string bytes;
    // The source path is built from the arguments as given and the target path from the booking's
    // trimmed fields. A failed read of the source stops before anything is written.
    if (FileError e =
            ReadWholeFile(PhotoFile::PhotoFilePath(dataRoot, sourceRegNo, sourceFirstName, sourceLastName), bytes))
        return e;
    return PhotoFile::WritePhoto(
        PhotoFile::PhotoFilePath(dataRoot, regNo, Text::Trim(booking.FirstName), Text::Trim(booking.LastName)), bytes);
}

CreatedText CreatedTextOf(std::string_view regNo) {
    static constexpr std::array<const char*, 12> Months{"January",   "February", "March",    "April",
                                                        "May",       "June",     "July",     "August",
                                                        "September", "October",  "November", "December"};
    const BookedMonth booked = BookedMonthOf(regNo);
    const std::string_view mm = booked.mm;
    // The month must be exactly two digits 01..12 to pick a name.
    const bool valid = mm.size() == 2 && mm.find_first_not_of("0123456789") == std::string_view::npos &&
                       Text::Val(mm) >= 1 && Text::Val(mm) <= 12;
    CreatedText created;
    created.monthValid = valid;
    // substr starts at most at the end of regNo, so a short registration gives an empty part
    // instead of throwing. An invalid month leaves the name out, which puts two blanks before "
    // 20".
    created.text = "Created: " + std::string(regNo.substr(std::min<std::size_t>(4, regNo.size()), 2)) + " " +
                   (valid ? Months[static_cast<std::size_t>(Text::Val(mm) - 1)] : "") + " 20" + std::string(booked.yy);
    return created;
}

std::string AttachQuestion(const AttachParty& photo, const AttachParty& booking, int windowsVersion) {
    const std::string crlf = "\r\n";
    // Both parties are laid out alike: name, registration and pass, then the organisation in
    // brackets, then the created text, each ending in CR LF.
    std::string text = "This will attach the following photo to the Current File: " + crlf + crlf;
    text += "The Photo for: " + crlf;
    text += photo.name + "  [ " + photo.regNo + " ] - " + photo.pass + crlf;
    text += "(" + photo.organisation + ")" + crlf;
    text += photo.created + crlf + crlf;
    text += "Will attach to, and be used for:" + crlf;
    text += booking.name + "  [ " + booking.regNo + " ] - " + booking.pass + crlf;
    text += "(" + booking.organisation + ")" + crlf;
    text += booking.created + crlf + crlf;
    // From windowsVersion 6 on, the note is one paragraph; below 6, CR LF breaks it into three
    // lines.
    if (windowsVersion >= 6)
        text += "Please note: Attaching a photo in this way will not detach it from the original file, a new copy "
                "photo will be created so that each file will have its own (identical) photo.  Do you wish to "
                "proceed?";
    else
        text += "Please note: Attaching a photo in this way will not detach it from" + crlf +
                "the original file, a new copy photo will be created so that each file     " + crlf +
                "will have its own (identical) photo.  Do you wish to proceed?";
    return text;
}

} // namespace PhotoLibrary
