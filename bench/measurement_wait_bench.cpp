// What the measurements cost while they wait: slow measurements and fast Y-t runs against
// zepo-sim on a pseudo-terminal, with the real serial backend, keyboard check and dialog (and,
// in some cases, the real frame). Reported per second of measuring, from the first reading's
// first byte to the end of the run: CPU time of the whole process (getrusage, user + system,
// all threads, in percent of one core and in ms per s), its voluntary context switches
// (wakeups) and all its context switches (voluntary and involuntary), all threads, those of
// the threads other than the interface thread apart (Qt's pool), and how late each reading
// started against its deadline. A reading starts with its byte 0xB0; its deadline is the
// start of the previous reading plus the interval (slow measurement), or the run's first
// sample plus k times the interval (Y-t). "Pinned" cases run the whole process on the one
// core it was on; "BusyCore" ones share that core with a process that never sleeps. Each case
// measures once, for three to ten seconds:
//   build/bench/measurement_wait_bench [--benchmark_filter=Frame]
// Goals: slow measurement at 2 s below 0.5 % and below 20 wakeups/s; through the frame at
// 250 ms below 0.3 % and below 20 switches/s, pinned or not; Y-t at 10 ms below 15 ms CPU per s
// and 300 switches/s; worst lateness below 1 ms at 250 ms; 100.0 readings/s at 10 ms; at
// 10 ms through the frame on a busy core, 1000 readings without "Meßintervall überschritten.".
// A box that floods or never answers stays below the same goals.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_window.h"
#include "app/program_services.h"
#include "app/qt_desktop.h"
#include "app/qt_measurement_backends.h"
#include "bench_frame.h"
#include "measure/interface_protocols.h"
#include "measure/measure_fakes.h"
#include "measure/measurement_devices.h"
#include "measure/qt_serial_backend.h"
#include "measure/serial_link.h"
#include "measure/slow_measurement.h"
#include "measure/yt_recorder.h"
#include "platform/desktop.h"
#include "platform/millisecond_clock.h"
#include "platform/qt_dialog_builder.h"
#include "platform/text_encoding.h"
#include "resources/command_ids.h"
#include "sim_child.h"
#include "simulators/signal_model.h"
#include "simulators/simulated_card.h"
#include "state/app_state.h"
#include "table/table_allocation.h"

namespace {

using namespace zepo;
using Clock = std::chrono::steady_clock;

/// Every message box answers OK at once; the texts shown are kept.
class SilentDesktop : public QtDesktop {
public:
    int showMessage(Cp1252View text, Cp1252View, int) override {
        shown.emplace_back(text.bytes());
        return IDOK;
    }
    bool showed(const char* utf8) const {
        return std::find(shown.begin(), shown.end(), cp1252(Utf8View(utf8))) != shown.end();
    }
    std::vector<std::string> shown;
};

/// The process's usage so far; taken on the interface thread.
struct Usage {
    Clock::time_point at;
    double cpuSeconds = 0;
    long wakeups = 0;      ///< voluntary context switches, all threads
    long switches = 0;     ///< voluntary and involuntary, all threads
    long ownSwitches = 0;  ///< those of the calling (interface) thread
};

Usage usageNow() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    rusage own{};
    ::getrusage(RUSAGE_THREAD, &own);
    Usage r;
    r.at = Clock::now();
    r.cpuSeconds = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                   double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    r.wakeups = u.ru_nvcsw;
    r.switches = u.ru_nvcsw + u.ru_nivcsw;
    r.ownSwitches = own.ru_nvcsw + own.ru_nivcsw;
    return r;
}

/// Every thread of the process (and those it starts later) on the cores of mask.
void setProcessAffinity(const cpu_set_t& mask) {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec))
        ::sched_setaffinity(std::stoi(task.path().filename().string()), sizeof mask, &mask);
}

