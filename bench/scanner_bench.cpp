// The oscilloscope scanner's costs: a scan of one channel (1984 samples, four register
// accesses each, on the simulated card), a full redraw of the off-screen picture (background,
// graticule, trace) and the plain copy that every other repaint costs. The picture exists so
// that a repaint costs a copy; the copy should be far below the redraw.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <clocale>
#include <map>
#include <memory>

#include "app/program_services.h"
#include "measure/measurement_devices.h"
#include "measure/scanner_procedure.h"
#include "platform/desktop.h"
#include "platform/millisecond_clock.h"
#include "platform/qt_canvas.h"
#include "simulators/simulated_card.h"
#include "simulators/simulated_oscilloscope.h"
#include "state/app_state.h"

namespace {

using namespace zepo;

class NoDesktop : public Desktop {
public:
    int showMessage(Cp1252View, Cp1252View, int) override { return IDOK; }
    int runDialog(int, DialogProcedure&) override { return IDCANCEL; }
};

/// A picture that owns its image.
class ImageCanvas : public QtCanvas {
public:
    ImageCanvas(int w, int h) : ImageCanvas(std::make_unique<QImage>(w, h, QImage::Format_RGB32)) {}

private:
    explicit ImageCanvas(std::unique_ptr<QImage> image)
        : QtCanvas(*image, DeviceSize{}), m_image(std::move(image)) {}
    std::unique_ptr<QImage> m_image;
};

/// Just enough of a dialog for the scanner: check boxes, a screen of 300 x 243 pixels.
class BenchDialog : public DialogControls {
public:
    std::string itemText(int) const override { return {}; }
    void setItemText(int, Cp1252View) override {}
    bool isChecked(int id) const override {
        auto it = checks.find(id);
        return it != checks.end() && it->second;
    }
    void setChecked(int id, bool on) override { checks[id] = on; }
    void enableItem(int, bool) override {}
    Rect windowRect() const override { return {}; }
    void moveWindow(const Rect&) override {}
    void close() override {}
    void endDialog(int) override {}
    Rect itemClientRect(int) const override { return kScreen; }
    std::unique_ptr<Canvas> createPicture(int w, int h) override {
        return std::make_unique<ImageCanvas>(w, h);
    }

    static constexpr Rect kScreen{0, 0, 300, 243};
    std::map<int, bool> checks;
};

struct Scene {
    ManualClock clock;
    NoDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    BenchDialog dialog;
    ScannerProcedure procedure{app};
    ImageCanvas item{300, 243};

    Scene() {
        auto card = std::make_unique<SimulatedCard>();
        card->attach(std::make_unique<SimulatedOscilloscope>(clock, SimulatedScopeSettings{}));
        app.devices.card.setBackend(std::move(card));
        procedure.onInit(dialog);
        dialog.setChecked(kCh1Button, true);
        procedure.onCommand(dialog, kCh1Button, BN_CLICKED);
        procedure.onDrawItem(dialog, kScopeScreen, item, BenchDialog::kScreen);
    }
};

void BM_ScanChannel(benchmark::State& state) {
    Scene s;
    for (auto _ : state)
        s.procedure.onCommand(s.dialog, kCh1Button, BN_CLICKED);
}
BENCHMARK(BM_ScanChannel)->Unit(benchmark::kMicrosecond);

void BM_RedrawPicture(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.app.scope.settings.redrawNeeded = 1;
        s.procedure.onDrawItem(s.dialog, kScopeScreen, s.item, BenchDialog::kScreen);
    }
}
BENCHMARK(BM_RedrawPicture)->Unit(benchmark::kMicrosecond);

void BM_CopyPicture(benchmark::State& state) {
    Scene s;
    for (auto _ : state)
        s.procedure.onDrawItem(s.dialog, kScopeScreen, s.item, BenchDialog::kScreen);
}
BENCHMARK(BM_CopyPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
