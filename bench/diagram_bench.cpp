// The start-up parabola over 1000 points (diamonds, direct line, major and minor grid, values
// on both axes, error bars off and on) on a 1920 x 1080 screen, at pixel ratio 1 and on a
// 3840 x 2160 surface at ratio 2: ours through QtCanvas, and the same scene in QCustomPlot, both
// without antialiasing. QCustomPlot is timed two ways: replot(), its own frame on screen, which
// draws into the widget's paint buffer (the widget stays hidden, so the copy of the buffer to
// the screen is left out, as ours is), and toPainter, its export path, which caches no labels.
// Run with --benchmark_repetitions and compare the medians of one run. BM_ZepoPicture saves the
// same scene as "Bild sichern ..." does, as PNG, SVG (our own SVG canvas) and PDF; its counter
// "bytes" is the file's size.

#include <benchmark/benchmark.h>

#include <qcustomplot.h>
#include <QApplication>
#include <QImage>
#include <clocale>
#include <memory>

#include "app/program_services.h"
#include "diagram/diagram_rendering.h"
#include "diagram/diagram_setup.h"
#include "diagram/plotter_mouse.h"
#include "diagram/qt_diagram_picture.h"
#include "model/point_list.h"
#include "platform/desktop.h"
#include "platform/millisecond_clock.h"
#include "platform/qt_canvas.h"
#include "state/app_state.h"
#include "table/point_transfer.h"

namespace {

using namespace zepo;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPoints = 1000;
/// A 24-inch screen: 1920 x 1080 pixels on 508 x 286 mm, so a 1 mm radius is 3 pixels.
const DeviceSize kScreen{kWidth, kHeight, 508, 286};

/// A desktop that answers nothing: the drawing needs only the wait cursor.
struct QuietDesktop : Desktop {
    int showMessage(Cp1252View, Cp1252View, int) override { return IDOK; }
    int runDialog(int, DialogProcedure&) override { return IDCANCEL; }
};

struct Scene {
    ManualClock clock;
    QuietDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
};

void setUpOurs(AppState& app, bool errorBars) {
    initDiagramSettings(app);
    PointList& p = *app.currentPoints;
    p.count = kPoints;
    for (int i = 0; i < kPoints; ++i) {
        p.x[i] = i + 1;
        p.y[i] = double(i + 1) * double(i + 1);
    }
    computeExtents(app, p);
    DiagramSettings& d = app.diagram;
    d.xAxis.mingrid = d.yAxis.mingrid = 1;
    if (errorBars) {
        d.xAxis.n = d.yAxis.n = 0;
        d.xAxis.r = d.yAxis.r = 1;
        d.xAxis.rel = d.yAxis.rel = "5";
    }
}

/// Arguments: error bars (0, 1) and pixel ratio (1, 2).
void sceneArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"bars", "ratio"});
    for (int ratio : {1, 2})
        for (int bars : {0, 1})
            b->Args({bars, ratio});
    b->Unit(benchmark::kMillisecond);
}

