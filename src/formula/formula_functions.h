#pragma once

#include <cstdint>
#include <string_view>

namespace zepo {

class MathErrorHandler;

/// The one-argument functions a formula can call.
enum class FormulaFunction : uint8_t {
    Ln,
    Sin,
    Cos,
    Tan,
    Cot,
    Sqr,
    Exp,
    Atan,
    Asin,
    Acos,
    Acot,
    Int,
    Abs,
    Fak,
    Sgn,
    Gamma,
    Deg,
    Rad,
    Log,
    Rnd,
    Trunc,
    Unknown,  ///< any other name: the argument is the value
};

/// The function of an upper-case name, compared exactly ("SIN " is Unknown).
FormulaFunction findFormulaFunction(std::string_view name);

/// The generator behind RND: a linear congruential generator on 32 bits.
struct FormulaRandom {
    uint32_t state = 1;

    /// The next number 0 to 32767 (bits 16 to 30 of the new state).
    int32_t next() {
        state = state * 22695477u + 1u;
        return static_cast<int32_t>((state >> 16) & 0x7FFFu);
    }
};

/// NAME(a). A failing library call is reported to mathErrors with its library name ("log",
/// "sqrt", ...) and replaced by the value the handler returns.
double applyFormulaFunction(FormulaFunction function, double a, MathErrorHandler& mathErrors,
                            FormulaRandom& random);

/// a^b by the library pow; an undefined or overflowing power is reported as "pow".
double formulaPower(double a, double b, MathErrorHandler& mathErrors);

/// a / b, with the IEEE result (±inf, or NaN for 0/0) also for b == 0, without dividing by zero.
double quotient(double a, double b);

/// FAK: 1 × 2 × … × k for whole k ≤ a; a itself when a > 100.
double formulaFactorial(double a);

/// GAMMA by a Stirling series, with the reflection formula for negative a.
double formulaGamma(double a, MathErrorHandler& mathErrors);

}  // namespace zepo
