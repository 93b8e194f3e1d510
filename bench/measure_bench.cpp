// Host time of the serial exchanges over a pseudo-terminal with zepo-sim, against the time the
// same bytes take on the wire (11 bits a byte at 8N2). A pseudo-terminal has no wire, so what
// is measured is our own cost per exchange: the link, QSerialPort, the kernel and the
// simulator's answer. Goal: under 0.05 of the wire time.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "measure/interface_protocols.h"
#include "measure/measurement_devices.h"
#include "measure/qt_serial_backend.h"
#include "platform/desktop.h"
#include "platform/millisecond_clock.h"
#include "sim_child.h"
#include "support/silent_desktop.h"

namespace {

using namespace zepo;

using test::SilentDesktop;

struct Link {
    SteadyMillisecondClock clock;
    SilentDesktop desktop;
    MeasurementDevices devices{clock, desktop};
    bench::SimChild sim;
    explicit Link(const char* box) : sim({box, "--e1=1", "--e2=2", "--e3=0.5", "--e4=2.5"}) {
        ::setenv("ZEPO_COM2", sim.path.c_str(), 1);
        devices.serial.setBackend(std::make_unique<QtSerialBackend>());
    }
};

void report(benchmark::State& state, std::chrono::steady_clock::duration host, double wireMs) {
    const double perExchangeMs =
        std::chrono::duration<double, std::milli>(host).count() / double(state.iterations());
    state.counters["host_ms"] = perExchangeMs;
    state.counters["host/wire"] = perExchangeMs / wireMs;
}

// 4 bytes sent, 3 received at 19200 baud: 7 x 11 / 19200 s.
void BM_RsBoxBothInputs(benchmark::State& state) {
    Link link("--box=rsbox");
    if (link.sim.path.empty() || !rsBoxOpen(link.devices)) {
        state.SkipWithError("no simulator");
        return;
    }
    int16_t e1 = 0, e2 = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rsBoxReadBoth(link.devices, e1, e2);
        benchmark::DoNotOptimize(e1 + e2);
    }
    report(state, std::chrono::steady_clock::now() - t0, 7 * 11 / 19.2);
    if (e1 != 51 || e2 != 102) state.SkipWithError("wrong answers");
}
BENCHMARK(BM_RsBoxBothInputs)->UseRealTime();

// 8 bytes sent, 4 received at 9600 baud: 12 x 11 / 9600 s.
void BM_PorbeFourInputs(benchmark::State& state) {
    Link link("--box=porbe");
    if (link.sim.path.empty() || !porbeOpen(link.devices)) {
        state.SkipWithError("no simulator");
        return;
    }
    int sum = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        sum = 0;
        for (int ch = 1; ch <= 4; ++ch)
            sum += porbeReadChannel(link.devices, ch);
        benchmark::DoNotOptimize(sum);
    }
    report(state, std::chrono::steady_clock::now() - t0, 12 * 11 / 9.6);
    if (sum != 100 + 200 + 50 + 250) state.SkipWithError("wrong answers");
}
BENCHMARK(BM_PorbeFourInputs)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