void BM_ZepoDiagram(benchmark::State& state) {
    Scene scene;
    setUpOurs(scene.app, state.range(0) != 0);
    const int ratio = int(state.range(1));
    const int w = kWidth * ratio, h = kHeight * ratio;
    QImage image(w, h, QImage::Format_RGB32);
    QtCanvas canvas(image, kScreen.scaledTo(ratio));
    for (auto _ : state) {
        paintDiagramWindow(scene.app, canvas, w, h, 0);  // cleared and drawn, as on screen
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ZepoDiagram)->Apply(sceneArgs);

void BM_ZepoPicture(benchmark::State& state) {
    Scene scene;
    setUpOurs(scene.app, state.range(1) != 0);
    const auto format = PictureFormat(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray picture = diagramPicture(scene.app, format, QSize(kWidth, kHeight));
        bytes = std::size_t(picture.size());
        benchmark::DoNotOptimize(picture.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ZepoPicture)
    ->ArgNames({"format", "bars"})
    ->ArgsProduct({{int(PictureFormat::Png), int(PictureFormat::Svg), int(PictureFormat::Pdf)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

/// The floor under every frame: the surface filled white once, at each ratio. At ratio 2 the
/// surface (33 MB) no longer fits the cache, so what a frame costs beyond the drawing is how
/// often it goes over memory.
void BM_SurfaceFill(benchmark::State& state) {
    const int ratio = int(state.range(1));
    QImage image(kWidth * ratio, kHeight * ratio, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_SurfaceFill)->Apply(sceneArgs);

/// The same scene in QCustomPlot: title, axis captions, a full frame, ticks and sub-ticks at
/// our steps over our limits, solid grids at both, tick labels, diamonds of the same size, a
/// straight line and 5 % error bars.
std::unique_ptr<QCustomPlot> customPlotScene(bool errorBars) {
    // Our limits and steps for this scene, from one drawing.
    Scene scene;
    setUpOurs(scene.app, errorBars);
    {
        QImage scratch(kWidth, kHeight, QImage::Format_RGB32);
        QtCanvas canvas(scratch, kScreen);
        drawDiagram(scene.app, canvas, 0, 0, kWidth, kHeight);
    }
    const DiagramState& ours = scene.app.diagramState;

    auto plot = std::make_unique<QCustomPlot>();
    plot->resize(kWidth, kHeight);
    plot->setNotAntialiasedElements(QCP::aeAll);
    QFont font("Liberation Mono");
    font.setPixelSize(21);  // what our 16-point fonts come to on this output
    font.setStyleStrategy(QFont::NoAntialias);

    QVector<double> x(kPoints), y(kPoints), ex(kPoints), ey(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        x[i] = i + 1;
        y[i] = double(i + 1) * double(i + 1);
        ex[i] = 0.05 * x[i];
        ey[i] = 0.05 * y[i];
    }
    QCPGraph* graph = plot->addGraph();
    graph->setData(x, y, true);
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDiamond, 7));
    if (errorBars) {
        auto* keyBars = new QCPErrorBars(plot->xAxis, plot->yAxis);
        keyBars->setDataPlottable(graph);
        keyBars->setErrorType(QCPErrorBars::etKeyError);
        keyBars->setData(ex);
        auto* valueBars = new QCPErrorBars(plot->xAxis, plot->yAxis);
        valueBars->setDataPlottable(graph);
        valueBars->setErrorType(QCPErrorBars::etValueError);
        valueBars->setData(ey);
    }
    plot->axisRect()->setupFullAxesBox();
    // Our plot area, so that both draw grids and curves over the same pixels; the title row
    // above takes about 30 of the top margin.
    plot->axisRect()->setAutoMargins(QCP::msNone);
    plot->axisRect()->setMargins(QMargins(ours.plotLeft, ours.plotTop - 30,
                                          kWidth - ours.plotLeft - ours.plotWidth,
                                          kHeight - ours.plotTop - ours.plotHeight));
    const QPen black(Qt::black, 0);
    graph->setPen(black);
    for (QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
        const bool x = axis == plot->xAxis;
        QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
        ticker->setTickStep(x ? ours.xStep : ours.yStep);
        axis->setTicker(ticker);
        axis->setSubTicks(true);
        axis->setRange(x ? ours.xLow : ours.yLow, x ? ours.xHigh : ours.yHigh);
        axis->grid()->setPen(black);
        axis->grid()->setSubGridPen(black);
        axis->grid()->setSubGridVisible(true);
        axis->setTickLabelFont(font);
        axis->setLabelFont(font);
    }
    plot->xAxis->setLabel("Die X-Achse");
    plot->yAxis->setLabel("Die Y-Achse");
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(0, 0, new QCPTextElement(plot.get(), "Die Überschrift", font));
    return plot;
}

/// QCustomPlot's export path into an image of ratio physical pixels per logical pixel.
QImage customPlotToPainter(QCustomPlot& plot, int ratio) {
    QImage image(kWidth * ratio, kHeight * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QCPPainter painter(&image);
    plot.toPainter(&painter, kWidth, kHeight);
    painter.end();
    return image;
}

void BM_QCustomPlotToPainter(benchmark::State& state) {
    auto plot = customPlotScene(state.range(0) != 0);
    const int ratio = int(state.range(1));
    QImage image(kWidth * ratio, kHeight * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        image.fill(Qt::white);
        QCPPainter painter(&image);
        plot->toPainter(&painter, kWidth, kHeight);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QCustomPlotToPainter)->Apply(sceneArgs);

/// QCustomPlot's screen frame: the layout, then every layer into the paint buffer (cleared
/// first), at the buffer's pixel ratio; the widget is hidden, so no copy to a screen follows.
void BM_QCustomPlotReplot(benchmark::State& state) {
    auto plot = customPlotScene(state.range(0) != 0);
    plot->setBufferDevicePixelRatio(double(state.range(1)));
    plot->replot(QCustomPlot::rpQueuedRefresh);  // buffers and label cache as on screen
    for (auto _ : state) {
        plot->replot(QCustomPlot::rpQueuedRefresh);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_QCustomPlotReplot)->Apply(sceneArgs);

void saveScenes(const QString& dir) {
    for (int ratio : {1, 2})
        for (int bars = 0; bars <= 1; ++bars) {
            Scene scene;
            setUpOurs(scene.app, bars != 0);
            const int w = kWidth * ratio, h = kHeight * ratio;
            QImage ours(w, h, QImage::Format_RGB32);
            ours.fill(Qt::red);  // the frame clears it
            {
                QtCanvas canvas(ours, kScreen.scaledTo(ratio));
                paintDiagramWindow(scene.app, canvas, w, h, 0);
            }
            ours.save(QString("%1/zepo_%2_x%3.png").arg(dir).arg(bars).arg(ratio));

            auto plot = customPlotScene(bars != 0);
            customPlotToPainter(*plot, ratio)
                .save(QString("%1/qcustomplot_%2_x%3.png").arg(dir).arg(bars).arg(ratio));
            plot->setBufferDevicePixelRatio(ratio);
            plot->replot(QCustomPlot::rpQueuedRefresh);
            // The paint buffer as the widget's paint event shows it, pixel for pixel.
            QImage screen(kWidth * ratio, kHeight * ratio, QImage::Format_RGB32);
            screen.setDevicePixelRatio(ratio);
            screen.fill(Qt::white);
            plot->render(&screen);
            screen.save(QString("%1/qcustomplot_replot_%2_x%3.png").arg(dir).arg(bars).arg(ratio));
        }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // ZEPO_BENCH_IMAGES=dir writes the four scenes as PNG files, to compare them by eye.
    if (const QByteArray dir = qgetenv("ZEPO_BENCH_IMAGES"); !dir.isEmpty()) saveScenes(dir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
