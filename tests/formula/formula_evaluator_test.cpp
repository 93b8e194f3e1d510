/*
 * Feeds texts to the formula evaluator and compares the number that comes back, together with the
 * names of the library calls that failed on the way. Many tests hand a table of cases to runTable,
 * which evaluates each text three times on one evaluator, so a repeated text has to behave like a
 * new one. The others drive the evaluator directly where state between calls matters: the random
 * generator, the variables, and a handler that evaluates again while it is being called. The last
 * test goes through a whole test app, where a failure becomes a message on the scripted desktop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "formula/formula_evaluator.h"
#include "state/math_error_notice.h"
#include "support/test_support.h"

namespace zepo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Makes expectValue compare with ==. Expected infinities need this: they equal themselves, while
// the difference of two infinities is NaN.
constexpr double kExact = 0.0;

/// Keeps the name of every failing library call; answers 1.0 like the notice does.
struct RecordingMathErrors : MathErrorHandler {
    // In call order and with repeats, so a comparison checks the sequence of failures as well as
    // their names.
    std::vector<std::string> names;
    // The evaluation goes on with the returned 1.0 in place of the failed call, so LN(0)+1 gives 1
    // + 1 = 2.
    double mathError(const char* functionName) override {
        names.emplace_back(functionName);
        return 1.0;
    }
};

struct Case {
    const char* name;
    // A std::string rather than a C string, because one row carries a NUL in the middle of its
    // text.
    std::string text;
    double x;  ///< the value of X for the evaluation
    double expected;
    double tolerance;  ///< 0: exactly (NaN: any NaN)
    // Names the handler must have received, in order. A row that leaves this out demands that no
    // library call failed.
    std::vector<std::string> errors = {};
};

// NaN has to be sorted out first: it is unequal even to itself, so neither comparison below could
// accept it.
void expectValue(const Case& c, double value) {
    if (std::isnan(c.expected))
        EXPECT_TRUE(std::isnan(value)) << value;
    else if (c.tolerance == kExact)
        EXPECT_EQ(value, c.expected);
    else
        EXPECT_NEAR(value, c.expected, c.tolerance);
}

// Stricter than expectValue, because == takes 0.0 and -0.0 for equal; the sign bit is compared as
// well. For NaN any NaN will do, whatever its sign or payload.
void expectSameBits(double expected, double value) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        EXPECT_EQ(value, expected);
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << value;
    }
}

// Each row gets a new handler and a new evaluator with seed 1, so variables, random state and the
// recorded text can't leak from one row into the next.
void runTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.text);
        RecordingMathErrors errors;
        FormulaEvaluator evaluator(errors, 1);
        // Serves as the reference for the repeats. A row with a tolerance accepts a range of
        // values, but a repeat has to give the very value of the first run.
        const double first = evaluator.evaluateWithX(c.text, c.x);
        expectValue(c, first);
        EXPECT_EQ(errors.names, c.errors);
        // The same text again is recorded, and then runs what was recorded: the same bits,
        // the same notices in the same order.
        for (const char* call : {"the second evaluation", "the third evaluation"}) {
            // Without this the names of the previous run would stay in the list, and the
            // comparison below would see them together with the new ones.
            errors.names.clear();
            expectSameBits(first, evaluator.evaluateWithX(c.text, c.x));
            EXPECT_EQ(errors.names, c.errors) << call;
        }
    }
}

// A comma is read like a decimal point, and values must hit the nearest double, hence the exact
// comparisons. In 1.2.3 the second point ends the number 1.2 and then stands where an operator
// belongs, which acts as a plus: 1.2 + 3 = 4.2.
TEST(FormulaEvaluator, NumbersAndDecimalComma) {
    // Numbers out of range are no failures: 1E400 becomes infinity and 1E-400 becomes 0, with no
    // name reported. Other tests rely on this to write infinity as 1E400 and NaN as 0*1E400.
    runTable({
        {"integer", "42", 0, 42, kExact},
        {"decimal point", "9.81", 0, 9.81, kExact},
        {"decimal comma", "9,81", 0, 9.81, kExact},
        {"comma sum", "1,5+1,5", 0, 3, kExact},
        {"no digits before the point", ".5", 0, 0.5, kExact},
        {"no digits after the point", "5.", 0, 5, kExact},
        {"bare point is zero", ".", 0, 0, kExact},
        {"exponent", "1E3", 0, 1000, kExact},
        {"lower-case exponent with sign", "1.5e-2", 0, 0.015, kExact},
        {"exponent with plus", "2E+3", 0, 2000, kExact},
        {"exponent after digits, not the constant", "2E3", 0, 2000, kExact},
        {"exponent after a bare point", ".E3", 0, 0, kExact},
        {"exponent without digits", "2E", 0, 2, kExact},
        {"comma and exponent", "1,5E3", 0, 1500, kExact},
        // A divisor built by repeated division by ten would give 999999.9999999999.
        {"large exponent rounds to the nearest double", "1E6", 0, 1e6, kExact},
        {"whole part of a typed million", "INT(1E6)", 0, 1e6, kExact},
        {"twenty-digit mantissa", "12345678901234567890", 0, 12345678901234567890.0, kExact},
        {"many fraction digits", "0,1000000000000000000000000001", 0, 0.1, kExact},
        {"tiny but normal", "2.5E-300", 0, 2.5e-300, kExact},
        {"subnormal", "1E-320", 0, 1e-320, kExact},
        {"overflowing number is +inf", "1E400", 0, kInf, kExact},
        {"negative overflowing number is -inf", "-1E400", 0, -kInf, kExact},
        {"absurd exponent", "1E999999999999", 0, kInf, kExact},
        {"underflowing number is 0", "1E-400", 0, 0, kExact},
        {"zero with an absurd exponent", "0E99999", 0, 0, kExact},
        {"zero times infinity is NaN", "0*1E400", 0, kNaN, kExact},
        {"infinity minus infinity is NaN", "1E400-1E400", 0, kNaN, kExact},
        {"second point ends the number", "1.2.3", 0, 4.2, 1e-15},
    });
}

// Powers chain from the left, so 2^3^2 is 8^2 = 64 and not 2^9 = 512. A leading sign applies after
// the power, which makes -2^2 equal to -4, yet a sign is also accepted right after * and ^.
TEST(FormulaEvaluator, OperatorsSignsAndPrecedence) {
    // The equals sign adds: 2=3 gives 5, and Y=X*X gives 0 + 3*3 = 9 because Y still holds 0.
    runTable({
        {"two pi", "2*PI", 0, 6.283185307179586, kExact},
        {"pi over fifty", "PI/50", 0, 0.06283185307179587, kExact},
        {"falling body", "(9,81/2)*x^2", 2, 19.62, kExact},
        {"unary minus binds less than power", "-2^2", 0, -4, kExact},
        {"power chain left to right", "2^3^2", 0, 64, kExact},
        {"signed exponent", "2^-1", 0, 0.5, kExact},
        {"fractional exponent in parentheses", "2^(1/2)", 0, std::sqrt(2.0), 1e-15},
        {"exponent with comma", "2^0,5", 0, std::sqrt(2.0), 1e-15},
        {"signed factor", "2*-3", 0, -6, kExact},
        {"division left to right", "1/2/2", 0, 0.25, kExact},
        {"product before sum", "1+2*3", 0, 7, kExact},
        {"parenthesis first", "(1+2)*3", 0, 9, kExact},
        {"parenthesis then power", "2*(3+4)^2", 0, 98, kExact},
        {"minus x squared", "-X^2", 3, -9, kExact},
        {"minus parenthesis", "-(3)", 0, -3, kExact},
        {"leading plus", "+4-1", 0, 3, kExact},
        {"double minus", "--3", 0, 3, kExact},
        {"spaces everywhere", " 2 *  X ", 2, 4, kExact},
        {"equals counts as plus", "Y=X*X", 3, 9, kExact},
        {"equals between numbers", "2=3", 0, 5, kExact},
        {"sign before a name in a product", "3*-X", 2, -6, kExact},
        {"sign before a parenthesis in a product", "2*-(1+2)", 0, -6, kExact},
        {"sign after a power", "2^-X", 1, 0.5, kExact},
    });
}

// A quotient with a zero divisor is replaced by 1, and the formula carries on from there: 5/0*3 is
// 1*3 = 3. Minus zero counts as zero too. No row lists a name, so this path must not reach the
// math-error handler.
TEST(FormulaEvaluator, DivisionByZeroGivesOne) {
    runTable({
        {"x over zero", "X/0", 5, 1, kExact},
        {"five over zero", "5/0", 0, 1, kExact},
        {"product goes on after it", "5/0*3", 0, 3, kExact},
        {"zero over zero", "0/0", 0, 1, kExact},
        {"over minus zero", "7/-0", 0, 1, kExact},
        {"over a zero expression", "7/(2-2)", 0, 1, kExact},
    });
}

// A missing operand counts as 0 and ends the whole evaluation: 2* is 2*0 = 0, 2^ is 2^0 = 1, and
// (*3)+1 stays 0 because the +1 is not reached. A character that is no operator but stands in its
// place is used up as a plus, so in 23 45 the 4 is lost and 23 + 5 = 28 remains.
TEST(FormulaEvaluator, MalformedTextStillYieldsANumber) {
    // In the length row 253 spaces and the digits 12 fill the 255 bytes that count, so 345 must
    // not be read. The nesting row has 241 bytes and stays below that limit. The NUL row passes
    // its length of 4, since a plain literal would already stop after the 2.
    runTable({
        {"empty text", "", 0, 0, kExact},
        {"only spaces", "   ", 0, 0, kExact},
        {"missing operand ends everything", "2+*3", 0, 2, kExact},
        {"missing operand inside parentheses", "(*3)+1", 0, 0, kExact},
        {"trailing operator", "2+", 0, 2, kExact},
        {"trailing product", "2*", 0, 0, kExact},
        {"trailing power", "2^", 0, 1, kExact},
        {"lone sign", "-", 0, 0, kExact},
        {"end inside parentheses", "((2+3", 0, 5, kExact},
        {"end inside a call", "SIN(X", 1, std::sin(1.0), kExact},
        {"stray closing parenthesis", "2)+3", 0, 2, kExact},
        {"empty parentheses", "()", 0, 0, kExact},
        {"empty call", "SIN()", 0, 0, kExact},
        {"umlaut is no operand", "2+\xe4", 0, 2, kExact},
        {"tab is no operand", "\t5", 0, 0, kExact},
        {"juxtaposed numbers add", "23 45", 0, 28, kExact},
        {"embedded NUL ends the text", std::string("2\0+3", 4), 0, 2, kExact},
        {"only the first 255 bytes count", std::string(253, ' ') + "12" + "345", 0, 12, kExact},
        {"deep nesting", std::string(120, '(') + "7" + std::string(120, ')'), 0, 7, kExact},
        {"long sign chain", std::string(200, '-') + "5", 0, 5, kExact},
    });
}

// Whether a letter is a constant depends on what follows it. E alone is the constant, EX reads the
// variable E, and EXP( finds the function. The rows that expect 0 can tell variable from constant
// because the variables of a new evaluator start at 0.
TEST(FormulaEvaluator, ConstantsAndTheirLookAhead) {
    runTable({
        {"pi", "PI", 0, 3.141592653589793, kExact},
        {"E is the elementary charge", "E", 0, 1.6021892e-19, kExact},
        {"lower-case e too", "e", 0, 1.6021892e-19, kExact},
        {"planck", "H", 0, 6.626176e-34, kExact},
        {"gravitation", "G", 0, 6.672e-11, kExact},
        {"light speed", "C", 0, 299792458, kExact},
        {"electron mass", "ME", 0, 9.109534e-31, kExact},
        {"molar volume", "VM", 0, 0.02241383, kExact},
        {"avogadro", "NA", 0, 6.022045e23, kExact},
        {"boltzmann", "K", 0, 1.380662e-23, kExact},
        {"atomic mass unit", "U", 0, 1.6605655e-27, kExact},
        {"specific charge of the electron", "e/me", 0, 1.6021892e-19 / 9.109534e-31, kExact},
        {"log of the elementary charge", "LN(E)", 0, -43.2777458228422, 1e-12},
        {"EX is no constant", "EX", 0, 0, kExact},
        {"EXP still reaches the table", "EXP(0)", 0, 1, kExact},
        {"COS still reaches the table", "COS(0)", 0, 1, kExact},
        {"CO is the variable C", "CO", 0, 0, kExact},
        {"GA is the variable G", "GA", 0, 0, kExact},
        {"P alone is the variable P", "P", 0, 0, kExact},
        {"M alone is the variable M", "M", 0, 0, kExact},
        {"constant then text", "2*PI*X", 1, 6.283185307179586, kExact},
    });
}

// A function name has to touch its parenthesis. SIN (X) therefore reads S, which is 0, and adds
// the X inside the parentheses: 0.5, where the sine would be about 0.479. Of a longer name without
// parentheses the first letter alone counts, so XY is X.
TEST(FormulaEvaluator, NamesAndVariables) {
    runTable({
        {"upper-casing", "sin(x)", 0.7, std::sin(0.7), kExact},
        {"variable by its first letter", "XY", 7, 7, kExact},
        {"unused variable reads 0", "A", 0, 0, kExact},
        {"unknown function returns its argument", "FOO(3)", 0, 3, kExact},
        {"space before the parenthesis", "SIN (X)", 0.5, 0.5, kExact},
        {"space inside the name", "S IN(2)", 0, 2, kExact},
        {"unknown function of an expression", "BAR(1+2*3)", 0, 7, kExact},
        {"nested calls", "SQR(ABS(-16))", 0, 4, kExact},
    });
}

// Some names mislead: SQR is the square root, and DEG turns degrees into radians while RAD goes
// the other way. Both use the factor 57.29577951 as written, so DEG(180) only comes close to pi,
// and SIN(DEG(30)) needs a tolerance of 1e-9.
TEST(FormulaEvaluator, FunctionTable) {
    const double pi = 3.141592653589793;
    // INT(-2.5) goes down to -3 while TRUNC(-2.7) cuts to -2. FAK drops a fraction, gives 1 for 0
    // and the tested negative, and hands back 101 unchanged. The wide tolerances are small in
    // proportion: 1e16 against 24!, about 6.2e23, and 1e146 against 100!, about 9.3e157.
    runTable({
        {"ln", "LN(1)", 0, 0, kExact},
        {"sin", "SIN(DEG(30))", 0, 0.5, 1e-9},
        {"cos", "COS(PI)", 0, -1, kExact},
        {"tan", "TAN(1)", 0, std::tan(1.0), kExact},
        {"cot", "COT(1)", 0, std::cos(1.0) / std::sin(1.0), kExact},
        {"sqr is the square root", "SQR(9)", 0, 3, kExact},
        {"exp", "EXP(1)", 0, std::exp(1.0), kExact},
        {"atan", "ATAN(1)", 0, pi / 4, 1e-15},
        {"asin", "ASIN(1)", 0, pi / 2, 1e-15},
        {"acos", "ACOS(-1)", 0, pi, 1e-15},
        {"acot adds a half pi", "ACOT(1)", 0, 2.356194490192345, 1e-15},
        {"int rounds down", "INT(-2.5)", 0, -3, kExact},
        {"int of a positive", "INT(2.7)", 0, 2, kExact},
        {"abs", "ABS(-2.5)", 0, 2.5, kExact},
        {"fak", "FAK(5)", 0, 120, kExact},
        {"fak of a fraction", "FAK(5.5)", 0, 120, kExact},
        {"fak of zero", "FAK(0)", 0, 1, kExact},
        {"fak of a negative", "FAK(-3)", 0, 1, kExact},
        {"fak of 100", "FAK(100)", 0, std::tgamma(101.0), 1e146},
        {"fak above 100 is its argument", "FAK(101)", 0, 101, kExact},
        {"sgn of zero", "SGN(0)", 0, 0, kExact},
        {"sgn of a negative", "SGN(-3)", 0, -1, kExact},
        {"sgn of a positive", "SGN(0.1)", 0, 1, kExact},
        {"deg uses the written factor", "DEG(180)", 0, 180 / 57.29577951, kExact},
        {"deg is about pi", "DEG(180)", 0, 3.14159265376, 1e-11},
        {"rad", "RAD(PI)", 0, pi * 57.29577951, kExact},
        {"log", "LOG(1000)", 0, 3, kExact},
        {"trunc cuts toward zero", "TRUNC(-2.7)", 0, -2, kExact},
        {"gamma of a half", "GAMMA(0.5)", 0, 1.7724538, 1e-7},
        {"gamma of minus a half", "GAMMA(-0.5)", 0, -3.5449077, 1e-7},
        {"gamma of five is nearly 24", "GAMMA(5)", 0, 24, 1e-7},
        {"gamma from the series directly", "GAMMA(25)", 0, std::tgamma(25.0), 1e16},
        {"rnd of one is always 0", "RND(1)", 0, 0, kExact},
    });
}

// The table above accepts 24 within 1e-7, so it can't notice a change to another method. This test
// pins the small error of the evaluator's own approximation; a routine that returns exactly 24
// fails here.
TEST(FormulaEvaluator, GammaOfFiveIsNotExactly24) {
    RecordingMathErrors errors;
    FormulaEvaluator evaluator(errors, 1);
    EXPECT_NE(evaluator.evaluate("GAMMA(5)"), 24.0);
}

// The handler gets the name of the C function, not the typed one: LN reports log, LOG reports
// log10 and SQR reports sqrt. An underflow counts as a failure as well, so EXP(-1000) gives 1 and
// not 0.
TEST(FormulaEvaluator, LibraryFailuresYieldOneAndNameTheFunction) {
    // Rows with two names also fix the order of the calls: COT asks for the cosine before the
    // sine, and 1/1 gives 1. In GAMMA(1000) both the exponential and the power are replaced by 1,
    // which leaves the factor sqrt(2*pi), about 2.5066.
    runTable({
        {"log of zero", "LN(0)", 0, 1, kExact, {"log"}},
        {"rest of the formula goes on", "LN(0)+1", 0, 2, kExact, {"log"}},
        {"log of a negative", "LN(-1)", 0, 1, kExact, {"log"}},
        {"decimal log of zero", "LOG(0)", 0, 1, kExact, {"log10"}},
        {"root of a negative", "SQR(-1)", 0, 1, kExact, {"sqrt"}},
        {"exp underflow", "EXP(-1000)", 0, 1, kExact, {"exp"}},
        {"exp overflow", "EXP(1000)", 0, 1, kExact, {"exp"}},
        {"asin outside -1..1", "ASIN(2)", 0, 1, kExact, {"asin"}},
        {"acos outside -1..1", "ACOS(-2)", 0, 1, kExact, {"acos"}},
        {"sin too large to reduce", "SIN(1E19)", 0, 1, kExact, {"sin"}},
        {"cos too large to reduce", "COS(-1E19)", 0, 1, kExact, {"cos"}},
        {"tan too large to reduce", "TAN(1E19)", 0, 1, kExact, {"tan"}},
        {"cot names both", "COT(1E19)", 0, 1, kExact, {"cos", "sin"}},
        {"sin of infinity", "SIN(1E400)", 0, 1, kExact, {"sin"}},
        {"root of a negative power", "(-8)^(1/3)", 0, 1, kExact, {"pow"}},
        {"zero to a negative power", "0^-1", 0, 1, kExact, {"pow"}},
        {"overflowing power", "10^400", 0, 1, kExact, {"pow"}},
        {"two failures", "LN(0)*SQR(-4)+1", 0, 2, kExact, {"log", "sqrt"}},
        {"failure inside an argument", "ABS(LN(0))", 0, 1, kExact, {"log"}},
        {"gamma beyond the power's range", "GAMMA(200)", 0, 0, 1e-80, {"pow"}},
        {"gamma beyond both ranges",
         "GAMMA(1000)",
         0,
         std::sqrt(2 * 3.141592653589793),
         1e-3,
         {"exp", "pow"}},
        {"no failure in a plain formula", "SIN(X)*EXP(-X/10)+LN(ABS(X)+1)", 2,
         std::sin(2.0) * std::exp(-0.2) + std::log(3.0), 1e-15},
    });
}

// Faults outside the library functions are the plain IEEE results, never a trap.
TEST(FormulaEvaluator, ArithmeticFaultsGiveInfinityOrNaN) {
    // These results must bypass the handler, so no row lists a name. The division inside COT is
    // not the written one: COT(0) is infinite, while X/0 gives 1. SIN passes a NaN through
    // silently, although SIN of infinity is reported as a failure.
    runTable({
        {"cot at zero", "COT(0)", 0, kInf, kExact},
        {"a sum of minus zero is plus zero", "COT(-0)", 0, kInf, kExact},
        // sin(PI) lies below PI's last digit, and C libraries differ in its fifth digit.
        {"cot at pi is large but finite", "COT(PI)", 0,
         std::cos(3.141592653589793) / std::sin(3.141592653589793),
         1e-4 * std::abs(std::cos(3.141592653589793) / std::sin(3.141592653589793))},
        {"gamma at zero", "GAMMA(0)", 0, kInf, kExact},
        {"overflowing product", "1E300*1E300", 0, kInf, kExact},
        {"infinity through a function", "ABS(-1E400)", 0, kInf, kExact},
        {"NaN through a function", "SIN(0*1E400)", 0, kNaN, kExact},
        {"fak of NaN", "FAK(0*1E400)", 0, 1, kExact},
        {"gamma of NaN", "GAMMA(0*1E400)", 0, kNaN, kExact},
        {"gamma of infinity", "GAMMA(1E400)", 0, kNaN, kExact},
        {"rnd of NaN", "RND(0*1E400)", 0, 0, kExact},
    });
}

// A second copy of the generator runs alongside the evaluator. The two agree only while each RND
// takes exactly one step, so a lost or extra step shifts the draws that follow. RND(0) gives 0 but
// still uses up a step.
TEST(FormulaEvaluator, RndFollowsItsGeneratorFromTheSeed) {
    RecordingMathErrors errors;
    const uint32_t seed = 123456789;
    FormulaEvaluator evaluator(errors, seed);
    uint32_t state = seed;
    auto nextR = [&state] {
        // Unsigned arithmetic wraps modulo 2^32, which this generator depends on. The draw is
        // taken from bits 16 to 30 and lies in 0..32767.
        state = state * 22695477u + 1u;
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    };
    struct Draw {
        const char* text;
        // The argument as the draw uses it: cut toward zero, then limited to the 16-bit range, so
        // 6.9 becomes 6 and 1E9 becomes 32767.
        int32_t n;
    };
    const Draw draws[] = {{"RND(6)", 6},       {"RND(6.9)", 6},      {"RND(-6)", -6},
                          {"RND(1000)", 1000}, {"RND(1E9)", 32767},  {"RND(-1E9)", -32768},
                          {"RND(0)", 0},       {"RND(32768)", 32767}};
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.text);
        // Integer division cuts toward zero: RND(6) yields 0..5 and RND(-6) yields -5..0. The
        // largest magnitude, 32768 * 32767 = 1073709056, still fits into int32_t.
        const double expected = static_cast<double>(d.n * nextR() / 32768);
        EXPECT_EQ(evaluator.evaluate(d.text), expected);
    }
    for (int i = 0; i < 200; ++i) {
        const double r = evaluator.evaluate("RND(6)");
        EXPECT_TRUE(r >= 0 && r <= 5 && r == std::floor(r)) << r;
    }
    EXPECT_TRUE(errors.names.empty());
}

// variables() gives access to the values the evaluation reads, so an assignment through it counts
// in the next call. evaluateWithX leaves its X behind there: after X*X with 3, X+1 gives 4.
TEST(FormulaEvaluator, VariablesLiveAcrossEvaluations) {
    RecordingMathErrors errors;
    FormulaEvaluator evaluator(errors, 1);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        EXPECT_EQ(evaluator.variables()[letter], 0.0);

    EXPECT_EQ(evaluator.evaluateWithX("X*X", 3), 9);
    EXPECT_EQ(evaluator.variables()['X'], 3);
    EXPECT_EQ(evaluator.evaluate("X+1"), 4) << "X keeps the value of evaluateWithX";

    evaluator.variables()['Y'] = 10;
    evaluator.variables()['X'] = 2;
    EXPECT_EQ(evaluator.evaluate("y/x"), 5);
    // Constants shadow their letters: B is readable, E never is.
    evaluator.variables()['B'] = 7;
    evaluator.variables()['E'] = 7;
    EXPECT_EQ(evaluator.evaluate("B"), 7);
    EXPECT_EQ(evaluator.evaluate("E"), 1.6021892e-19);
}

// The lower-case letters and the comma both need converting before they can be read, so a
// conversion in the caller's text would show here.
TEST(FormulaEvaluator, CallersTextIsNeverChanged) {
    RecordingMathErrors errors;
    FormulaEvaluator evaluator(errors, 1);
    const std::string text = "sin(x)*1,5";
    EXPECT_EQ(evaluator.evaluateWithX(text, 1), std::sin(1.0) * 1.5);
    EXPECT_EQ(text, "sin(x)*1,5");
}

// A handler that evaluates while it is called, as a repaint during the notice's box does.
struct ReenteringMathErrors : MathErrorHandler {
    // Set after construction, because the evaluator needs its handler first. It must be set before
    // a formula fails, since mathError uses it unchecked.
    FormulaEvaluator* evaluator = nullptr;
    // Adds up to 55. It nests deeper than the outer formula and has more terms, so intermediate
    // values shared by both evaluations would be overwritten.
    const char* innerText = "((((1+2+3+4+5+6+7+8+9+10))))";
    double inner = 0;
    // Counts calls and is not lowered again. Just the first call evaluates, otherwise an inner
    // text that fails itself would recurse without end.
    int depth = 0;
    double mathError(const char*) override {
        if (depth++ == 0) inner = evaluator->evaluate(innerText);
        return 1.0;
    }
};

// LN(0) fails while the factor 2 and the open parenthesis are still pending, and the inner
// evaluation runs on the same evaluator before the handler returns. The outer result must still be
// 2*(1+3)*4 = 32.
TEST(FormulaEvaluator, EvaluationDuringTheNoticeLeavesTheOuterOneIntact) {
    ReenteringMathErrors errors;
    FormulaEvaluator evaluator(errors, 1);
    errors.evaluator = &evaluator;
    EXPECT_EQ(evaluator.evaluate("2*(LN(0)+3)*4"), 32);
    EXPECT_EQ(errors.inner, 55);
}

// Adds the record of the last text to the problem: the nested evaluation now interrupts a text
// that is being repeated. The second inner text equals the outer one, so both evaluations want the
// same record.
TEST(FormulaEvaluator, EvaluationDuringTheNoticeOfARepeatedTextLeavesBothIntact) {
    ReenteringMathErrors errors;
    FormulaEvaluator evaluator(errors, 1);
    errors.evaluator = &evaluator;
    for (const char* inner : {"((((1+2+3+4+5+6+7+8+9+10))))", "2*(LN(0)+3)*4"}) {
        SCOPED_TRACE(inner);
        errors.innerText = inner;
        for (int round = 0; round < 3; ++round) {
            // Allows one nested evaluation again; without it the later rounds would just look at
            // the inner result of the first.
            errors.depth = 0;
            EXPECT_EQ(evaluator.evaluate("2*(LN(0)+3)*4"), 32) << round;
            // The parenthesis in front marks the summing text with 55; the other inner text gives
            // 32 like the outer one.
            EXPECT_EQ(errors.inner, inner[0] == '(' ? 55 : 32) << round;
        }
    }
}

// What the last text computes is kept, its variables are not: each run reads them afresh,
// and another text in between replaces the record without changing what the first gives.
TEST(FormulaEvaluator, RepeatedTextsReadTheirVariablesWhenTheyRun) {
    RecordingMathErrors errors;
    FormulaEvaluator evaluator(errors, 1);
    struct Step {
        const char* text;
        double x;
        double expected;
    };
    // Pairs with the same text and another X catch a remembered result. X^2 with 1e200 overflows
    // and gives 1, and the next run with 3 must compute again and give 9.
    const Step steps[] = {
        {"X*X-1", 3, 8},   {"X*X-1", 4, 15}, {"x*x-1", 5, 24},  {"X*X-1", -0.5, -0.75},
        {"-X", 0, 0},      {"-X", 2, -2},    {"(B+X)/2", 4, 2}, {"X*X-1", 2, 3},
        {"1/X", 0, 1},     {"1/X", 4, 0.25}, {"SQR(X)", 16, 4}, {"SQR(X)", 9, 3},
        {"X^2", 1e200, 1}, {"X^2", 3, 9},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        SCOPED_TRACE(s.x);
        // An evaluator without a record works out the reference value that the shared evaluator
        // has to match.
        FormulaEvaluator fresh(errors, 1);
        const double expected = fresh.evaluateWithX(s.text, s.x);
        EXPECT_EQ(expected, s.expected);
        expectSameBits(expected, evaluator.evaluateWithX(s.text, s.x));
    }
    // B changes from outside between two runs of a text used before: (6+4)/2 = 5, where the step
    // above had (0+4)/2 = 2.
    evaluator.variables()['B'] = 6;
    EXPECT_EQ(evaluator.evaluateWithX("(B+X)/2", 4), 5);
    EXPECT_EQ(evaluator.evaluateWithX("(B+X)/2", 4), 5);
}

// Here the app's own notice answers instead of a recording handler. The function name must stand
// on a line of its own in the message.
TEST(FormulaEvaluator, LnOfZeroRaisesTheNoticeOnce) {
    test::TestApp t(false);
    EXPECT_EQ(t.app.formula.evaluate("LN(0)"), 1.0);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_NE(t.desktop.messages[0].text.find("\n log\n"), std::string::npos)
        << t.desktop.messages[0].text;
    // Both calls fail and each counts as 1, so the sum is 2, but the message count stays where it
    // was.
    EXPECT_EQ(t.app.formula.evaluate("SQR(-1)+LOG(0)"), 2.0);
    EXPECT_EQ(t.desktop.messages.size(), 1u) << "a burst shows a single notice";
}

}  // namespace
}  // namespace zepo
