// zepo-sim: a simulated RS-BOX or PORBE box on a pseudo-terminal, so that the program's whole
// measurement path runs without hardware. Prints the terminal's path as its first line of
// output; point ZEPO_COM1..ZEPO_COM4 at it (or at the --link path).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "simulators/box_simulator.h"
#include "simulators/signal_model.h"

namespace {

// The type a signal handler may write portably; main's loop tests it on each round.
volatile sig_atomic_t g_stop = 0;

// Only sets the flag. Removing the link and closing the log are left to main, because fclose must
// not be called from a signal handler.
void onSignal(int) {
    g_stop = 1;
}

// The box member goes to the simulator as it is, while main handles the other fields itself. An
// empty path or a zero means that the feature is off.
struct Options {
    zepo::BoxOptions box;
    std::string link;
    std::string logPath;
    int byteDelayMs = 0;
    int floodPerSecond = 0;
};

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: zepo-sim [options]\n"
                 "  --box=rsbox|porbe      the box to simulate (rsbox)\n"
                 "  --e1=SIGNAL .. --e4=SIGNAL  what each input shows\n"
                 "  --extended             the RS-BOX answers the probe 0x0D with '!'\n"
                 "  --link=PATH            also make a symbolic link PATH to the terminal\n"
                 "  --log=FILE             log every byte and output value (- for stderr)\n"
                 "faults:\n"
                 "  --silent               never answer\n"
                 "  --byte-delay=MS        wait before each answer byte\n"
                 "  --garbage-every=N      a stray byte 0xA5 after every N-th answer\n"
                 "  --vanish-after=N       vanish at the reading after N readings\n"
                 "  --flood=N              N stray bytes 0xA5 a second, unasked, without end\n"
                 "SIGNAL: a number of volts, or SHAPE:key=value,... with SHAPE one of %s\n"
                 "  and keys offset, amplitude (volts), period, tau (seconds);\n"
                 "  e.g. sine:offset=2.5,amplitude=2,period=10\n",
                 zepo::signalShapeNames().c_str());
}

// Returns false when arg is a different option, so that calls can be chained with ||. A matching
// name with a bad number does not return: it ends the process with status 2.
bool intOption(std::string_view arg, std::string_view name, int& value) {
    if (arg.substr(0, name.size()) != name) return false;
    char* end = nullptr;
    const std::string text(arg.substr(name.size()));
    const long v = std::strtol(text.c_str(), &end, 10);
    // An empty text needs its own test, since strtol then leaves end at the terminator just as
    // after a good number. "12x" fails because end stops at the x, and an overflowing number is
    // returned as LONG_MAX, which is over the limit. The upper bound also keeps the flood gap in
    // main at 1000 ns or more, never zero.
    if (text.empty() || *end != '\0' || v < 0 || v > 1000000) {
        std::fprintf(stderr, "zepo-sim: bad number in %s\n", std::string(arg).c_str());
        std::exit(2);
    }
    value = static_cast<int>(v);
    return true;
}

// Options are applied in order, so a later one overrides an earlier one. Help ends the process
// with status 0, anything not understood with status 2.
Options parseOptions(int argc, char** argv) {
    Options o;
    o.box.inputs = {zepo::SignalModel{}, zepo::SignalModel{}, zepo::SignalModel{},
                    zepo::SignalModel{}};
    o.box.inputs[1].offset = 1.2;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (a == "--box=rsbox") {
            o.box.kind = zepo::BoxOptions::Kind::RsBox;
        } else if (a == "--box=porbe") {
            o.box.kind = zepo::BoxOptions::Kind::Porbe;
        } else if (a.size() > 5 && a.substr(0, 3) == "--e" && a[3] >= '1' && a[3] <= '4' &&
                   a[4] == '=') {
            // The length test before this makes a[3] and a[4] readable and demands at least one
            // character of signal, so a bare "--e1=" ends up as an unknown option. The digit test
            // keeps "--extended" out of this branch.
            auto signal = zepo::parseSignal(a.substr(5));
            if (!signal) {
                std::fprintf(stderr, "zepo-sim: signal not understood: %s\n", argv[i]);
                std::exit(2);
            }
            // Inputs are numbered from 1 on the command line and from 0 in the array: "--e3=" sets
            // inputs[2].
            o.box.inputs[static_cast<std::size_t>(a[3] - '1')] = *signal;
        } else if (a == "--extended") {
            o.box.extendedOutput = true;
        } else if (a == "--silent") {
            o.box.silent = true;
        } else if (a.substr(0, 7) == "--link=") {
            o.link = std::string(a.substr(7));
        } else if (a.substr(0, 6) == "--log=") {
            o.logPath = std::string(a.substr(6));
        } else if (intOption(a, "--byte-delay=", o.byteDelayMs) ||
                   intOption(a, "--garbage-every=", o.box.garbageEvery) ||
                   intOption(a, "--vanish-after=", o.box.vanishAfterReadings) ||
                   intOption(a, "--flood=", o.floodPerSecond)) {
        } else {
            // Reached only when no intOption call matched. Those calls store the value while the
            // condition is evaluated, which is why their branch is empty.
            std::fprintf(stderr, "zepo-sim: unknown option %s\n", argv[i]);
            usage(stderr);
            std::exit(2);
        }
    }
    return o;
}

