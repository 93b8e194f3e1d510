/*
 * Runs readFormulaNumber over a table of texts and checks the value, its sign and the number of
 * characters consumed. A text that does not start with a number gives 0 with length 0, so the
 * length tells it from a real zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "formula/formula_number.h"

namespace zepo {
namespace {

struct NumberCase {
    const char* name;
    std::string text;
    double value;
    std::size_t length;
};

// The reader on its own, also beyond the evaluator's 255 characters.
TEST(FormulaNumber, ReadsTheTokenAndRoundsOnce) {
    const double inf = std::numeric_limits<double>::infinity();
    // The length includes sign and exponent: "-1.5E+2)" gives 7, and the bracket stays unread.
    const std::vector<NumberCase> cases = {
        {"not a number", "X", 0, 0},
        {"sign only", "-X", -0.0, 1},
        {"stops at the operator", "12*3", 12, 2},
        {"signed with exponent", "-1.5E+2)", -150, 7},
        {"exponent without digits is consumed", "2E+X", 2, 3},
        {"exponent needs a digit or point first", "E3", 0, 0},
        {"300 zeros after a one", "1" + std::string(300, '0') + "E-300", 1, 306},
        {"long zero mantissa", std::string(400, '0') + "1", 1, 401},
        {"long fraction", "0." + std::string(350, '0') + "5E351", 5, 357},
        {"nearest double of a 25-digit number", "1234567890123456789012345", 1.2345678901234568e24,
         25},
        {"halfway case rounds to even", "9007199254740993", 9007199254740992.0, 16},
        {"huge exponent", "1E99999999999999999999", inf, 22},
        {"tiny exponent", "1E-99999999999999999999", 0, 23},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FormulaNumber n = readFormulaNumber(c.text.c_str());
        EXPECT_EQ(n.value, c.value);
        // EXPECT_EQ holds 0.0 and -0.0 equal, so the sign bit needs its own check; "-X" must give
        // -0.0.
        EXPECT_EQ(std::signbit(n.value), std::signbit(c.value));
        EXPECT_EQ(n.length, c.length);
    }
}

}  // namespace
}  // namespace zepo
