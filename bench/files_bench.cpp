// Loading a 1000-line, five-column text file and saving 1000 points with their profile.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/program_services.h"
#include "diagram/diagram_setup.h"
#include "files/byte_source.h"
#include "files/csv_table.h"
#include "files/file_commands.h"
#include "files/private_profile.h"
#include "files/settings_profile.h"
#include "files/text_data_file.h"
#include "model/diagram_settings.h"
#include "model/point_list.h"
#include "state/app_state.h"
#include "support/silent_desktop.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"

namespace {

using namespace zepo;

using test::SilentDesktop;

// The clock and the desktop come before app because members are built in declaration order and app
// is handed both. The constructor's order matters too: tableToPoints needs the table that
// allocateTable sets up.
struct BenchApp {
    ManualClock clock;
    SilentDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    BenchApp() {
        initDiagramSettings(app);
        allocateTable(app);
        tableToPoints(app);
    }
};

// The process id in the name keeps two runs at the same time out of each other's files. An
// existing directory is accepted; the callers remove it with its contents after their loop.
std::string benchDirectory() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("zepo-files-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The longest line, at i = 999, holds 9.990000, 1498.500000, -249.750000, 998.001000 and 0.001000,
// about 55 characters, so the buffer of 128 does not cut it. The divisor i + 1 starts at 1, never
// at zero.
std::string fiveColumnText() {
    std::string text;
    char line[128];
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(line, sizeof line, "%lf\t%lf\t%lf\t%lf\t%lf\r\n", i * 0.01, i * 1.5,
                      -i * 0.25, i * i * 1e-3, 1.0 / (i + 1));
        text += line;
    }
    return text;
}

void BM_LoadFiveColumns(benchmark::State& state) {
    const std::string dir = benchDirectory();
    const std::string path = dir + "/fuenf.txt";
    {
        // Binary mode keeps each "\r\n" as written. The file must be closed before the loop, or
        // the loader could miss text still in the buffer.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string text = fiveColumnText();
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    BenchApp b;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDataFile(b.app, path));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadFiveColumns)->Unit(benchmark::kMicrosecond);

void BM_ReadFiveColumnsFromMemory(benchmark::State& state) {
    const std::string text = fiveColumnText();
    BenchApp b;
    for (auto _ : state) {
        // A new source for each pass starts again at the beginning of the text.
        MemoryByteSource source(text);
        benchmark::DoNotOptimize(readTextTable(source, *b.app.table, *b.app.currentPoints));
    }
}
BENCHMARK(BM_ReadFiveColumnsFromMemory)->Unit(benchmark::kMicrosecond);

/// A thousand rows of all seven columns as "Tabelle exportieren ..." writes them, read back.
void BM_ReadCsvThousandRows(benchmark::State& state) {
    BenchApp b;
    for (int k = 0; k < kColumnCount; ++k) {
        Column& c = (*b.app.table)[k];
        // Thirds give most columns long fractions to parse: row 1 of column 1 is 0.125 +
        // 333.333..., while columns 0, 3 and 6 start from 0, 1000 and 2000.
        c.count = kMaxRows;
        for (int r = 0; r < kMaxRows; ++r)
            c.values[r] = r * 0.125 + k * 1000.0 / 3;
    }
    // Formatted once outside the loop, so only the reading is timed; overwriting the table there
    // leaves this text unchanged.
    const std::string csv =
        formatTableAsCsv(*b.app.table, state.range(0) == 0 ? CsvForm::Rfc4180 : CsvForm::German);
    for (auto _ : state)
        benchmark::DoNotOptimize(readCsvTable(csv, *b.app.table));
}
BENCHMARK(BM_ReadCsvThousandRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Replaces the points taken from the table and leaves the table alone. The last point, i = 999, is
// x = 99.9, y = 998001 * 0.37 = 369260.37.
void filledPoints(AppState& app) {
    PointList& p = *app.currentPoints;
    p.count = 1000;
    for (int i = 0; i < 1000; ++i) {
        p.x[i] = i * 0.1;
        p.y[i] = i * i * 0.37;
    }
}

/// The whole save: both files written, flushed to the disk and renamed into place.
void BM_SaveThousandPointsWithProfile(benchmark::State& state) {
    const std::string dir = benchDirectory();
    BenchApp b;
    filledPoints(b.app);
    // From the second pass on, the save replaces the files of the pass before.
    for (auto _ : state)
        benchmark::DoNotOptimize(saveDataFile(b.app, dir + "/tausend.txt"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveThousandPointsWithProfile)->Unit(benchmark::kMicrosecond);

/// The same without the disk: formatting the lines and the profile.
void BM_FormatThousandPointsAndProfile(benchmark::State& state) {
    BenchApp b;
    filledPoints(b.app);
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatPointsAsText(*b.app.currentPoints));
        // Made anew in each pass, so no entries carry over from the last one.
        PrivateProfile profile = PrivateProfile::parse("");
        storeProfile(b.app, profile);
        benchmark::DoNotOptimize(profile.serialize());
    }
}
BENCHMARK(BM_FormatThousandPointsAndProfile)->Unit(benchmark::kMicrosecond);

/// The "%lf" lines alone: most of the formatting.
void BM_FormatThousandPoints(benchmark::State& state) {
    // Same points as in the benchmark above, so the difference between the two times is the
    // profile's share.
    BenchApp b;
    filledPoints(b.app);
    for (auto _ : state)
        benchmark::DoNotOptimize(formatPointsAsText(*b.app.currentPoints));
}
BENCHMARK(BM_FormatThousandPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
