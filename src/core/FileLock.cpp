#include "core/FileLock.h"

#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/Writer.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

// fcntl locks belong to the process, so threads of one process are kept
// apart by a mutex per lock file. Holding it before the lock file is opened
// also keeps a second descriptor of the file from being closed, which would
// drop the process's lock. Its owner is kept so that a thread that comes back
// for a lock it holds (a command run from inside a wait) is told the file is
// busy instead of waiting on itself.
struct ThreadSlot {
    std::mutex mutex;
    std::atomic<std::thread::id> owner{};
};

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Bounds {
    std::chrono::milliseconds wait = LockWaiting::WaitBound;
    std::chrono::milliseconds stale = LockWaiting::StaleBound;
};

Bounds& CurrentBounds() {
    static Bounds bounds;
    return bounds;
}

LockWaiting::Waiter& InstalledWaiter() {
    static LockWaiting::Waiter waiter;
    return waiter;
}

ThreadSlot& SlotFor(const std::string& lockPath) {
    static std::mutex tableGuard;
    static std::unordered_map<std::string, ThreadSlot> table;
    std::lock_guard guard(tableGuard);
    return table[std::filesystem::path(lockPath).lexically_normal().string()];
}

// What this process knows of writer files: those it holds, by path, with the
// text it wrote; and those it found held elsewhere, with their text and since
// when that text stood unchanged.
struct Observed {
    std::string text;
    SteadyClock::time_point since;
};
struct WriterFiles {
    std::mutex guard;
    std::map<std::string, std::string> held;
    std::map<std::string, Observed> seen;
};
WriterFiles& Writers() {
    static WriterFiles files;
    return files;
}

// Taking the lock on a full disk has always been the general access error, not 61.
FileError LockError(int err) {
    if (err == ENOSPC || err == EDQUOT)
        return {ErrorNumber::PathFileAccess, std::string("Path/File access error (") + std::strerror(err) + ")"};
    return FileErrorFromErrno(err);
}

// What stands in a lock file's place that cannot serve as one, or nullptr.
// A link is followed to the lock file it names, but the writer file is
// always a plain file of its own.
const char* NotALockFile(const std::string& lockFile, bool linkAllowed) {
    struct stat st {};
    if (::lstat(lockFile.c_str(), &st) != 0)
        return nullptr;
    if (S_ISLNK(st.st_mode)) {
        if (::stat(lockFile.c_str(), &st) != 0)
            return "is a link to a file that is not there";
        if (S_ISDIR(st.st_mode))
            return "is a link to a folder";
        if (!S_ISREG(st.st_mode))
            return "is a link to something that is not a file";
        return linkAllowed ? nullptr : "is a link, not a plain file";
    }
    if (S_ISDIR(st.st_mode))
        return "is a folder";
    return S_ISREG(st.st_mode) ? nullptr : "is not a plain file";
}

// Why a lock file could not be opened (err; 0 when it opened as something
// else), naming it; a folder that cannot be written is named as that.
FileError LockFileError(const std::string& lockFile, int err, bool linkAllowed = true) {
    if (const char* what = NotALockFile(lockFile, linkAllowed))
        return {ErrorNumber::LockFileUnusable, what, lockFile};
    struct stat st {};
    const bool exists = ::stat(lockFile.c_str(), &st) == 0;
    if (exists && (err == EACCES || err == EPERM))
        return {ErrorNumber::LockFileUnusable, "is read-only for this user", lockFile};
    if (err == EACCES || err == EPERM || err == EROFS) {
        FileError error = FileErrorFromErrno(err);
        error.path = FolderOf(lockFile);
        return error;
    }
    return LockError(err);
}

std::string Field(const std::string& text, std::string_view key) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ' ')
            return std::string(line.substr(key.size() + 1));
        at = end + 1;
    }
    return {};
}

Writer WriterIn(const std::string& text) {
    return {Field(text, "host"), Field(text, "machine"), std::atol(Field(text, "pid").c_str()),
            std::strtoull(Field(text, "started").c_str(), nullptr, 10)};
}

