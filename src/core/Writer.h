#pragma once

#include <string>
#include <string_view>

// Who writes a shared file, as far as another desk can tell: the host and the
// process. What a writer leaves (a lock, a temporary) is taken away only when
// its writer is provably gone, and only a desk on the writer's own host can
// prove that.
struct Writer {
    std::string host;    // the host's name
    std::string machine; // the machine's id, empty when the system keeps none
    long pid = 0;
    unsigned long long started = 0; // when the process started, in clock ticks since boot; 0 unknown

    // This process (after a fork, the child).
    static Writer ThisProcess();

    bool onThisHost() const;
    // Whether the process has ended: on this host only, and with no process
    // of the same number that started at another time (a number used again)
    // and no process that has died and waits to be reaped.
    bool isGone() const;
};

// Eight hex digits naming the host of a writer in file names.
std::string HostKey(std::string_view host, std::string_view machine);
const std::string& ThisHostKey();

// Whether process pid of this host has ended, as Writer::isGone tells; a
// start time of 0 is not compared.
bool ProcessIsGone(long pid, unsigned long long started);
