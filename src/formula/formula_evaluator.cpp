#include "formula/formula_evaluator.h"

#include <cstdlib>
#include <string>

namespace zepo {

// Placeholder until the interpreter lands: plain numbers only.
double FormulaEvaluator::evaluate(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    return std::strtod(s.c_str(), nullptr);
}

double FormulaEvaluator::evaluateWithX(std::string_view text, double) {
    return evaluate(text);
}

}  // namespace zepo