std::string WriterText() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    const Writer self = Writer::ThisProcess();
    const LocalDateTime now = Clock::Now();
    char taken[32];
    std::snprintf(taken, sizeof taken, "%s %02d:%02d:%02d", now.DateText().c_str(), now.hour, now.minute, now.second);
    char token[17];
    std::snprintf(token, sizeof token, "%016llx", static_cast<unsigned long long>(random()));
    return "Kestrane writer\nhost " + self.host + "\nmachine " + self.machine + "\npid " + std::to_string(self.pid) +
           "\nstarted " + std::to_string(self.started) + "\ntaken " + taken + "\ntoken " + token + "\n";
}

// Who holds a writer file, in a few words for a message: "desk-b since ...".
std::string HolderOf(const std::string& writerPath) {
    std::string text;
    if (ReadWholeFile(writerPath, text))
        return {};
    const std::string host = Field(text, "host"), taken = Field(text, "taken");
    if (host.empty())
        return {};
    return taken.empty() ? host : host + " since " + taken;
}

// Whether the writer file holding text belongs to a writer that is gone.
bool HolderGone(const std::string& writerPath, const std::string& text) {
    const Writer holder = WriterIn(text);
    if (holder.onThisHost()) {
        const Writer self = Writer::ThisProcess();
        if (holder.pid == self.pid && holder.started == self.started) {
            WriterFiles& files = Writers();
            std::lock_guard guard(files.guard);
            return files.held.count(writerPath) == 0; // this process's, left by no lock of now
        }
        return holder.isGone();
    }
    WriterFiles& files = Writers();
    std::lock_guard guard(files.guard);
    const auto now = SteadyClock::now();
    auto [seen, first] = files.seen.try_emplace(writerPath, Observed{text, now});
    if (!first && seen->second.text != text)
        seen->second = {text, now};
    return now - seen->second.since >= CurrentBounds().stale;
}

// Takes away the writer file judged gone while it held text. Another desk may
// have done so first and taken the lock anew: a file that turns out to hold
// other text is put back.
void TakeAway(const std::string& writerPath, const std::string& text) {
    char token[17];
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::snprintf(token, sizeof token, "%016llx", static_cast<unsigned long long>(random()));
    const std::string aside = writerPath + "." + token + ".gone";
    if (::rename(writerPath.c_str(), aside.c_str()) != 0)
        return;
    std::string moved;
    ReadWholeFile(aside, moved);
    if (moved != text)
        ::link(aside.c_str(), writerPath.c_str());
    ::unlink(aside.c_str());
    std::lock_guard guard(Writers().guard);
    Writers().seen.erase(writerPath);
}

// How long to wait before try number round: short at first, for locks held
// for a moment, with some randomness so that waiting desks do not move in step.
std::chrono::milliseconds Pause(int round) {
    thread_local std::minstd_rand random{static_cast<unsigned>(std::random_device{}())};
    const int base = round < 3 ? 1 << round : 5;
    return std::chrono::milliseconds(base + static_cast<int>(random() % static_cast<unsigned>(base / 2 + 1)));
}

bool RecordLocksUnavailable(int err) {
    return err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS;
}

} // namespace

std::string FileLock::LockFilePath(const std::string& dataFilePath) {
    const auto slash = dataFilePath.find_last_of('/');
    if (slash == std::string::npos)
        return "." + dataFilePath + ".lock";
    return dataFilePath.substr(0, slash + 1) + "." + dataFilePath.substr(slash + 1) + ".lock";
}

std::string FileLock::WriterFilePath(const std::string& dataFilePath) {
    std::string path = LockFilePath(dataFilePath);
    path.replace(path.size() - 5, 5, ".writer");
    return path;
}

FileLock::FileLock(const std::string& dataFilePath) {
    file_ = FileBehindLinks(dataFilePath);
    lockPath_ = LockFilePath(file_);
    writerPath_ = WriterFilePath(file_);
    slot_ = &SlotFor(lockPath_);
    const auto start = SteadyClock::now();
    for (int round = 0;; ++round) {
        const Step step = tryOnce();
        if (step == Step::Failed) {
            release();
            return;
        }
        if (step == Step::Held)
            break;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
        if (waited >= CurrentBounds().wait) {
            std::string holder = slotHeld_ || slot_->owner.load() != std::this_thread::get_id()
                                     ? HolderOf(writerPath_)
                                     : std::string("another window of this desk");
            error_ = {ErrorNumber::FileLocked, std::move(holder), file_};
            release();
            return;
        }
        const std::chrono::milliseconds pause = std::min(Pause(round), CurrentBounds().wait - waited);
        if (InstalledWaiter())
            InstalledWaiter()(pause);
        else
            std::this_thread::sleep_for(pause);
    }
    RemoveLeftoverTemporaries(file_);
}