/// The whole process on the one core it runs on now, for the scope's life.
class PinnedToOneCore {
public:
    explicit PinnedToOneCore(bool pin) : m_pinned(pin) {
        ::sched_getaffinity(0, sizeof m_previous, &m_previous);
        core = ::sched_getcpu();
        if (!m_pinned) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        setProcessAffinity(one);
    }
    ~PinnedToOneCore() {
        if (m_pinned) setProcessAffinity(m_previous);
    }
    PinnedToOneCore(const PinnedToOneCore&) = delete;
    PinnedToOneCore& operator=(const PinnedToOneCore&) = delete;
    int core = 0;

private:
    bool m_pinned;
    cpu_set_t m_previous;
};

/// A child process that never sleeps, on one core, for the scope's life.
class BusyCore {
public:
    explicit BusyCore(int core) {
        m_pid = ::fork();
        if (m_pid != 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        ::sched_setaffinity(0, sizeof one, &one);
        unsigned long n = 0;
        for (;;)
            benchmark::DoNotOptimize(++n);
    }
    ~BusyCore() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

private:
    pid_t m_pid = -1;
};

/// When each reading started, with the process's usage at that moment.
struct Stamps {
    std::vector<Clock::time_point> starts;
    std::vector<Usage> usages;
    void stamp() { stamp(usageNow()); }
    void stamp(const Usage& u) {
        usages.push_back(u);
        starts.push_back(u.at);
    }
};

/// The real serial backend; a reading starts with its 0xB0.
class StampingBackend : public SerialBackend {
public:
    StampingBackend(std::unique_ptr<SerialBackend> inner, Stamps& stamps)
        : m_inner(std::move(inner)), m_stamps(stamps) {}
    bool open(std::string_view name, const LineSetting& line) override {
        return m_inner->open(name, line);
    }
    void close() override { m_inner->close(); }
    SerialStatus write(uint8_t byte, uint32_t waitMs) override {
        if (byte == kRsBoxStart) m_stamps.stamp();
        return m_inner->write(byte, waitMs);
    }
    SerialStatus read(uint8_t& byte, uint32_t waitMs) override {
        return m_inner->read(byte, waitMs);
    }
    std::size_t writeAtOnce(std::span<const uint8_t> bytes) override {
        if (bytes.empty() || bytes[0] != kRsBoxStart) return m_inner->writeAtOnce(bytes);
        // Taken before the bytes go, kept only when they went: else write stamps the 0xB0.
        const Usage before = usageNow();
        const std::size_t n = m_inner->writeAtOnce(bytes);
        if (n > 0) m_stamps.stamp(before);
        return n;
    }

private:
    std::unique_ptr<SerialBackend> m_inner;
    Stamps& m_stamps;
};

/// The simulated COMPACT box on the card; a reading starts when the card is set to input.
class StampingCard : public CardBackend {
public:
    StampingCard(std::unique_ptr<CardBackend> inner, Stamps& stamps)
        : m_inner(std::move(inner)), m_stamps(stamps) {}
    void write(uint16_t address, uint8_t value) override {
        if (address == kDefaultCardBase + CardControl && value == kCardInputMode) m_stamps.stamp();
        m_inner->write(address, value);
    }
    uint8_t read(uint16_t address) override { return m_inner->read(address); }

private:
    std::unique_ptr<CardBackend> m_inner;
    Stamps& m_stamps;
};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Rig {
    SteadyMillisecondClock clock;
    SilentDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    bench::SimChild sim;
    Stamps stamps;
    QWidget keyTarget;

    /// The RS-BOX on zepo-sim with simArgs; with none, the COMPACT box on the simulated card.
    explicit Rig(std::vector<std::string> simArgs)
        : sim(simArgs.empty() ? std::vector<std::string>{"--silent"} : simArgs),
          m_card(simArgs.empty()) {
        ::setenv("ZEPO_COM2", sim.path.c_str(), 1);
        installMeasurementBackends(app);
        app.devices.serial.setBackend(
            std::make_unique<StampingBackend>(std::make_unique<QtSerialBackend>(), stamps));
        if (m_card) {
            SignalModel e1;
            e1.shape = SignalModel::Shape::Sine;
            e1.offset = 2.5;
            e1.amplitude = 2.0;
            e1.period = 1.0;
            auto card = std::make_unique<SimulatedCard>();
            card->attach(std::make_unique<CompactBoxModel>(clock, e1, SignalModel{}));
            app.devices.card.setBackend(std::make_unique<StampingCard>(std::move(card), stamps));
        }
        allocateTable(app);
        keyTarget.show();
    }
    bool ok() const { return !sim.path.empty(); }

private:
    bool m_card;

public:
    /// A key pressed afterMs from now, as the user would to end the run.
    void pressKeyAfter(int afterMs, QWidget* target) {
        QTimer::singleShot(afterMs, target, [target] {
            QCoreApplication::postEvent(target,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}, " "));
            QCoreApplication::postEvent(target,
                                        new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}, " "));
        });
    }

    /// Fills in the counters from the readings' starts; due(k) is the deadline of reading k.
    /// The readings from index first on count.
    template <typename Due>
    void report(benchmark::State& state, const Usage& end, std::size_t firstReading, Due due) {
        const std::vector<Clock::time_point> t(stamps.starts.begin() + long(firstReading),
                                               stamps.starts.end());
        if (t.size() < 2) {
            state.SkipWithError("too few readings");
            return;
        }
        const Usage& begin = stamps.usages[firstReading];
        const double seconds = std::chrono::duration<double>(end.at - begin.at).count();
        double worst = -1e9;
        double sum = 0;
        for (std::size_t k = 1; k < t.size(); ++k) {
            const double late = ms(t[k] - due(t, k));
            worst = std::max(worst, late);
            sum += late;
        }
        state.counters["cpu_%"] = 100 * (end.cpuSeconds - begin.cpuSeconds) / seconds;
        state.counters["cpu_ms/s"] = 1000 * (end.cpuSeconds - begin.cpuSeconds) / seconds;
        state.counters["wakeups/s"] = double(end.wakeups - begin.wakeups) / seconds;
        state.counters["switches/s"] = double(end.switches - begin.switches) / seconds;
        state.counters["pool_switches/s"] =
            double((end.switches - end.ownSwitches) - (begin.switches - begin.ownSwitches)) /
            seconds;
        state.counters["late_worst_ms"] = worst;
        state.counters["late_mean_ms"] = sum / double(t.size() - 1);
        state.counters["readings"] = double(t.size());
        state.counters["readings/s"] = double(t.size() - 1) / (ms(t.back() - t.front()) / 1000);
    }
};

