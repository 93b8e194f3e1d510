#include "formula/formula_program.h"

namespace zepo {

void FormulaProgram::start() {
    m_complete = false;
    m_text.clear();
    m_steps.clear();
    m_depth = m_maxDepth = 0;
}

// The dispatch loop's speed depends on where the linker puts it (43 or 74 ns an evaluation of
// the same short text, by placement alone): from the start of a cache line it stays at the fast
// end.
[[gnu::aligned(64)]] double FormulaProgram::run(const FormulaVariables& variables,
                                                MathErrorHandler& errors, FormulaRandom& random) {
    if (m_stack.size() < static_cast<std::size_t>(m_maxDepth) + 1)
        m_stack.resize(static_cast<std::size_t>(m_maxDepth) + 1);
    // top points at the topmost value; the slot below the first stays unused.
    double* top = m_stack.data();
    for (const Step& s : m_steps) {
        switch (s.code) {
            case Code::Push:
                *++top = s.value;
                break;
            case Code::Load:
                *++top = variables.letters[s.index];
                break;
            case Code::Negate:
                *top = -*top;
                break;
            case Code::AddZero:
                *top = 0.0 + *top;
                break;
            case Code::SubZero:
                *top = 0.0 - *top;
                break;
            case Code::Add:
                --top;
                *top += top[1];
                break;
            case Code::Sub:
                --top;
                *top -= top[1];
                break;
            case Code::Mul:
                --top;
                *top *= top[1];
                break;
            case Code::Div:
                --top;
                *top = top[1] == 0.0 ? 1.0 : *top / top[1];
                break;
            case Code::Power:
                --top;
                *top = formulaPower(*top, top[1], errors);
                break;
            case Code::Call:
                *top = applyFormulaFunction(static_cast<FormulaFunction>(s.index), *top, errors,
                                            random);
                break;
        }
    }
    return *top;
}

}  // namespace zepo
