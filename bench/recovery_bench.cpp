// What the recovery journal costs. Per reading of a slow measurement: the comparison with the
// table last seen, the records and their write(2) to a real file (flushed to the disk in the
// background once a second), against the 4.01 ms one RS-BOX reading takes on the wire; goal
// under 0.02. Per tick of the frame's one-second timer
// with the table unchanged (all the journal does while a Y-t run records, since the run fills
// the table only when it ends), against the 10 ms between two samples of a 10 ms run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/program_services.h"
#include "files/journal_file.h"
#include "files/unsaved_table.h"
#include "platform/desktop.h"
#include "platform/millisecond_clock.h"
#include "state/app_state.h"
#include "support/silent_desktop.h"
#include "table/table_allocation.h"

namespace {

using namespace zepo;

using test::SilentDesktop;

/// The program's state with its journal in a fresh folder under the temporary directory.
struct Journaled {
    ManualClock clock;
    SilentDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    std::filesystem::path folder;
    Journaled() {
        folder = std::filesystem::temp_directory_path() /
                 ("zepo-recovery-bench-" + std::to_string(::getpid()));
        allocateTable(app);
        markTableSaved(app);
        app.unsaved.journal.useFolder(folder.string(), currentUserId());
    }
    ~Journaled() {
        app.unsaved.journal.remove();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void report(benchmark::State& state, std::chrono::steady_clock::duration host, double budgetMs) {
    const double perOneMs =
        std::chrono::duration<double, std::milli>(host).count() / double(state.iterations());
    state.counters["host_ms"] = perOneMs;
    state.counters["host/budget"] = perOneMs / budgetMs;
}

void BM_JournalPerReading(benchmark::State& state) {
    Journaled j;
    DataTable& t = *j.app.table;
    int row = 0;
    double value = 0.001;
    std::chrono::steady_clock::duration host{};
    std::chrono::steady_clock::duration longest{};
    for (auto _ : state) {
        // A reading as the slow measurement leaves it: X and A of one row, the counts.
        t[0].values[row] = value;
        t[1].values[row] = value * 2.5;
        t[0].count = t[1].count = static_cast<int16_t>(row + 1);
        const auto start = std::chrono::steady_clock::now();
        noteTableChanges(j.app);
        const auto took = std::chrono::steady_clock::now() - start;
        host += took;
        longest = std::max(longest, took);
        row = (row + 1) % kMaxRows;
        value += 0.001;
    }
    if (!j.app.unsaved.journal.isOpen()) state.SkipWithError("the journal could not be written");
    report(state, host, 4.01);
    // The background flush runs meanwhile; no single reading may wait for it.
    state.counters["longest_ms"] = std::chrono::duration<double, std::milli>(longest).count();
}
BENCHMARK(BM_JournalPerReading)->UseRealTime();

// The first change after a save starts the journal with the whole table (57 kB and a rename):
// once per measurement, at its first reading.
void BM_JournalStart(benchmark::State& state) {
    Journaled j;
    std::chrono::steady_clock::duration host{};
    double value = 1;
    for (auto _ : state) {
        markTableSaved(j.app);
        (*j.app.table)[1].values[0] = value;
        value += 1;
        const auto start = std::chrono::steady_clock::now();
        noteTableChanges(j.app);
        host += std::chrono::steady_clock::now() - start;
    }
    report(state, host, 4.01);
}
BENCHMARK(BM_JournalStart)->UseRealTime();

void BM_JournalTickWhileAYtRunRecords(benchmark::State& state) {
    Journaled j;
    (*j.app.table)[1].values[0] = 3;  // unsaved changes: the journal is open
    noteTableChanges(j.app);
    std::chrono::steady_clock::duration host{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(noteTableChanges(j.app));
        host += std::chrono::steady_clock::now() - start;
    }
    report(state, host, 10.0);
}
BENCHMARK(BM_JournalTickWhileAYtRunRecords)->UseRealTime();

}  // namespace
