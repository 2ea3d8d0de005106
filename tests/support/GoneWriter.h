#pragma once

#include "core/Writer.h"

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// What a temporary's name holds after its stem when a process of this host
// that has ended wrote it, as a desk killed before its rename leaves it.
inline std::string DigitsOfAGoneWriter() {
    static const pid_t gone = [] {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(0);
        ::waitpid(pid, nullptr, 0);
        return pid;
    }();
    char digits[33];
    std::snprintf(digits, sizeof digits, "%.8s%08lx0123456789abcdef", ThisHostKey().c_str(),
                  static_cast<unsigned long>(gone));
    return digits;
}
