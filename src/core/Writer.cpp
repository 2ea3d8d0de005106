/*
 * Identifies this process and its host for the lock and temporary files, and judges whether a
 * recorded writer has ended. The host name and machine id are read once per process, while the
 * process number and start time are read again whenever getpid changes, so a forked child
 * describes itself. isGone and ProcessIsGone rely on onThisHost and on the state and start time
 * read from /proc, and fall back to kill with signal 0 where /proc tells nothing. HostKey hashes
 * host and machine with FNV-1a into eight hex digits for file names.
 */
#include "core/Writer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

std::string FirstLineOf(const char* path) {
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    char buffer[512];
    // Only the first 512 bytes are read, so a longer first line is cut there; a failed read gives
    // empty text.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    // With no newline, find gives npos and the whole text is kept.
    return text.substr(0, text.find('\n'));
}

struct ProcessState {
    char state = '?';
    unsigned long long started = 0;
};

// From /proc/<pid>/stat: the state letter and the start time, the 20th field
// after the name, which may itself hold blanks and brackets.
std::optional<ProcessState> ReadProcessState(long pid) {
    const std::string stat = FirstLineOf(("/proc/" + std::to_string(pid) + "/stat").c_str());
    // The last ')' is taken because the name may itself hold one; with no ')' the text is not a
    // stat line.
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    ProcessState process;
    std::size_t at = nameEnd + 1;
    for (int field = 0; field < 20; ++field) {
        while (at < stat.size() && stat[at] == ' ')
            ++at;
        const std::size_t end = std::min(stat.find(' ', at), stat.size());
        // A line with fewer fields gives nothing at all, not a start time of 0.
        if (at >= end)
            return std::nullopt;
        if (field == 0)
            process.state = stat[at];
        else if (field == 19)
            process.started = std::strtoull(stat.substr(at, end - at).c_str(), nullptr, 10);
        at = end;
    }
    return process;
}

std::string HostName() {
    char name[256] = {};
    // The buffer starts zeroed and one byte is kept back, so a cut name still ends in a null.
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string MachineId() {
    std::string id = FirstLineOf("/etc/machine-id");
    if (id.empty())
        id = FirstLineOf("/var/lib/dbus/machine-id");
    return id;
}

} // namespace

Writer Writer::ThisProcess() {
    // The host is read once; the process is read again in a forked child.
    static const std::string host = HostName(), machine = MachineId();
    // Per thread, with the process number compared on each call: after a fork the child's getpid
    // differs and its start time is read anew.
    thread_local long pid = 0;
    thread_local unsigned long long started = 0;
    if (pid != ::getpid()) {
        pid = ::getpid();
        const std::optional<ProcessState> self = ReadProcessState(pid);
        started = self ? self->started : 0;
    }
    return {host, machine, pid, started};
}

bool Writer::onThisHost() const {
    static const std::string host = HostName(), machine = MachineId();
    // An empty host never matches, so a writer with no host line is never judged to be of this
    // host.
    return !this->host.empty() && this->host == host && this->machine == machine;
}

bool Writer::isGone() const {
    return onThisHost() && ProcessIsGone(pid, started);
}

bool ProcessIsGone(long pid, unsigned long long started) {
    // A pid of 0 or below is never judged gone.
    if (pid <= 0)
        return false;
    const std::optional<ProcessState> process = ReadProcessState(pid);
    if (!process) // no such process, or no /proc to tell: ask the system
        return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    if (process->state == 'Z' || process->state == 'X')
        return true;
    // A recorded start of 1200 against a live process started at 5400 means the number was used
    // again, so the writer is gone.
    return started != 0 && process->started != started;
}

std::string HostKey(std::string_view host, std::string_view machine) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    auto add = [&](std::string_view text) {
        for (unsigned char ch : text)
            hash = (hash ^ ch) * 16777619u;
    };
    add(host);
    // The newline between the parts keeps host "ab" with machine "c" apart from host "a" with
    // machine "bc".
    add("\n");
    add(machine);
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

const std::string& ThisHostKey() {
    static const std::string key = HostKey(HostName(), MachineId());
    return key;
}
