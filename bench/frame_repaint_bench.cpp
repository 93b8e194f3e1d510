// What the real frame costs to show a whole diagram anew, as after each reading of a slow
// measurement whose time axis grew: the plotter drawn and put on the window's pixels.
//   build/bench/frame_repaint_bench
// Each iteration moves the last point's time by one interval and back, so the axis rescales
// and every pixel of the plot area may change; "cold" empties the caches before each one.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>

#include <cmath>
#include <vector>

#include "app/frame_window.h"
#include "app/program_services.h"
#include "app/qt_desktop.h"
#include "bench_frame.h"
#include "diagram/plotter_window.h"
#include "platform/millisecond_clock.h"
#include "state/app_state.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"

namespace {

using namespace zepo;

class SilentDesktop : public QtDesktop {
public:
    int showMessage(Cp1252View, Cp1252View, int) override { return IDOK; }
};

void BM_PlotterRepaintInTheFrame(benchmark::State& state) {
    const int points = int(state.range(0));
    SteadyMillisecondClock clock;
    SilentDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    allocateTable(app);
    FrameWindow frame(app);
    desktop.setOwner(&frame);
    if (!bench::showFrame(frame)) {
        state.SkipWithError("no frame");
        return;
    }
    Column& t = app.table->columns[0];
    Column& e1 = app.table->columns[1];
    t.count = e1.count = int16_t(points);
    for (int i = 0; i < points; ++i) {
        t.values[i] = 0.25 * i;
        e1.values[i] = 2.5 + 2 * std::sin(0.6 * i);
    }
    QCoreApplication::processEvents();
    auto* plotter = static_cast<DiagramWidget*>(frame.plotterWindow()->widget());
    // With a second argument of 1 the caches are emptied before each repaint, as the other
    // work between two readings leaves them.
    const bool cold = state.range(1) != 0;
    std::vector<char> other(cold ? 32 << 20 : 0);
    int k = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (std::size_t i = 0; i < other.size(); i += 64)
                other[i] = char(other[i] + 1);
            benchmark::DoNotOptimize(other.data());
            state.ResumeTiming();
        }
        t.values[points - 1] = 0.25 * (points - 1 + (++k & 1));
        tableToPoints(app);
        plotter->redraw();
        plotter->repaint();
    }
    desktop.setOwner(nullptr);
}
BENCHMARK(BM_PlotterRepaintInTheFrame)
    ->ArgsProduct({{17, 1000}, {0, 1}})
    ->ArgNames({"points", "cold"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
