#pragma once

#include <cstddef>

namespace zepo {

struct FormulaNumber {
    double value = 0.0;
    std::size_t length = 0;  ///< characters read; 0 when the text does not start a number
};

/// Reads a number at the start of a NUL-terminated, upper-cased formula text: an optional sign,
/// digits, an optional point with further digits and an optional exponent ("E", an optional
/// sign and digits), which is only taken after at least one digit or the point. Digits may be
/// missing on either side of the point ('.5', '5.', even '.' alone, which is 0). The value is the
/// decimal number rounded once to the nearest double; too large becomes ±inf, too small ±0.
/// Never reads past the terminator.
FormulaNumber readFormulaNumber(const char* text);

}  // namespace zepo
