#pragma once

#include "core/FileError.h"

#include <chrono>
#include <functional>
#include <string>

struct ThreadSlot;

// An exclusive lock on a shared data file, held from construction to
// destruction against other desks and against other threads of this process.
// It is taken on two files beside the data file (beside the file a link
// stands for), so atomic rewrites that replace the data file do not lose it:
// - a record lock (fcntl) on folder/.name.lock, which a killed process loses
//   at once and which file systems that pass record locks on share between
//   clients. The file stays in place: removing it while another desk holds
//   it would split the lock.
// - the writer file folder/.name.writer, created exclusively, which every
//   network file system honours between clients (also where record locks stay
//   on one client or are refused), holding the host, process and time of its
//   holder, and removed at release. One whose holder is provably gone is taken
//   away: from this host once its process has ended; from another host once it
//   has stood unchanged for LockWaiting::StaleBound, timed on this desk's own
//   monotonic clock, so that hosts whose clocks disagree still agree on it.
// A lock held elsewhere is waited for through the installed waiter for at
// most LockWaiting::WaitBound; then error() is FileLocked. Once the lock is
// held, the temporaries of the data file whose writers are gone are removed.
class FileLock {
  public:
    explicit FileLock(const std::string& dataFilePath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // 76 folder missing, 70 folder read-only, LockFileUnusable (the lock file
    // named, and what is wrong with it), FileLocked (held elsewhere), ...
    const FileError& error() const { return error_; }

    // folder/.name.lock and folder/.name.writer for folder/name.
    static std::string LockFilePath(const std::string& dataFilePath);
    static std::string WriterFilePath(const std::string& dataFilePath);

    // For a writer about to replace file: FileLocked when this process took
    // the file's lock and another desk has since taken it away as stale (this
    // desk stood still past the stale bound); no error otherwise.
    static FileError CheckStillHeld(const std::string& file);

  private:
    enum class Step { Held, Busy, Failed };
    Step tryOnce();
    void release();

    std::string file_, lockPath_, writerPath_, writerText_;
    ThreadSlot* slot_ = nullptr;
    bool slotHeld_ = false, recordLocked_ = false, writerHeld_ = false;
    int fd_ = -1;
    FileError error_;
};

namespace LockWaiting {

// How long a writer waits for a lock held elsewhere before it gives up.
inline constexpr std::chrono::milliseconds WaitBound{5000};
// How long the lock of a desk on another host may stand unchanged before it
// is taken for the lock of a desk that is gone. Writers hold a lock for one
// rewrite of one file; a holder that outlasts this finds its lock taken and
// writes nothing (FileLock::CheckStillHeld).
inline constexpr std::chrono::milliseconds StaleBound{4000};

// Called while a lock is held elsewhere, with how long to wait before the next
// try; it may return sooner. Without one the thread sleeps. A window installs
// one that keeps painting.
using Waiter = std::function<void(std::chrono::milliseconds)>;
void SetWaiter(Waiter waiter);

// For tests: other bounds; the constants above are the program's.
void SetBounds(std::chrono::milliseconds wait, std::chrono::milliseconds stale);

} // namespace LockWaiting
