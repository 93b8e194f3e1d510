#pragma once

#include <cstdint>

namespace zepo {

class MathErrorHandler;

/// Interprets formula texts; owns the variables and the RND generator.
class FormulaEvaluator {
public:
    FormulaEvaluator(MathErrorHandler& mathErrors, uint32_t seed)
        : m_mathErrors(mathErrors), m_seed(seed) {}

private:
    MathErrorHandler& m_mathErrors;
    uint32_t m_seed;
};

}  // namespace zepo
