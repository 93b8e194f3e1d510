// Undo and redo of a transform on a full table (7 x 1000 values) and of a one-cell edit, and
// what one step keeps: a one-cell edit, a transform, a whole-table load.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/program_services.h"
#include "diagram/diagram_setup.h"
#include "files/unsaved_table.h"
#include "formula/formula_transforms.h"
#include "model/point_list.h"
#include "model/undo_history.h"
#include "state/app_state.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"
#include "table/undo_commands.h"

namespace {

using namespace zepo;

struct NoUser : Desktop {
    int showMessage(Cp1252View, Cp1252View, int) override { return IDOK; }
    int runDialog(int, DialogProcedure&) override { return IDCANCEL; }
};

/// Every column full, the point list from X and A, the history started.
struct FullTable {
    ManualClock clock;
    NoUser desktop;
    AppState app{clock, desktop, buildProgramServices};

    FullTable() {
        initDiagramSettings(app);
        allocateTable(app);
        for (int c = 0; c < kColumnCount; ++c) {
            Column& col = (*app.table)[c];
            for (int i = 0; i < kMaxRows; ++i)
                col.values[i] = 0.01 * (i + 1) + c;
            col.count = kMaxRows;
        }
        tableToPoints(app);
        markTableSaved(app);
        startUndoHistory(app);
    }
};

/// The whole undo command and the whole redo command after a transform of X: the history,
/// the journal's comparison, the editor's refresh.
void BM_UndoRedoTransformCommand(benchmark::State& state) {
    FullTable t;
    transformX(t.app, "X*2");
    recordUndoStep(t.app);
    for (auto _ : state) {
        undoLastStep(t.app);
        redoNextStep(t.app);
        benchmark::DoNotOptimize(t.app.table->columns[0].values[999]);
    }
    state.counters["bytes_per_step"] = static_cast<double>(t.app.undo.bytesKept());
    state.SetLabel("one undo and one redo per iteration");
}
BENCHMARK(BM_UndoRedoTransformCommand)->Unit(benchmark::kMicrosecond);

/// The history alone with a step that changed all 7 x 1000 values and the point list.
void BM_UndoRedoEveryValue(benchmark::State& state) {
    FullTable t;
    UndoHistory& h = t.app.undo;
    for (Column& c : t.app.table->columns)
        for (double& v : c.values)
            v = std::sqrt(v);
    tableToPoints(t.app);
    h.record(*t.app.table, *t.app.currentPoints);
    for (auto _ : state) {
        h.undo(*t.app.table, *t.app.currentPoints);
        h.redo(*t.app.table, *t.app.currentPoints);
        benchmark::DoNotOptimize(t.app.table->columns[6].values[999]);
    }
    state.counters["bytes_per_step"] = static_cast<double>(h.bytesKept());
    state.SetLabel("one undo and one redo per iteration");
}
BENCHMARK(BM_UndoRedoEveryValue)->Unit(benchmark::kMicrosecond);

void BM_UndoRedoOneCellCommand(benchmark::State& state) {
    FullTable t;
    (*t.app.table)[3].values[500] = -0.0;
    recordUndoStep(t.app);
    for (auto _ : state) {
        undoLastStep(t.app);
        redoNextStep(t.app);
        benchmark::DoNotOptimize(t.app.table->columns[3].values[500]);
    }
    state.counters["bytes_per_step"] = static_cast<double>(t.app.undo.bytesKept());
    state.SetLabel("one undo and one redo per iteration");
}
BENCHMARK(BM_UndoRedoOneCellCommand)->Unit(benchmark::kMicrosecond);

/// What a step keeps for a load that replaced every column and the point list.
void BM_RecordWholeTableLoad(benchmark::State& state) {
    UndoHistory h;
    DataTable loaded[2];
    PointList points[2];
    for (int k = 0; k < 2; ++k) {
        for (int c = 0; c < kColumnCount; ++c) {
            for (int i = 0; i < kMaxRows; ++i)
                loaded[k][c].values[i] = k + c * 7.5 + i * 0.125;
            loaded[k][c].count = kMaxRows;
            setColumnName(loaded[k][c], k ? "Zeit" : "Weg");
        }
        for (int i = 0; i < kMaxRows; ++i)
            points[k].x[i] = points[k].y[i] = k + i;
        points[k].count = kMaxRows;
    }
    h.reset(loaded[0], points[0]);
    h.record(loaded[1], points[1]);
    const double perStep = static_cast<double>(h.bytesKept());
    int k = 0;
    for (auto _ : state) {
        h.record(loaded[k], points[k]);
        k ^= 1;
    }
    state.counters["bytes_per_step"] = perStep;
    state.counters["steps_kept"] = static_cast<double>(h.stepCount());
}
BENCHMARK(BM_RecordWholeTableLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
