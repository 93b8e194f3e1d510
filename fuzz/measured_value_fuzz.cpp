// Measured-value files: any bytes give a count within the table, touch no row beyond it, and
// what was read is written and read back to the same values (within six significant digits).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "files/byte_source.h"
#include "files/measured_value_file.h"
#include "fuzz_require.h"

namespace {

using namespace zepo;
using fuzz::require;

constexpr double kUntouched = -12345.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zepo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto column = std::make_unique<Column>();
    for (double& v : column->values)
        v = kUntouched;
    MemoryByteSource source(bytes);
    const int count = readMeasuredValues(source, column->values);
    require(count >= 0 && count <= kMaxRows);
    for (int i = count; i < kMaxRows; ++i)
        require(column->values[i] == kUntouched);
    if (count == 0) return 0;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(column->values[i]))
            return 0;  // "%lg" writes inf, which reads as no number

    column->count = static_cast<int16_t>(count);
    const std::string written = formatMeasuredValues(*column);
    auto again = std::make_unique<Column>();
    MemoryByteSource back(written);
    require(readMeasuredValues(back, again->values) == count);
    for (int i = 0; i < count; ++i) {
        const double v = column->values[i];
        require(std::fabs(again->values[i] - v) <= 5e-6 * std::fabs(v) + 1e-320);
    }
    return 0;
}
