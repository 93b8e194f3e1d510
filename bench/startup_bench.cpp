// Start to the drawn frame: ZEPO from process start until its first dialog has been painted
// (the About box, the last thing a start draws over the frame and its windows), beside the
// least Qt program that shows a window with a line of text until its first paint
// (startup_baseline). Both say so with a byte on a pipe named in ZEPO_DRAWN_FD and are then
// ended with SIGTERM. Every start gets a fresh home, state folder and lock, so no journal or
// running ZEPO of another start is found. The platform is the environment's QT_QPA_PLATFORM,
// offscreen when it names none. Run with --benchmark_repetitions and
// --benchmark_enable_random_interleaving; the figure is the ratio of the medians, given by
// bench/median_ratios.py BM_ZepoToDrawnFrame/manual_time:BM_MinimalQtWindow/manual_time
// over the JSON. With ZEPO_BEFORE_BINARY naming another build's program, BM_ZepoBeforeToDrawnFrame
// starts that one in the same interleaved run (a before and after side by side).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

/// The program of this build, or another build's named in ZEPO_BINARY (a before and after).
const char* zepoBinary() {
    const char* named = std::getenv("ZEPO_BINARY");
    return named && *named ? named : ZEPO_BINARY_PATH;
}

/// Seconds from the start of the program to its byte on the pipe; negative when it never came.
double secondsToDrawn(const char* program, const fs::path& home) {
    fs::remove_all(home);
    fs::create_directories(home / "state");
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (::chdir(home.c_str()) != 0) std::_Exit(126);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        ::setenv("ZEPO_INSTANCE_LOCK", (home / "zepo.lock").c_str(), 1);
        ::setenv("ZEPO_DRAWN_FD", std::to_string(pipeFds[1]).c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char* argv[] = {const_cast<char*>(program), nullptr};
        ::execv(program, argv);
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    pollfd p{pipeFds[0], POLLIN, 0};
    char byte = 0;
    const bool drawn = pid > 0 && ::poll(&p, 1, 20000) == 1 && ::read(pipeFds[0], &byte, 1) == 1;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(pipeFds[0]);
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    return drawn ? seconds : -1;
}

void runStarts(benchmark::State& state, const char* program) {
    const fs::path home =
        fs::temp_directory_path() / ("zepo-startup-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        const double seconds = secondsToDrawn(program, home);
        if (seconds < 0) {
            state.SkipWithError("the program drew nothing");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}

void BM_ZepoToDrawnFrame(benchmark::State& state) {
    runStarts(state, zepoBinary());
}
BENCHMARK(BM_ZepoToDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_MinimalQtWindow(benchmark::State& state) {
    runStarts(state, ZEPO_STARTUP_BASELINE);
}
BENCHMARK(BM_MinimalQtWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ZepoBeforeToDrawnFrame(benchmark::State& state) {
    const char* before = std::getenv("ZEPO_BEFORE_BINARY");
    if (!before || !*before) {
        state.SkipWithError("ZEPO_BEFORE_BINARY names no program");
        return;
    }
    runStarts(state, before);
}
BENCHMARK(BM_ZepoBeforeToDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
