#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formula/formula_functions.h"
#include "formula/formula_variables.h"

namespace zepo {

class MathErrorHandler;

/// The arithmetic one interpretation of a text did, in the order it did it, as a stack program.
/// Which steps a text takes depends on its characters alone, never on values, so running the
/// program gives the interpreter's result bit for bit, with its library calls and math errors
/// in the same order; variables are read when the program runs.
class FormulaProgram {
public:
    enum class Code : uint8_t {
        Push,     ///< the number
        Load,     ///< a variable
        Negate,   ///< a sign before an operand
        AddZero,  ///< 0 + the first term
        SubZero,  ///< 0 - the first term
        Add,
        Sub,
        Mul,
        Div,  ///< a product divided by exactly 0 is 1
        Power,
        Call,
    };

    /// Starts recording for the text; until finish(), the program matches no text.
    void start();
    /// The recording is complete: the program stands for the text from now on.
    void finish(std::string_view text) {
        m_text.assign(text);
        m_complete = true;
    }
    bool matches(std::string_view text) const { return m_complete && text == m_text; }

    void push(double value) { append(Code::Push, 0, value, 1); }
    void load(char letter) { append(Code::Load, static_cast<uint8_t>(letter - 'A'), 0.0, 1); }
    void call(FormulaFunction function) {
        append(Code::Call, static_cast<uint8_t>(function), 0.0, 0);
    }
    /// An operation on the top (one operand) or the top two (the first pushed is the left one).
    void operation(Code code) {
        const bool binary = code == Code::Add || code == Code::Sub || code == Code::Mul ||
                            code == Code::Div || code == Code::Power;
        append(code, 0, 0.0, binary ? -1 : 0);
    }

    double run(const FormulaVariables& variables, MathErrorHandler& errors, FormulaRandom& random);

private:
    struct Step {
        Code code;
        uint8_t index;  ///< the variable or the function
        double value;
    };
    void append(Code code, uint8_t index, double value, int depthChange) {
        m_steps.push_back({code, index, value});
        m_depth += depthChange;
        if (m_depth > m_maxDepth) m_maxDepth = m_depth;
    }

    std::vector<Step> m_steps;
    std::vector<double> m_stack;
    int m_depth = 0;
    int m_maxDepth = 0;
    std::string m_text;
    bool m_complete = false;
};

}  // namespace zepo
