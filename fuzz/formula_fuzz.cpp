// Any bytes are a formula: the evaluator must return a number without reading past the text,
// without undefined behaviour and without hanging. The number reader is also checked against
// the library's correctly rounded conversion of the same token, and a text evaluated again
// (its recorded arithmetic) against the same text interpreted.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "formula/formula_evaluator.h"
#include "formula/formula_number.h"
#include "state/math_error_notice.h"

namespace {

struct SilentMathErrors : zepo::MathErrorHandler {
    double mathError(const char* functionName) override {
        if (!functionName || !*functionName) __builtin_trap();
        return 1.0;
    }
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void checkNumberReader(std::string_view bytes) {
    std::string text(bytes.substr(0, bytes.find('\0')));
    for (char& c : text)
        if (c == 'e') c = 'E';
    const zepo::FormulaNumber number = zepo::readFormulaNumber(text.c_str());
    if (number.length > text.size()) __builtin_trap();
    std::string token = text.substr(0, number.length);
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.erase(0, 1);
    // An exponent without digits counts as none.
    while (!token.empty() && (token.back() == 'E' || token.back() == '+' || token.back() == '-'))
        token.pop_back();
    bool digit = false;
    for (char c : token)
        digit |= isDigit(c);
    if (!digit) {
        if (number.value != 0.0) __builtin_trap();
        return;
    }
    const std::string full = std::string(1, '0') + token;
    double expected = 0.0;
    const auto [end, ec] = std::from_chars(full.data(), full.data() + full.size(), expected);
    if (ec != std::errc() || end != full.data() + full.size()) return;  // out of range
    if (std::fabs(number.value) != expected) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilentMathErrors errors;
    zepo::FormulaEvaluator evaluator(errors, static_cast<uint32_t>(size));
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    volatile double sink = evaluator.evaluateWithX(text, 2.5);
    const double recorded = evaluator.evaluateWithX(text, 2.5);  // the second call records
    evaluator.variables()['Y'] = -1e308;
    const double run = evaluator.evaluateWithX(text, -0.0);  // and the third runs the record
    // The same steps interpreted: another text between them keeps anything from recording.
    zepo::FormulaEvaluator fresh(errors, static_cast<uint32_t>(size));
    sink = fresh.evaluateWithX(text, 2.5);
    sink = fresh.evaluate("");
    const double interpretedAgain = fresh.evaluateWithX(text, 2.5);
    sink = fresh.evaluate("");
    fresh.variables()['Y'] = -1e308;
    const double interpreted = fresh.evaluateWithX(text, -0.0);
    auto same = [](double a, double b) {
        return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
    };
    if (!same(interpretedAgain, recorded) || !same(interpreted, run)) __builtin_trap();
    (void)sink;
    checkNumberReader(text);
    return 0;
}
