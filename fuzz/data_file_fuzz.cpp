// Text data files: any bytes read into the table and the point list stay within the limits,
// and whatever the pair reader took is written and read back to the same points (where the
// written lines fit the reader's line length).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "files/byte_source.h"
#include "files/text_data_file.h"
#include "fuzz_require.h"

namespace {

using namespace zepo;
using fuzz::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zepo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto table = std::make_unique<DataTable>();
    auto points = std::make_unique<PointList>();
    MemoryByteSource source(bytes);
    const TextTableResult r = readTextTable(source, *table, *points);
    require(r.count >= 0 && r.count <= kMaxRows);
    require(r.columns >= 0 && r.columns <= kMaxDataColumns);
    for (int k = 0; k < kColumnCount; ++k) {
        require((*table)[k].count >= 0 && (*table)[k].count <= kMaxRows);
        require((*table)[k].count <= r.count);
        require((*table)[k].name[11] == 0);
    }
    if (r.intoTable) {
        require((*table)[0].count == r.count);
        return 0;
    }
    require(points->count == r.count);
    bool finite = true;
    for (int i = 0; i < points->count; ++i)
        finite = finite && std::isfinite(points->x[i]) && std::isfinite(points->y[i]);
    if (!finite || points->count == 0) return 0;

    const std::string written = formatPointsAsText(*points);
    auto again = std::make_unique<PointList>();
    MemoryByteSource back(written);
    const TextTableResult r2 = readTextTable(back, *table, *again);
    require(!r2.intoTable && r2.count == r.count);
    for (int i = 0; i < r.count; ++i) {
        // "%lf" keeps six decimals.
        require(std::fabs(again->x[i] - points->x[i]) <= 5e-7 * (1 + std::fabs(points->x[i])));
        require(std::fabs(again->y[i] - points->y[i]) <= 5e-7 * (1 + std::fabs(points->y[i])));
    }
    return 0;
}
