#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formula/formula_functions.h"
#include "formula/formula_program.h"
#include "formula/formula_variables.h"

namespace zepo {

class MathErrorHandler;

/// Interprets formula texts, keeping the arithmetic of a text that comes twice in a row to run
/// again while it stays the same; owns
/// the variables A to Z and the RND generator. Any text yields a number: malformed text is no
/// error, a failing library function reports to the math-error handler and counts as the handler's
/// value (1.0). Arithmetic outside the library may produce ±inf or NaN ("1E400", "0*1E400",
/// "COT(0)"); these are returned as they are.
class FormulaEvaluator {
public:
    /// The seed starts the RND generator (the frame passes the clock at start-up).
    FormulaEvaluator(MathErrorHandler& mathErrors, uint32_t seed)
        : m_mathErrors(mathErrors), m_random{seed} {}

    /// Any text evaluates to a number (cp1252 bytes, decimal comma accepted, letters in either
    /// case). Only the first 255 bytes count, and a NUL byte ends the text.
    double evaluate(std::string_view text);
    /// The same with the variable X set to x first; X keeps that value afterwards.
    double evaluateWithX(std::string_view text, double x);

    FormulaVariables& variables() { return m_variables; }
    const FormulaVariables& variables() const { return m_variables; }

    static constexpr std::size_t kMaxTextLength = 255;

private:
    MathErrorHandler& m_mathErrors;
    FormulaVariables m_variables;
    FormulaRandom m_random;
    FormulaProgram m_program;
    std::string m_lastText;  ///< the text of the call before, recorded when it comes again
    bool m_running = false;
};

}  // namespace zepo