/// The slow measurement at intervalMs, ended by a key after runMs.
void slowMeasurement(benchmark::State& state, int intervalMs, int runMs,
                     std::vector<std::string> simArgs = {"--box=rsbox", "--e1=2"}) {
    for (auto _ : state) {
        Rig rig(simArgs);
        if (!rig.ok()) {
            state.SkipWithError("no simulator");
            return;
        }
        rig.app.measurement.interfaceChoice = InterfaceChoice::RsBoxE1OfT;
        rig.app.measurement.intervalSeconds = intervalMs / 1000.0;
        test::InterpretingEditor editor(rig.app);
        editor.place(0, 0);
        rig.pressKeyAfter(runMs, &rig.keyTarget);
        runSlowMeasurement(rig.app, editor);
        const Usage end = usageNow();
        rig.report(state, end, 0, [&](const auto& t, std::size_t k) {
            return t[k - 1] + std::chrono::milliseconds(intervalMs);
        });
    }
}

void BM_SlowMeasurement2s(benchmark::State& state) {
    slowMeasurement(state, 2000, 4500);
}
BENCHMARK(BM_SlowMeasurement2s)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SlowMeasurement250ms(benchmark::State& state) {
    slowMeasurement(state, 250, 3100);
}
BENCHMARK(BM_SlowMeasurement250ms)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Where the process runs: as the system places it, on one core, or on one core that a
/// process which never sleeps shares.
enum class Cores { Free, Pinned, BusyCore };

