/*
 * Computes the statistics in two passes, since the squared deviations need the finished mean.
 */
#include "stats/mean_values.h"

#include <algorithm>
#include <cmath>

namespace zepo {

SeriesStatistics seriesStatistics(std::span<const double> values) {
    SeriesStatistics s;
    const std::size_t n = values.size();
    if (n == 0) return s;
    double sum = 0;
    for (const double v : values)
        sum += v;
    s.mean = sum / static_cast<double>(n);
    double squares = 0;
    for (const double v : values)
        squares += (s.mean - v) * (s.mean - v);
    // For 2, 4, 6 the squares sum to 8, so the variance is 8 / 2 = 4, the deviation 2 and the
    // error about 1.155.
    s.variance = squares / static_cast<double>(std::max<std::size_t>(n, 2) - 1);
    s.standardDeviation = std::sqrt(std::fabs(s.variance));
    s.standardError = std::sqrt(std::fabs(s.variance / static_cast<double>(n)));
    return s;
}

}  // namespace zepo
