// How long the editor takes to take one typed reading (Escape, the digits, Return) and to
// repaint itself completely, drawn on a real QImage surface. The slow measurement types every
// reading this way, inside its interval.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "app/program_services.h"
#include "diagram/diagram_setup.h"
#include "model/diagram_settings.h"
#include "platform/qt_canvas.h"
#include "platform/virtual_keys.h"
#include "state/app_state.h"
#include "table/editor_input.h"
#include "table/editor_layout.h"
#include "table/editor_painting.h"
#include "table/table_allocation.h"

namespace {

using namespace zepo;

struct SilentDesktop : Desktop {
    int showMessage(Cp1252View, Cp1252View, int) override { return IDOK; }
    int runDialog(int, DialogProcedure&) override { return IDCANCEL; }
};

/// Fonts need an application object; one for the whole run, offscreen.
QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "editor_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

struct Editor {
    QGuiApplication& qt = application();
    ManualClock clock;
    SilentDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    QImage image{92 * 8, 40 * 16, QImage::Format_RGB32};
    QtCanvas canvas{image, DeviceSize{}};

    Editor() {
        initDiagramSettings(app);
        allocateTable(app);
        app.editorSurface = &canvas;
        createEditor(app.editor, canvas, image.height());
        applySizeRule(app.editor, image.width(), image.height());
        repaintEditor(app);
    }
};

void BM_TypeOneReading(benchmark::State& state) {
    Editor e;
    for (auto _ : state) {
        editorCharacter(e.app, 0x1B);
        for (char ch : std::string_view("12.345678"))
            editorCharacter(e.app, static_cast<unsigned char>(ch));
        editorKeyDown(e.app, VK_RETURN);
        if (e.app.editor.currentRow >= 990) editorKeyDown(e.app, VK_HOME);
    }
}
BENCHMARK(BM_TypeOneReading);

void BM_FullRepaint(benchmark::State& state) {
    Editor e;
    for (auto _ : state)
        repaintEditor(e.app);
}
BENCHMARK(BM_FullRepaint);

}  // namespace