/// A pseudo-terminal in raw mode. The simulator keeps the far side open itself, so that the
/// program may close and reopen it between measurements.
struct Terminal {
    // The simulator reads and writes here; -1 means not open.
    int master = -1;
    int slave = -1;
    std::string path;
};

// On failure errno is left for main's message. The far side can be opened only after grantpt and
// unlockpt, so the order matters. O_NOCTTY keeps the terminal from becoming the simulator's
// controlling terminal.
bool openTerminal(Terminal& t) {
    t.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) return false;
    const char* name = ptsname(t.master);
    if (!name) return false;
    // Copied because ptsname returns a buffer that a later call may overwrite.
    t.path = name;
    t.slave = ::open(name, O_RDWR | O_NOCTTY);
    if (t.slave < 0) return false;
    termios tio{};
    if (tcgetattr(t.slave, &tio) == 0) {
        // Raw mode passes every byte value unchanged and at once. With the default settings the
        // terminal would echo, and the simulator would read its own answers back as input.
        cfmakeraw(&tio);
        tcsetattr(t.slave, TCSANOW, &tio);
    }
    return true;
}

/// Makes link point at target; an existing symbolic link is replaced, anything else is left.
bool makeLink(const std::string& link, const std::string& target) {
    struct stat st {};
    // lstat looks at the link itself, so a link left dangling by an earlier run is still found and
    // replaced. It has to be removed first because symlink fails on an existing path.
    if (lstat(link.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            std::fprintf(stderr, "zepo-sim: %s exists and is not a symbolic link\n", link.c_str());
            return false;
        }
        ::unlink(link.c_str());
    }
    if (::symlink(target.c_str(), link.c_str()) != 0) {
        std::fprintf(stderr, "zepo-sim: cannot make %s: %s\n", link.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);

    struct sigaction sa {};
    sa.sa_handler = onSignal;  // no SA_RESTART: poll returns on a signal
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    // Writing to a closed pipe then returns an error instead of killing the process before it has
    // removed its link.
    signal(SIGPIPE, SIG_IGN);

    Terminal term;
    if (!openTerminal(term)) {
        std::fprintf(stderr, "zepo-sim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    if (!options.link.empty() && !makeLink(options.link, term.path)) return 1;

    FILE* log = nullptr;
    if (options.logPath == "-")
        log = stderr;
    else if (!options.logPath.empty() && !(log = std::fopen(options.logPath.c_str(), "w"))) {
        std::fprintf(stderr, "zepo-sim: cannot write %s\n", options.logPath.c_str());
        return 1;
    }

    // Printed after the link and the log are ready, so a reader that waits for this line can use
    // the link at once. The flush matters when output goes to a pipe, where the line would
    // otherwise stay in the buffer.
    std::printf("%s\n", term.path.c_str());
    std::fflush(stdout);

    zepo::BoxSimulator box(options.box);
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> answers;
    // Flooding: the stray bytes that are due go out before each look at the line.
    const auto floodGap = options.floodPerSecond > 0
                              ? std::chrono::nanoseconds(1000000000 / options.floodPerSecond)
                              : std::chrono::nanoseconds(0);
    // Advanced by the fixed gap, not from the current time, so bytes that fell due during a delay
    // are caught up. At 200 a second the gap is 5 ms.
    auto nextFlood = start;
    while (!g_stop && !box.vanished()) {
        // Without flooding, poll waits until there is input or a signal.
        int timeoutMs = -1;
        if (options.floodPerSecond > 0) {
            const uint8_t stray = 0xA5;
            for (auto now = std::chrono::steady_clock::now(); nextFlood <= now;
                 nextFlood += floodGap)
                if (::write(term.master, &stray, 1) != 1) break;
            // Rounded up, because 0.4 ms cut to 0 would make the loop spin until the next byte is
            // due. The clamp to 0 below is needed since poll takes a negative timeout as endless.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
                nextFlood - std::chrono::steady_clock::now());
            timeoutMs = static_cast<int>(std::max<long long>(wait.count(), 0));
        }
        pollfd p{term.master, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0) {
            // Goes back to the loop condition, where a stop signal is noticed.
            if (errno == EINTR) continue;
            break;
        }
        if (ready == 0) continue;
        uint8_t buffer[256];
        const ssize_t n = ::read(term.master, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        // One time in seconds since the start serves for the whole batch of bytes just read.
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Bytes are fed one at a time and each answer is sent before the next byte is taken. If
        // the box vanishes in the middle of a batch, the rest is dropped.
        for (ssize_t i = 0; i < n && !box.vanished(); ++i) {
            answers.clear();
            box.receive(buffer[i], t, answers);
            for (uint8_t b : answers) {
                // The sleep holds up the whole loop, so flood bytes that fall due meanwhile go out
                // on the next round.
                if (options.byteDelayMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(options.byteDelayMs));
                if (::write(term.master, &b, 1) != 1) break;
            }
        }
        if (log) {
            for (const std::string& line : box.log)
                std::fprintf(log, "%s\n", line.c_str());
            // Flushed each round so that the file can be followed while the simulator runs.
            std::fflush(log);
        }
        // Cleared even without a log file, or the lines would pile up for as long as the process
        // runs.
        box.log.clear();
    }
    // Vanishing: both ends go, so the program sees its line hang up.
    ::close(term.slave);
    ::close(term.master);
    // By now this is the link that makeLink created, since main returns early if that fails.
    if (!options.link.empty()) ::unlink(options.link.c_str());
    if (log && log != stderr) std::fclose(log);
    return 0;
}
