#include "formula/formula_number.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace zepo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exact powers of ten: a mantissa below 2^53 times or divided by one of them is rounded once.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr uint64_t kMaxExactMantissa = uint64_t{1} << 53;
constexpr int kMaxKeptDigits = 19;  // still fits uint64_t
// Far beyond any double; keeps the exponent arithmetic in range for absurd inputs.
constexpr int32_t kExponentLimit = 100000;

// The rare long or far-out number: the library's correctly rounded conversion of the same
// digits. "0" in front gives the conversion a digit before a bare point.
double convertSlowly(const char* mantissa, std::size_t length, int32_t exponent,
                     int32_t magnitude) {
    char buffer[300];
    std::size_t n = 0;
    buffer[n++] = '0';
    for (std::size_t i = 0; i < length && n < 280; ++i)
        buffer[n++] = mantissa[i];
    buffer[n++] = 'e';
    auto [end, ec] = std::to_chars(buffer + n, buffer + sizeof buffer, exponent);
    double value = 0.0;
    auto result = std::from_chars(buffer, end, value);
    if (result.ec == std::errc::result_out_of_range)
        return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

}  // namespace

FormulaNumber readFormulaNumber(const char* text) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    const char* mantissaStart = p;
    uint64_t mantissa = 0;
    int kept = 0;          // significant digits in mantissa
    int32_t scale = 0;     // mantissa * 10^scale is the digits' value
    bool dropped = false;  // a non-zero digit beyond the kept ones
    bool digitOrPoint = false;

    for (; isDigit(*p); ++p) {
        digitOrPoint = true;
        const int d = *p - '0';
        if (kept < kMaxKeptDigits) {
            mantissa = mantissa * 10 + d;
            if (mantissa) ++kept;
        } else {
            ++scale;
            dropped |= d != 0;
        }
    }
    if (*p == '.') {
        digitOrPoint = true;
        for (++p; isDigit(*p); ++p) {
            const int d = *p - '0';
            if (kept < kMaxKeptDigits) {
                mantissa = mantissa * 10 + d;
                if (mantissa) ++kept;
                --scale;
            } else {
                dropped |= d != 0;
            }
        }
    }
    if (!digitOrPoint) return {negative ? -0.0 : 0.0, static_cast<std::size_t>(p - text)};
    const std::size_t mantissaLength = static_cast<std::size_t>(p - mantissaStart);

    int32_t exponent = 0;
    if (*p == 'E') {
        ++p;
        bool negativeExponent = false;
        if (*p == '+' || *p == '-') {
            negativeExponent = *p == '-';
            ++p;
        }
        for (; isDigit(*p); ++p)
            if (exponent < kExponentLimit) exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
    }
    const std::size_t length = static_cast<std::size_t>(p - text);

    double value = 0.0;
    if (mantissa != 0) {
        const int32_t total = scale + exponent;
        if (!dropped && mantissa <= kMaxExactMantissa && total >= -kMaxExactPower &&
            total <= kMaxExactPower) {
            const double m = static_cast<double>(mantissa);
            value = total >= 0 ? m * kExactPowers[total] : m / kExactPowers[-total];
        } else {
            value = convertSlowly(mantissaStart, mantissaLength, exponent, kept + total);
        }
    }
    return {negative ? -value : value, length};
}

}  // namespace zepo
