// "zepo --render" of 1000 points to a PNG, from process start to exit, beside the minimal Qt
// program that writes a white PNG of the same size (render_baseline), and beside gnuplot's
// pngcairo terminal plotting the same file at the same size with its grid, points and line.
// The counter "ratio" is render time over baseline time, measured in the same iterations; the
// figure against gnuplot is the ratio of medians from one interleaved run, given by
// bench/median_ratios.py BM_RenderThousandPointsToPng/real_time:BM_GnuplotPngcairo/real_time
// over its JSON.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// The program of this build, or another build's named in ZEPO_BINARY (a before and after).
const char* zepoBinary() {
    const char* named = std::getenv("ZEPO_BINARY");
    return named && *named ? named : ZEPO_BINARY_PATH;
}

/// Runs the program with the arguments and waits for it; its exit code, or -1.
int runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Files {
    Files() {
        dir = fs::temp_directory_path() / ("zepo-render-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        input = (dir / "messung.txt").string();
        std::FILE* f = std::fopen(input.c_str(), "wb");
        for (int i = 0; i < 1000; ++i)
            std::fprintf(f, "%lf\t%lf\r\n", i * 0.01, std::sin(i * 0.01) * 5.0);
        std::fclose(f);
        output = (dir / "bild.png").string();
        baselineOutput = (dir / "leer.png").string();
        gnuplotOutput = (dir / "gnuplot.png").string();
        // No display: the render forces the offscreen platform, the baseline chooses it.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::string input, output, baselineOutput, gnuplotOutput;
};

double secondsOf(const std::vector<std::string>& args, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = runProgram(args) == 0 && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RenderThousandPointsToPng(benchmark::State& state) {
    Files files;
    bool ok = true;
    double render = 0, baseline = 0;
    for (auto _ : state) {
        state.PauseTiming();
        baseline += secondsOf({ZEPO_RENDER_BASELINE, files.baselineOutput}, ok);
        state.ResumeTiming();
        render += secondsOf({zepoBinary(), "--render", files.input, files.output}, ok);
    }
    if (!ok) state.SkipWithError("a program failed");
    const double n = double(state.iterations());
    state.counters["render_ms"] = 1000 * render / n;
    state.counters["baseline_ms"] = 1000 * baseline / n;
    state.counters["ratio"] = baseline > 0 ? render / baseline : 0;
}
BENCHMARK(BM_RenderThousandPointsToPng)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MinimalQtPng(benchmark::State& state) {
    Files files;
    bool ok = true;
    for (auto _ : state)
        ok = runProgram({ZEPO_RENDER_BASELINE, files.baselineOutput}) == 0 && ok;
    if (!ok) state.SkipWithError("the baseline failed");
}
BENCHMARK(BM_MinimalQtPng)->Unit(benchmark::kMillisecond)->UseRealTime();

/// gnuplot from the PATH (Debian's gnuplot-nox); the same 1200 x 800 as the render's default.
void BM_GnuplotPngcairo(benchmark::State& state) {
    Files files;
    const std::string script = "set terminal pngcairo size 1200,800; set output '" +
                               files.gnuplotOutput +
                               "'; set grid; set xlabel 'X'; set ylabel 'Y'; plot '" + files.input +
                               "' using 1:2 with linespoints pt 12 notitle";
    bool ok = true;
    for (auto _ : state)
        ok = runProgram({"gnuplot", "-e", script}) == 0 && ok;
    if (!ok) state.SkipWithError("gnuplot failed (is gnuplot-nox installed?)");
}
BENCHMARK(BM_GnuplotPngcairo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