/// The slow measurement as the user starts it: typed into the real editor of the real frame,
/// which repaints the editor, the status line and the diagram after each reading. Ended by a
/// key after runMs, or with runMs 0 by its 1000 readings (or an overrun).
void throughTheFrame(benchmark::State& state, int intervalMs, int runMs, Cores cores,
                     InterfaceChoice choice = InterfaceChoice::RsBoxE1OfT) {
    for (auto _ : state) {
        PinnedToOneCore pinned(cores != Cores::Free);
        std::unique_ptr<BusyCore> busy;
        if (cores == Cores::BusyCore) busy = std::make_unique<BusyCore>(pinned.core);
        Rig rig({"--box=rsbox", "--e1=sine:offset=2.5,amplitude=2,period=10", "--e2=1"});
        if (!rig.ok()) {
            state.SkipWithError("no simulator");
            return;
        }
        FrameWindow frame(rig.app);
        rig.desktop.setOwner(&frame);
        if (!bench::showFrame(frame)) {
            state.SkipWithError("no frame");
            return;
        }
        QCoreApplication::processEvents();
        rig.app.measurement.interfaceChoice = choice;
        rig.app.measurement.intervalSeconds = intervalMs / 1000.0;
        if (runMs > 0) rig.pressKeyAfter(runMs, &frame);
        frame.command(CmdStart);  // as F1 starts it, a command (no undo step per key)
        const Usage end = usageNow();
        // Each reading of input 2 against input 1 is two exchanges, each with its own 0xB0.
        const std::size_t perReading = isE2OfE1(choice) ? 2 : 1;
        if (perReading == 2) {
            Stamps firsts;
            for (std::size_t k = 0; k < rig.stamps.starts.size(); k += 2) {
                firsts.starts.push_back(rig.stamps.starts[k]);
                firsts.usages.push_back(rig.stamps.usages[k]);
            }
            rig.stamps = firsts;
        }
        rig.report(state, end, 0, [intervalMs](const auto& t, std::size_t k) {
            return t[k - 1] + std::chrono::milliseconds(intervalMs);
        });
        state.counters["overrun"] = rig.desktop.showed("Meßintervall überschritten.") ? 1 : 0;
        rig.desktop.setOwner(nullptr);
    }
}

void BM_SlowMeasurement2sThroughTheFrame(benchmark::State& state) {
    throughTheFrame(state, 2000, 6500, Cores::Free);
}
BENCHMARK(BM_SlowMeasurement2sThroughTheFrame)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SlowMeasurement2sThroughTheFramePinned(benchmark::State& state) {
    throughTheFrame(state, 2000, 6500, Cores::Pinned);
}
BENCHMARK(BM_SlowMeasurement2sThroughTheFramePinned)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SlowMeasurement250msThroughTheFrame(benchmark::State& state) {
    throughTheFrame(state, 250, 4100, Cores::Free);
}
BENCHMARK(BM_SlowMeasurement250msThroughTheFrame)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SlowMeasurement250msThroughTheFramePinned(benchmark::State& state) {
    throughTheFrame(state, 250, 4100, Cores::Pinned);
}
BENCHMARK(BM_SlowMeasurement250msThroughTheFramePinned)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The shortest interval with both inputs of the RS-BOX (two exchanges, 4 ms on the wire), the
// core shared with a process that never sleeps: all 1000 readings, or the overrun.
void BM_SlowMeasurement10msBothInputsThroughTheFrameBusyCore(benchmark::State& state) {
    throughTheFrame(state, 10, 0, Cores::BusyCore, InterfaceChoice::RsBoxE2OfE1);
}
BENCHMARK(BM_SlowMeasurement10msBothInputsThroughTheFrameBusyCore)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Bad devices: one that talks without end at the wire's full rate (19200 baud, 11 bits a
// byte), one that never answers (each reading waits out its three time-outs).
void BM_SlowMeasurement2sFloodingBox(benchmark::State& state) {
    slowMeasurement(state, 2000, 4500, {"--box=rsbox", "--e1=2", "--flood=1745"});
}
BENCHMARK(BM_SlowMeasurement2sFloodingBox)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SlowMeasurement2sSilentBox(benchmark::State& state) {
    slowMeasurement(state, 2000, 4500, {"--box=rsbox", "--silent"});
}
BENCHMARK(BM_SlowMeasurement2sSilentBox)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// How the run is started: by the user's click, or posted, as the Dauerlauf starts each run
/// after the first (then the run runs inside the event queue's delivery of posted events).
enum class StartedBy { Click, PostedClick };