FileLock::Step FileLock::tryOnce() {
    if (!slotHeld_) {
        if (slot_->owner.load() == std::this_thread::get_id() || !slot_->mutex.try_lock())
            return Step::Busy;
        slot_->owner = std::this_thread::get_id();
        slotHeld_ = true;
    }
    if (fd_ < 0) {
        fd_ =
            ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666); // a pipe put there never waits
        if (fd_ < 0) {
            error_ = LockFileError(lockPath_, errno);
            return Step::Failed;
        }
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode)) {
            error_ = LockFileError(lockPath_, 0);
            return Step::Failed;
        }
    }
    if (!recordLocked_) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(fd_, F_SETLK, &lock) != 0) {
            const int err = errno;
            if (err == EAGAIN || err == EACCES || err == EINTR)
                return Step::Busy;
            if (!RecordLocksUnavailable(err)) { // where they are refused, the writer file alone keeps desks apart
                error_ = LockError(err);
                return Step::Failed;
            }
        }
        recordLocked_ = true;
    }
    // A writer file found to be a gone writer's is taken away and tried again
    // at once; a second desk doing the same takes it first at most once more.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string text = WriterText();
        const int fd = ::open(writerPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            const int err = errno;
            ::close(fd);
            if (!written) {
                ::unlink(writerPath_.c_str());
                error_ = LockError(err);
                return Step::Failed;
            }
            writerText_ = text;
            writerHeld_ = true;
            std::lock_guard guard(Writers().guard);
            Writers().held[writerPath_] = text;
            Writers().seen.erase(writerPath_);
            return Step::Held;
        }
        const int err = errno;
        if (err != EEXIST || NotALockFile(writerPath_, false)) {
            error_ = LockFileError(writerPath_, err == EEXIST ? 0 : err, false);
            return Step::Failed;
        }
        std::string held;
        const FileError read = ReadWholeFile(writerPath_, held);
        if (read.number == ErrorNumber::FileNotFound)
            continue; // released meanwhile
        if (read && read.number != ErrorNumber::PermissionDenied) {
            error_ = read;
            return Step::Failed;
        }
        if (!HolderGone(writerPath_, held))
            return Step::Busy;
        TakeAway(writerPath_, held);
    }
    return Step::Busy;
}

void FileLock::release() {
    if (writerHeld_) {
        std::string now;
        if (!ReadWholeFile(writerPath_, now) && now == writerText_)
            ::unlink(writerPath_.c_str());
        std::lock_guard guard(Writers().guard);
        Writers().held.erase(writerPath_);
        writerHeld_ = false;
    }
    if (fd_ >= 0)
        ::close(fd_); // closing releases the record lock
    fd_ = -1;
    recordLocked_ = false;
    if (slotHeld_) {
        slot_->owner = std::thread::id();
        slot_->mutex.unlock();
        slotHeld_ = false;
    }
}

FileLock::~FileLock() {
    release();
}

FileError FileLock::CheckStillHeld(const std::string& file) {
    const std::string writerPath = WriterFilePath(file);
    std::string ours;
    {
        std::lock_guard guard(Writers().guard);
        const auto held = Writers().held.find(writerPath);
        if (held == Writers().held.end())
            return FileError::None();
        ours = held->second;
    }
    std::string now;
    if (!ReadWholeFile(writerPath, now) && now == ours)
        return FileError::None();
    return {ErrorNumber::FileLocked, "another desk took over the lock", file};
}

void LockWaiting::SetWaiter(Waiter waiter) {
    InstalledWaiter() = std::move(waiter);
}

void LockWaiting::SetBounds(std::chrono::milliseconds wait, std::chrono::milliseconds stale) {
    CurrentBounds() = {wait, stale};
}
