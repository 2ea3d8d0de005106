// What the lock of a shared file costs when it is free, and how long it stays
// out of reach when its holder is gone: a desk killed with -9 while holding
// it on this host, and a desk of another host that left it behind.
#include "core/FileLock.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class Folder {
  public:
    Folder() {
        path_ = fs::temp_directory_path() / ("kestrane-lock-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_);
        std::ofstream(file()) << "x";
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file() const { return (path_ / "1206.vrf").string(); }

  private:
    fs::path path_;
};

void BM_FreeLock(benchmark::State& state) {
    const Folder folder;
    for (auto _ : state) {
        const FileLock lock(folder.file());
        if (lock.error())
            state.SkipWithError("lock failed");
    }
}
BENCHMARK(BM_FreeLock)->Unit(benchmark::kMicrosecond);

// From the kill to the lock held by the next desk of this host.
void BM_TakeOverFromAKilledDesk(benchmark::State& state) {
    const Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        int ready[2];
        if (::pipe(ready) != 0)
            state.SkipWithError("no pipe");
        const pid_t pid = ::fork();
        if (pid == 0) {
            const FileLock lock(folder.file());
            [[maybe_unused]] auto ignored = ::write(ready[1], "h", 1);
            ::pause();
            ::_exit(0);
        }
        char held;
        [[maybe_unused]] auto ignored = ::read(ready[0], &held, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        state.ResumeTiming();
        const FileLock lock(folder.file());
        if (lock.error())
            state.SkipWithError("not taken over");
    }
}
BENCHMARK(BM_TakeOverFromAKilledDesk)->Unit(benchmark::kMillisecond);

// From the first try to the lock held, when a desk of another host left its
// lock behind (its process cannot be asked from here).
void BM_TakeOverFromAnotherHost(benchmark::State& state) {
    const Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(FileLock::WriterFilePath(folder.file()))
            << "Kestrane writer\nhost other-desk\nmachine 4f1c\npid 4242\nstarted 77\ntaken 15-06-2012 10:29:58\n"
               "token "
            << state.iterations() << "\n";
        state.ResumeTiming();
        const FileLock lock(folder.file());
        if (lock.error())
            state.SkipWithError("not taken over");
    }
}
BENCHMARK(BM_TakeOverFromAnotherHost)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
