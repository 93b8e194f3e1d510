// The readers that open real files: any bytes on the disk, as a data file, as its profile and
// as a measured-value file, go through the same open, line-end and UTF-16 handling as a file
// the user picks, and leave the table and the point list within their limits.
//
// Input: byte 0 chooses where the rest goes (bit 0: the data file, bit 1: its profile, bit 2:
// the measured-value file; none set: all three); the rest is the file's bytes.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/program_services.h"
#include "diagram/diagram_setup.h"
#include "files/file_commands.h"
#include "files/file_reader.h"
#include "files/measured_value_file.h"
#include "files/settings_profile.h"
#include "fuzz_require.h"
#include "model/data_table.h"
#include "model/diagram_settings.h"
#include "model/point_list.h"
#include "platform/millisecond_clock.h"
#include "state/app_state.h"
#include "support/silent_desktop.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"

namespace {

using namespace zepo;
using fuzz::require;
using test::SilentDesktop;

/// One folder for the whole run, removed at its end.
const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zepo-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return made;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    require(f != nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void requireTableWithinLimits(const AppState& app) {
    for (int k = 0; k < kColumnCount; ++k) {
        require((*app.table)[k].count >= 0 && (*app.table)[k].count <= kMaxRows);
        require((*app.table)[k].name[11] == 0);
    }
    require(app.currentPoints->count >= 0 && app.currentPoints->count <= kMaxRows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int where = (data[0] & 7) ? data[0] & 7 : 7;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::filesystem::path dataFile = folder() / "daten.txt";
    const std::filesystem::path profile = folder() / "daten.ZEP";
    const std::filesystem::path dat = folder() / "werte.dat";
    writeFile(dataFile, where & 1 ? bytes : "1 2\n3 4\n");
    writeFile(profile, where & 2 ? bytes : "");
    writeFile(dat, where & 4 ? bytes : "1\n5\n");

    ManualClock clock;
    SilentDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};
    initDiagramSettings(app);
    if (!allocateTable(app)) return 0;
    tableToPoints(app);

    const int16_t pointsBefore = app.currentPoints->count;
    const bool loaded = loadDataFile(app, dataFile);
    requireTableWithinLimits(app);
    if (!loaded) require(app.currentPoints->count == pointsBefore);
    if (loaded) require(app.files.currentPath == dataFile);
    require(app.diagram.Radius > 0);

    const FileBytes whole = readWholeFile(profile);
    require(whole.failure == ReadFailure::None);
    require(whole.bytes.find('\r') == std::string::npos);

    app.editor.currentColumn = static_cast<int16_t>(data[0] >> 3) % kColumnCount;
    const int count = readDat(app, app.editor.currentColumn, dat);
    require(count >= 0 && count <= kMaxRows);
    requireTableWithinLimits(app);
    return 0;
}
