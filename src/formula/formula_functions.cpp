/*
 * Turns the name in front of a parenthesis into a function code and computes that function,
 * together with the power operator. The evaluator's nameOperand first calls findFormulaFunction
 * with the text before the "(", then hands the code and the finished argument to
 * applyFormulaFunction, while the "^" operator goes straight to formulaPower. Library calls run
 * through small wrappers that report a bad argument or result to the math-error handler and use
 * the value it returns, so a formula always goes on with a number. Apart from that handler, the
 * only state touched is the caller's RND generator.
 */
#include "formula/formula_functions.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/device_coordinate.h"
#include "state/math_error_notice.h"

namespace zepo {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kDegreesPerRadian = 57.29577951;  // exactly this factor, not 180/π
// From 2^63 on a trigonometric argument counts as too large to reduce (the x87 FPU's limit).
constexpr double kTrigLimit = 9223372036854775808.0;

// An infinite argument counts as too large and is reported. NaN fails the comparison, so it goes
// on to the library function and comes back as NaN without a report.
bool tooLargeToReduce(double a) {
    return std::fabs(a) >= kTrigLimit;
}

double checkedSin(double a, MathErrorHandler& errors) {
    return tooLargeToReduce(a) ? errors.mathError("sin") : std::sin(a);
}
double checkedCos(double a, MathErrorHandler& errors) {
    return tooLargeToReduce(a) ? errors.mathError("cos") : std::cos(a);
}
double checkedTan(double a, MathErrorHandler& errors) {
    return tooLargeToReduce(a) ? errors.mathError("tan") : std::tan(a);
}
// Both logarithms report 0 as well as negative arguments, so -inf never comes from here. NaN
// passes the test and stays NaN.
double checkedLog(double a, MathErrorHandler& errors) {
    return a <= 0.0 ? errors.mathError("log") : std::log(a);
}
double checkedLog10(double a, MathErrorHandler& errors) {
    return a <= 0.0 ? errors.mathError("log10") : std::log10(a);
}
double checkedSqrt(double a, MathErrorHandler& errors) {
    return a < 0.0 ? errors.mathError("sqrt") : std::sqrt(a);
}
double checkedAsin(double a, MathErrorHandler& errors) {
    return std::fabs(a) > 1.0 ? errors.mathError("asin") : std::asin(a);
}
double checkedAcos(double a, MathErrorHandler& errors) {
    return std::fabs(a) > 1.0 ? errors.mathError("acos") : std::acos(a);
}
// Overflow and underflow (a result below the smallest normal double) both count.
double checkedExp(double a, MathErrorHandler& errors) {
    // Unlike the other wrappers, this one judges the result: an argument of 710 overflows and -709
    // falls below DBL_MIN, and both are reported. An infinite argument is left alone, so its exact
    // results, +inf or 0, pass through.
    const double r = std::exp(a);
    if (std::isfinite(a) && (std::isinf(r) || r < DBL_MIN)) return errors.mathError("exp");
    return r;
}

}  // namespace

// The evaluator's letterOperand tests its constants first, so a new name starting with H, K or U,
// for instance, would never arrive here.
FormulaFunction findFormulaFunction(std::string_view name) {
    using F = FormulaFunction;
    // Besides skipping single letters, this protects name[0] below from an empty name, as in a
    // formula that has nothing before the parenthesis.
    if (name.size() < 2) return F::Unknown;
    switch (name[0]) {
        case 'A':
            if (name == "ABS") return F::Abs;
            if (name == "ATAN") return F::Atan;
            if (name == "ASIN") return F::Asin;
            if (name == "ACOS") return F::Acos;
            if (name == "ACOT") return F::Acot;
            break;
        case 'C':
            if (name == "COS") return F::Cos;
            if (name == "COT") return F::Cot;
            break;
        case 'D':
            if (name == "DEG") return F::Deg;
            break;
        case 'E':
            if (name == "EXP") return F::Exp;
            break;
        case 'F':
            if (name == "FAK") return F::Fak;
            break;
        case 'G':
            if (name == "GAMMA") return F::Gamma;
            break;
        case 'I':
            if (name == "INT") return F::Int;
            break;
        case 'L':
            if (name == "LN") return F::Ln;
            if (name == "LOG") return F::Log;
            break;
        case 'R':
            if (name == "RAD") return F::Rad;
            if (name == "RND") return F::Rnd;
            break;
        case 'S':
            if (name == "SIN") return F::Sin;
            // SQR is the square root, not the square: SQR(9) is 3.
            if (name == "SQR") return F::Sqr;
            if (name == "SGN") return F::Sgn;
            break;
        case 'T':
            if (name == "TAN") return F::Tan;
            if (name == "TRUNC") return F::Trunc;
            break;
        default:
            break;
    }
    return F::Unknown;
}

// A zero divisor keeps its sign: 1 by +0 gives +inf, 1 by -0 gives -inf. A NaN divisor takes the
// ordinary division and stays NaN.
double quotient(double a, double b) {
    if (b != 0.0 || std::isnan(b)) return a / b;
    if (a == 0.0 || std::isnan(a)) return std::numeric_limits<double>::quiet_NaN();
    const bool negative = std::signbit(a) != std::signbit(b);
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
}

