/*
 * Compares the text of formatCell for chosen values character by character, leading blanks
 * included. Moderate values and zero get three decimals in a field ten characters wide. Very large
 * or very small magnitudes get a blank and exponent notation, and infinities a blank and their
 * name.
 */
#include "table/cell_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zepo {
namespace {

TEST(FormatCell, Cases) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double value;
        const char* expected;
    };
    // In exponent form two significant digits remain and trailing zeros drop out: 123456 gives
    // 1.2e+05, but 100000 gives 1e+05.
    const Case cases[] = {
        {"pi to three places", 3.14159, "     3.142"},
        {"a half", 0.5, "     0.500"},
        {"zero", 0.0, "     0.000"},
        {"negative", -2.5, "    -2.500"},
        {"just below 1e5 keeps the fixed format", 99999.0, " 99999.000"},
        {"1e5 and more take two digits", 123456.0, " 1.2e+05"},
        {"exactly 1e5", 100000.0, " 1e+05"},
        {"1e-5 and less take two digits", 0.000001, " 1e-06"},
        {"negative large", -250000.0, " -2.5e+05"},
        {"huge", 1e300, " 1e+300"},
        {"smallest subnormal", 5e-324, " 4.9e-324"},
        {"plus infinity", inf, " inf"},
        {"minus infinity", -inf, " -inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatCell(c.value), c.expected);
    }
    // NaN fails the magnitude test and goes through "%10.3lf": ten characters ending in nan.
    const std::string nan = formatCell(std::nan(""));
    // Length and ending are checked separately because printf may put a sign before nan.
    EXPECT_EQ(nan.size(), 10u);
    EXPECT_EQ(nan.substr(7), "nan");
}

}  // namespace
}  // namespace zepo
