/*
 * Feeds number series to seriesStatistics and compares mean, variance, standard deviation and
 * standard error as text of six significant digits, so rounding noise further down does not count.
 * Series with NaN, infinity or an overflowing sum are tested apart on the raw doubles, because
 * there only the kind of result matters.
 */
#include "stats/mean_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace zepo {
namespace {

std::string lg(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%lg", v);
    return text;
}

TEST(MeanValues, StatisticsAsTheDialogShowsThem) {
    struct Case {
        const char* name;
        std::vector<double> values;
        std::string mean, variance, deviation, error;
    };
    std::vector<double> parabolaX;
    for (int i = 1; i <= 100; ++i)
        parabolaX.push_back(i);
    // The variance divides by n - 1: for 1 to 4 the squared deviations sum to 5, 5 / 3 = 1.66667,
    // its root is 1.29099, and divided by the root of 4 that gives the error 0.645497. A single
    // value would divide by 0, so 1 is used instead, and no values give zeros.
    const std::vector<Case> cases = {
        {"1 to 4", {1, 2, 3, 4}, "2.5", "1.66667", "1.29099", "0.645497"},
        {"2 to 8 in steps of 2", {2, 4, 6, 8}, "5", "6.66667", "2.58199", "1.29099"},
        {"x of the start-up parabola", parabolaX, "50.5", "841.667", "29.0115", "2.90115"},
        {"a single value divides by 1", {3}, "3", "0", "0", "0"},
        {"equal values", {7, 7, 7}, "7", "0", "0", "0"},
        {"very small values in exponent form",
         {1e-9, 3e-9},
         "2e-09",
         "2e-18",
         "1.41421e-09",
         "1e-09"},
        {"no values", {}, "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesStatistics s = seriesStatistics(c.values);
        EXPECT_EQ(lg(s.mean), c.mean);
        EXPECT_EQ(lg(s.variance), c.variance);
        EXPECT_EQ(lg(s.standardDeviation), c.deviation);
        EXPECT_EQ(lg(s.standardError), c.error);
    }
}

TEST(MeanValues, NonFiniteValuesGiveNonFiniteResultsWithoutTrapping) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(seriesStatistics(std::vector<double>{1, nan, 3}).mean));
    const SeriesStatistics s = seriesStatistics(std::vector<double>{1, inf});
    EXPECT_EQ(s.mean, inf);
    EXPECT_TRUE(std::isnan(s.variance));  // inf - inf
    const SeriesStatistics big = seriesStatistics(std::vector<double>{1.7e308, 1.7e308});
    EXPECT_EQ(big.mean, inf);  // the sum overflows; nothing else goes wrong
}

}  // namespace
}  // namespace zepo