// A power that underflows to 0 is returned without a report, unlike in checkedExp. NaN or infinite
// operands also pass through unreported, because their cause lies earlier in the formula.
double formulaPower(double a, double b, MathErrorHandler& errors) {
    // Squares are the common case (x^2): the product is correctly rounded and far cheaper.
    const double r = b == 2.0 ? a * a : std::pow(a, b);
    // A finite base and exponent with a NaN or infinite power: undefined (a negative base with a
    // fractional exponent, 0 to a negative power) or overflowing.
    if (!std::isfinite(r) && std::isfinite(a) && std::isfinite(b)) return errors.mathError("pow");
    return r;
}

// A fraction is ignored, so 4.7 gives 1 × 2 × 3 × 4 = 24. For 0, negative numbers and NaN the loop
// never runs and the result is 1.
double formulaFactorial(double a) {
    if (a > 100.0) return a;
    double product = 1.0;
    for (double k = 1.0; k <= a; k += 1.0)
        product *= k;
    return product;
}

// For 5, z becomes 20 and the series gives about 19!; dividing by 19, 18, down to 5 leaves 4! =
// 24.
double formulaGamma(double a, MathErrorHandler& errors) {
    const double b = std::fabs(a);
    // Below 20 the series is not accurate enough: shift the fraction of b to 20..21 and divide
    // back down afterwards.
    const double z = b >= 20.0 ? b : b - std::floor(b) + 20.0;
    const double z2 = z * z;
    const double s = 1.0 + 0.083333333 / z + 0.003472222222 / z2 - 0.002683190487 / (z2 * z) -
                     0.0002294720936 / (z2 * z2);
    // For b below 20, z lies between 20 and 21, where neither checked factor can fail. Larger
    // values can make either one report, and the handler's value then takes that factor's place.
    double g = s * checkedExp(-z, errors) * formulaPower(z, z - 0.5, errors) * std::sqrt(2.0 * kPi);
    if (b < 20.0) {
        // At most 21 steps; at b == 0 the last divisor is 0 and the result +inf.
        for (double k = z - 1.0; k + 0.5 - b >= 0.0; k -= 1.0)
            g = quotient(g, k);
    }
    // Here g is the gamma value of b = |a|. For -0.5, -π / 0.5 is about -6.283, the sine is 1 and
    // g is about 1.7725, which gives about -3.545.
    if (a < 0.0) return quotient(quotient(quotient(-kPi, b), checkedSin(kPi * b, errors)), g);
    return g;
}

double applyFormulaFunction(FormulaFunction function, double a, MathErrorHandler& errors,
                            FormulaRandom& random) {
    using F = FormulaFunction;
    switch (function) {
        case F::Ln:
            return checkedLog(a, errors);
        case F::Sin:
            return checkedSin(a, errors);
        case F::Cos:
            return checkedCos(a, errors);
        case F::Tan:
            return checkedTan(a, errors);
        case F::Cot: {
            // An argument too large to reduce is reported twice, once as "cos" and once as "sin".
            const double c = checkedCos(a, errors);
            return quotient(c, checkedSin(a, errors));
        }
        case F::Sqr:
            return checkedSqrt(a, errors);
        case F::Exp:
            return checkedExp(a, errors);
        case F::Atan:
            return std::atan(a);
        case F::Asin:
            return checkedAsin(a, errors);
        case F::Acos:
            return checkedAcos(a, errors);
        case F::Acot:
            return std::atan(a) + kHalfPi;
        // INT rounds down and TRUNC cuts toward zero: INT(-2.5) is -3, TRUNC(-2.5) is -2.
        case F::Int:
            return std::floor(a);
        case F::Abs:
            return std::fabs(a);
        case F::Fak:
            return formulaFactorial(a);
        case F::Sgn:
            return a > 0.0 ? 1.0 : (a < 0.0 ? -1.0 : 0.0);
        case F::Gamma:
            return formulaGamma(a, errors);
        // DEG expects degrees and returns radians, RAD the reverse: DEG(180) is about 3.14159.
        case F::Deg:
            return a / kDegreesPerRadian;
        case F::Rad:
            return a * kDegreesPerRadian;
        case F::Log:
            return checkedLog10(a, errors);
        case F::Rnd: {
            // Cut toward zero to 16 bits (clamped, NaN is 0); the product fits 32 bits.
            const int32_t n = toDevice(a);
            // With n = 10 and a draw of 16384, 163840 / 32768 gives 5; the results run from 0 to
            // 9. The division is on integers and cuts toward zero, so a negative n gives 0 down to
            // n + 1. Even RND(0) advances the generator.
            return static_cast<double>(n * random.next() / 32768);
        }
        case F::Trunc:
            return std::trunc(a);
        case F::Unknown:
            break;
    }
    return a;
}

}  // namespace zepo
