// CSV tables in every dialect (separators, decimal marks, "sep=" lines, UTF-16, cp1252): any
// bytes read into the table stay within its limits, a refused file leaves it untouched, and
// whatever was read is written in both forms and read back to the same values and names.
#include <bit>
#include <cmath>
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
    (*table)[0].count = 1;
    (*table)[0].values[0] = 99;
    const CsvTableResult r = readCsvTable(bytes, *table);
    require(r.problem.empty() || r.count == 0);
    require(r.count > 0 || ((*table)[0].count == 1 && (*table)[0].values[0] == 99));
    require(r.count >= 0 && r.count <= kMaxRows);
    require(r.columns >= 0 && r.columns <= kColumnCount);
    for (int k = 0; k < kColumnCount; ++k) {
        require((*table)[k].count >= 0 && (*table)[k].count <= kMaxRows);
        require((*table)[k].name[11] == 0);
    }
    if (r.count == 0) return 0;

    int writtenColumns = 0;  // the writer stops at the last filled column
    for (int k = 0; k < kColumnCount; ++k) {
        for (int i = 0; i < (*table)[k].count; ++i)
            require(std::isfinite((*table)[k].values[i]));
        if ((*table)[k].count > 0) writtenColumns = k + 1;
    }
    for (const CsvForm form : {CsvForm::Rfc4180, CsvForm::German}) {
        const std::string written = formatTableAsCsv(*table, form);
        auto again = std::make_unique<DataTable>();
        const CsvTableResult r2 = readCsvTable(written, *again);
        require(r2.problem.empty() && r2.count == r.count);
        for (int k = 0; k < kColumnCount; ++k) {
            const Column& a = (*table)[k];
            const Column& b = (*again)[k];
            require(a.count == b.count);
            for (int i = 0; i < a.count; ++i)
                require(std::bit_cast<uint64_t>(a.values[i]) ==
                        std::bit_cast<uint64_t>(b.values[i]));
            if (k < writtenColumns) require(std::strncmp(a.name, b.name, 10) == 0);
        }
    }
    return 0;
}
