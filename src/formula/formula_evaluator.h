#pragma once

#include <cstdint>
#include <string_view>

namespace zepo {

class MathErrorHandler;

/// Interprets formula texts; owns the variables and the RND generator.
class FormulaEvaluator {
public:
    FormulaEvaluator(MathErrorHandler& mathErrors, uint32_t seed)
        : m_mathErrors(mathErrors), m_seed(seed) {}

    /// Any text evaluates to a number (cp1252 bytes, decimal comma accepted).
    double evaluate(std::string_view text);
    /// The same with the variable X set to x.
    double evaluateWithX(std::string_view text, double x);

private:
    MathErrorHandler& m_mathErrors;
    uint32_t m_seed;
};

}  // namespace zepo
