/*
 * Reads one number from a position in a text, as the scanf conversions do but independent of the
 * locale. Each scanner skips white space and one sign, walks the digits and writes value and pos
 * only on success, so after a false result the caller can try another reading from the same place.
 * Numbers out of range are not refused but replaced by a limit.
 */
#include "files/decimal_number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zepo {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    return pos;
}

/// Past the white space and an optional sign, as every "%d", "%lX" and "%lf" starts.
std::size_t skipSpaceAndSign(std::string_view text, std::size_t pos, bool& negative) {
    std::size_t p = skipSpace(text, pos);
    negative = false;
    // Only one sign is taken; in "+-5" the minus remains and the scanners then find no digit.
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    return p;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool scanDecimal(std::string_view text, std::size_t& pos, double& value) {
    bool negative = false;
    std::size_t p = skipSpaceAndSign(text, pos, negative);
    const std::size_t start = p;
    // Decimal position of the first significant digit, for telling overflow from underflow.
    long magnitude = 0;
    // Leading zeros do not count: "123" gives magnitude 3 and "0.00123" gives -2. With an exponent
    // added, "0.00123e400" comes to 398, an overflow, and "1e-400" to -399, an underflow.
    bool significant = false;
    std::size_t digits = 0;
    while (p < text.size() && isDigit(text[p])) {
        if (text[p] != '0') significant = true;
        if (significant) ++magnitude;
        ++p;
        ++digits;
    }
    if (p < text.size() && text[p] == '.') {
        ++p;
        while (p < text.size() && isDigit(text[p])) {
            if (!significant) {
                if (text[p] != '0')
                    significant = true;
                else
                    --magnitude;
            }
            ++p;
            ++digits;
        }
    }
    if (digits == 0) return false;
    // An exponent counts only with at least one digit, as in strtod.
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t q = p + 1;
        bool negativeExponent = false;
        if (q < text.size() && (text[q] == '+' || text[q] == '-'))
            negativeExponent = text[q++] == '-';
        if (q < text.size() && isDigit(text[q])) {
            long exponent = 0;
            while (q < text.size() && isDigit(text[q])) {
                // Stops growing after at most six digits, so a long exponent cannot overflow; the
                // remaining digits are still consumed.
                if (exponent < 100000) exponent = exponent * 10 + (text[q] - '0');
                ++q;
            }
            magnitude += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }
    double v = 0.0;
    // Starts after the sign, since from_chars refuses a plus; the sign is applied afterwards,
    // which also gives -0.0 for "-0".
    const auto r = std::from_chars(text.data() + start, text.data() + p, v);
    if (r.ec == std::errc::result_out_of_range)
        v = magnitude > 0 ? HUGE_VAL : 0.0;
    else if (r.ec != std::errc() || r.ptr != text.data() + p)
        return false;
    value = negative ? -v : v;
    pos = p;
    return true;
}

bool scanInteger(std::string_view text, std::size_t& pos, int32_t& value) {
    bool negative = false;
    std::size_t p = skipSpaceAndSign(text, pos, negative);
    if (p >= text.size() || !isDigit(text[p])) return false;
    int64_t v = 0;
    // One above the largest int32_t, so that "-2147483648" stays exact while the positive number
    // is lowered to 2147483647 below. Clamping at each digit keeps v from overflowing however long
    // the input is.
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    while (p < text.size() && isDigit(text[p])) {
        v = v * 10 + (text[p] - '0');
        if (v > limit) v = limit;
        ++p;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
    value = static_cast<int32_t>(v);
    pos = p;
    return true;
}

bool scanHex(std::string_view text, std::size_t& pos, uint32_t& value) {
    bool negative = false;
    std::size_t p = skipSpaceAndSign(text, pos, negative);
    // The prefix is skipped only if a hex digit follows; "0x" alone reads as 0 and leaves pos at
    // the x.
    if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X') &&
        p + 2 < text.size() && hexDigit(text[p + 2]) >= 0)
        p += 2;
    if (p >= text.size() || hexDigit(text[p]) < 0) return false;
    uint64_t v = 0;
    while (p < text.size() && hexDigit(text[p]) >= 0) {
        v = v * 16 + static_cast<uint64_t>(hexDigit(text[p]));
        if (v > 0xFFFFFFFFu) v = 0xFFFFFFFFu;
        ++p;
    }
    uint32_t result = static_cast<uint32_t>(v);
    // Negation wraps modulo 2^32, so "-1" gives 0xFFFFFFFF.
    if (negative) result = 0u - result;
    value = result;
    pos = p;
    return true;
}

}  // namespace zepo
