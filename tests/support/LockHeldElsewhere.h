#pragma once

#include "core/FileLock.h"

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Another process on this host holding the lock of a file, as a desk stopped
// in the middle of a save holds it, until it is released or killed.
class LockHeldElsewhere {
  public:
    explicit LockHeldElsewhere(const std::string& path) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            LockWaiting::SetWaiter({}); // no window events in here
            const FileLock lock(path);
            char answer = lock.error() ? 'e' : 'h';
            [[maybe_unused]] auto ignored = ::write(ready[1], &answer, 1);
            ::close(go[1]);
            ignored = ::read(go[0], &answer, 1); // until the other end is closed
            ::_exit(0);
        }
        ::close(go[0]);
        ::close(ready[1]);
        toChild_ = go[1];
        char answer = 0;
        held_ = ::read(ready[0], &answer, 1) == 1 && answer == 'h';
        ::close(ready[0]);
    }
    ~LockHeldElsewhere() { release(); }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

    bool held() const { return held_; }

    // The holder lets go and ends.
    void release() {
        if (pid_ > 0) {
            ::close(toChild_);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    // kill -9 while the lock is held: the process is dead, and stays
    // unreaped (a zombie) until release().
    void kill() {
        ::kill(pid_, SIGKILL);
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    }

  private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    bool held_ = false;
};