/// A Y-t run in the fast mode at 10 ms through the real dialog, ended by a key after runMs.
void ytFastRun(benchmark::State& state, StartedBy startedBy,
               InterfaceChoice choice = InterfaceChoice::RsBoxE1OfT, Cores cores = Cores::Free) {
    const int runMs = 3000;
    const bool card = choice == InterfaceChoice::CompactE1OfT;
    for (auto _ : state) {
        PinnedToOneCore pinned(cores != Cores::Free);
        Rig rig(card ? std::vector<std::string>{}
                     : std::vector<std::string>{
                           "--box=rsbox", "--e1=sine:offset=2.5,amplitude=2,period=1", "--e2=1"});
        if (!rig.ok()) {
            state.SkipWithError("no simulator");
            return;
        }
        rig.app.measurement.interfaceChoice = choice;
        Usage end;
        bool ran = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll.stop();
            auto button = [dialog](int id) {
                return qobject_cast<QAbstractButton*>(dialog->control(id));
            };
            // The run posts Stop as soon as it has ended.
            QObject::connect(button(YtStop), &QAbstractButton::clicked, [&, dialog] {
                if (ran) return;
                end = usageNow();
                ran = true;
                dialog->postClick(IDCANCEL);
            });
            button(118)->click();  // "  10"
            button(YtSingleRun)->click();
            rig.pressKeyAfter(runMs, dialog);
            if (startedBy == StartedBy::Click)
                button(YtStart)->click();
            else
                dialog->postClick(YtStart);
        });
        poll.start(1);
        openYtRecorder(rig.app);
        if (!ran) {
            state.SkipWithError("the run did not end");
            return;
        }
        // The first reading is the opening's (on the card also its setting up); the run's
        // samples follow.
        rig.report(state, end, card ? 2 : 1, [](const auto& t, std::size_t k) {
            return t[0] + std::chrono::milliseconds(10 * k);
        });
    }
}

void BM_YtFastRun10ms(benchmark::State& state) {
    ytFastRun(state, StartedBy::Click);
}
BENCHMARK(BM_YtFastRun10ms)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_YtFastRun10msPinned(benchmark::State& state) {
    ytFastRun(state, StartedBy::Click, InterfaceChoice::RsBoxE1OfT, Cores::Pinned);
}
BENCHMARK(BM_YtFastRun10msPinned)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_YtFastRun10msRestarted(benchmark::State& state) {
    ytFastRun(state, StartedBy::PostedClick);
}
BENCHMARK(BM_YtFastRun10msRestarted)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The card's register accesses are 1 ms apart (seven per sample): each of those waits sleeps.
void BM_YtFastRun10msCompactCard(benchmark::State& state) {
    ytFastRun(state, StartedBy::Click, InterfaceChoice::CompactE1OfT);
}
BENCHMARK(BM_YtFastRun10msCompactCard)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
