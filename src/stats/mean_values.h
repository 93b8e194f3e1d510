#pragma once

#include <span>

namespace zepo {

/// Descriptive statistics of one series.
struct SeriesStatistics {
    double mean = 0;
    double variance = 0;  ///< sample variance; divisor 1 for a single value
    double standardDeviation = 0;
    double standardError = 0;
};

/// The statistics of the values; all 0 for an empty series (there is nothing to divide).
SeriesStatistics seriesStatistics(std::span<const double> values);

}  // namespace zepo
