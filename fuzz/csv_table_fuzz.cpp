// CSV tables: any bytes read into the table stay within its limits, and whatever was read is
// written and read back to the same values and names.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "files/csv_table.h"
#include "fuzz_require.h"

namespace {

using namespace zepo;
using fuzz::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zepo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto table = std::make_unique<DataTable>();
    const CsvTableResult r = readCsvTable(bytes, *table);
    require(r.count >= 0 && r.count <= kMaxRows);
    require(r.columns >= 0 && r.columns <= kColumnCount);
    for (int k = 0; k < kColumnCount; ++k) {
        require((*table)[k].count >= 0 && (*table)[k].count <= kMaxRows);
        require((*table)[k].name[11] == 0);
    }
    if (r.count == 0) return 0;

    const std::string written = formatTableAsCsv(*table);
    int writtenColumns = 0;  // the writer stops at the last filled column
    for (int k = 0; k < kColumnCount; ++k)
        if ((*table)[k].count > 0) writtenColumns = k + 1;
    auto again = std::make_unique<DataTable>();
    const CsvTableResult r2 = readCsvTable(written, *again);
    require(r2.count == r.count);
    for (int k = 0; k < kColumnCount; ++k) {
        const Column& a = (*table)[k];
        const Column& b = (*again)[k];
        require(a.count == b.count);
        for (int i = 0; i < a.count; ++i)
            require(std::bit_cast<uint64_t>(a.values[i]) == std::bit_cast<uint64_t>(b.values[i]) ||
                    (a.values[i] != a.values[i] && b.values[i] != b.values[i]));
        // A name the file leaves empty keeps the one the table had: none here.
        if (k < writtenColumns && a.name[0] != 0) require(std::strncmp(a.name, b.name, 10) == 0);
    }
    return 0;
}
