// One transform over a full point list (1000 points) and one generated Y column (1000 rows):
// each evaluates its formula once per value, then hands the points back to the table.
#include <benchmark/benchmark.h>

#include "app/program_services.h"
#include "diagram/diagram_setup.h"
#include "formula/formula_transforms.h"
#include "model/diagram_settings.h"
#include "model/point_list.h"
#include "state/app_state.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"

namespace {

using namespace zepo;

struct NoUser : Desktop {
    int showMessage(Cp1252View, Cp1252View, int) override { return IDOK; }
    int runDialog(int, DialogProcedure&) override { return IDCANCEL; }
};

struct FullTable {
    ManualClock clock;
    NoUser desktop;
    AppState app{clock, desktop, buildProgramServices};

    FullTable() {
        initDiagramSettings(app);
        allocateTable(app);
        Column& x = (*app.table)[0];
        for (int i = 0; i < kMaxRows; ++i) {
            x.values[i] = 0.01 * (i + 1);
            (*app.table)[1].values[i] = i;
        }
        x.count = (*app.table)[1].count = kMaxRows;
        tableToPoints(app);
    }
};

void BM_TransformY(benchmark::State& state) {
    FullTable t;
    for (auto _ : state) {
        // The sign flips back and forth, so the values stay where they started.
        transformY(t.app, "-Y");
        benchmark::DoNotOptimize(t.app.currentPoints->y[999]);
    }
}
BENCHMARK(BM_TransformY);

void BM_LinkAxes(benchmark::State& state) {
    FullTable t;
    for (auto _ : state) {
        linkAxes(t.app, "Y=SIN(X)*EXP(-X/10)+Y*0");
        benchmark::DoNotOptimize(t.app.currentPoints->y[999]);
    }
}
BENCHMARK(BM_LinkAxes);

void BM_FillYColumn(benchmark::State& state) {
    FullTable t;
    for (auto _ : state) {
        fillYColumn(t.app, 2, "SIN(X)", kMaxRows);
        benchmark::DoNotOptimize((*t.app.table)[2].values[999]);
    }
}
BENCHMARK(BM_FillYColumn);

}  // namespace
