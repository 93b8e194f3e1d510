#include "formula/formula_evaluator.h"

#include "formula/formula_fold.h"
#include "formula/formula_number.h"
#include "formula/formula_program.h"
#include "state/math_error_notice.h"

namespace zepo {

namespace {

// Physical constants, recognised at the start of an operand.
constexpr double kPi = 3.141592653589793;
constexpr double kElementaryCharge = 1.6021892e-19;  // C
constexpr double kPlanck = 6.626176e-34;             // J·s
constexpr double kGravitation = 6.672e-11;           // m³/(kg·s²)
constexpr double kLightSpeed = 299792458.0;          // m/s
constexpr double kElectronMass = 9.109534e-31;       // kg
constexpr double kMolarVolume = 0.02241383;          // m³/mol
constexpr double kAvogadro = 6.022045e23;            // 1/mol
constexpr double kBoltzmann = 1.380662e-23;          // J/K
constexpr double kAtomicMass = 1.6605655e-27;        // kg

bool isLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool startsNumber(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

const char* skipSpaces(const char* p) {
    while (*p == ' ')
        ++p;
    return p;
}

// A value read and where reading goes on. Small enough to come back in two registers: the
// position never makes a round trip through memory between two characters.
struct Read {
    double value;
    const char* next;
};

/// One evaluation: its own working copy, so that an evaluation started while another one waits
/// (a repaint during the math-error notice) cannot disturb it.
///
/// Every level returns with `next` at its look-ahead character, spaces skipped: the operator
/// that follows, or the ")" or the end that closes the level. An operator is consumed by the
/// level that takes it; a ")" only by the parenthesis or call that it closes; the end never.
class Parser {
public:
    Parser(std::string_view text, FormulaVariables& variables, MathErrorHandler& errors,
           FormulaRandom& random, FormulaProgram* program)
        : m_variables(variables), m_errors(errors), m_random(random), m_program(program) {
        const std::size_t n = text.size() < FormulaEvaluator::kMaxTextLength
                                  ? text.size()
                                  : FormulaEvaluator::kMaxTextLength;
        // A NUL byte inside the text needs no search: reading stops at the first NUL anyway,
        // exactly as at the terminator.
        foldFormulaText(text.data(), n, m_text);
        m_text[n] = '\0';
    }

    double evaluate() { return expression(m_text).value; }

private:
    Read expression(const char* p);
    // The steps between two operands run once per character or so: kept inline also where the
    // optimiser would not (plain -O2), where that saves a fifth of the time.
    [[gnu::always_inline]] inline Read term(const char* p);
    [[gnu::always_inline]] inline Read power(const char* p);
    [[gnu::always_inline]] inline Read operand(const char* p);
    Read operandValue(const char* p);
    Read letterOperand(const char* p);
    Read nameOperand(const char* p);
    Read constant(double value, const char* next) {
        if (m_program) m_program->push(value);
        return {value, next};
    }
    Read parenthesised(const char* p);
    bool going(const char* p) const { return !m_noOperand && *p != ')' && *p != '\0'; }

    char m_text[FormulaEvaluator::kMaxTextLength + 1];
    /// A character stood where an operand must start: the operand is 0 and the evaluation ends
    /// with what every level has so far.
    bool m_noOperand = false;
    FormulaVariables& m_variables;
    MathErrorHandler& m_errors;
    FormulaRandom& m_random;
    /// Where the arithmetic is recorded, if anywhere.
    FormulaProgram* m_program;
};

// A sum of terms, up to the end of the text or the ")" that closes it. A sign before the first
// term is taken here; a character between terms that is neither "+" nor "-" (such as "=")
// counts as "+".
Read Parser::expression(const char* p) {
    p = skipSpaces(p);
    char sign = '+';
    if (*p == '+' || *p == '-') sign = *p++;
    double sum = 0.0;
    for (bool first = true;; first = false) {
        const Read t = term(p);
        if (sign == '-')
            sum -= t.value;
        else
            sum += t.value;
        if (m_program) {
            using C = FormulaProgram::Code;
            m_program->operation(sign == '-' ? (first ? C::SubZero : C::Sub)
                                             : (first ? C::AddZero : C::Add));
        }
        p = t.next;
        if (!going(p)) return {sum, p};
        sign = *p++;
    }
}

// A product; dividing by exactly 0 sets the product to 1 instead.
Read Parser::term(const char* p) {
    Read r = power(p);
    while (!m_noOperand && (*r.next == '*' || *r.next == '/')) {
        const char op = *r.next;
        const Read factor = power(r.next + 1);
        if (m_program)
            m_program->operation(op == '*' ? FormulaProgram::Code::Mul : FormulaProgram::Code::Div);
        if (op == '*')
            r.value *= factor.value;
        else if (factor.value == 0.0)
            r.value = 1.0;
        else
            r.value /= factor.value;
        r.next = factor.next;
    }
    return r;
}

// A chain of powers, worked from left to right: 2^3^2 is 64.
Read Parser::power(const char* p) {
    Read r = operand(p);
    while (!m_noOperand && *r.next == '^') {
        const Read exponent = operand(r.next + 1);
        if (m_program) m_program->operation(FormulaProgram::Code::Power);
        r.value = formulaPower(r.value, exponent.value, m_errors);
        r.next = exponent.next;
    }
    return r;
}

Read Parser::operand(const char* p) {
    const Read r = operandValue(p);
    return {r.value, skipSpaces(r.next)};
}

Read Parser::operandValue(const char* p) {
    p = skipSpaces(p);
    const char c = *p;
    if (startsNumber(c) || ((c == '+' || c == '-') && startsNumber(p[1]))) {
        const FormulaNumber number = readFormulaNumber(p);
        if (m_program) m_program->push(number.value);
        return {number.value, p + number.length};
    }
    if (c == '+' || c == '-') {
        // A sign before a name or a parenthesis inside a term ('3*-X') belongs to that operand.
        const Read r = operandValue(p + 1);
        if (m_program && c == '-') m_program->operation(FormulaProgram::Code::Negate);
        return {c == '-' ? -r.value : r.value, r.next};
    }
    if (c == '(') return parenthesised(p + 1);
    if (isLetter(c)) return letterOperand(p);
    m_noOperand = true;
    if (m_program) m_program->push(0.0);
    return {0.0, p};
}

// The expression after a "(" and the ")" that closes it, if there is one: the end of the text
// closes every parenthesis.
Read Parser::parenthesised(const char* p) {
    Read r = expression(p);
    if (*r.next == ')' && !m_noOperand) ++r.next;
    return r;
}

// The constants, then names. Reading one character beyond a letter is safe: at worst it is the
// terminator.
Read Parser::letterOperand(const char* p) {
    const char next = p[1];
    switch (p[0]) {
        case 'P':
            if (next == 'I') return constant(kPi, p + 2);
            break;
        case 'E':
            if (next != 'X') return constant(kElementaryCharge, p + 1);
            break;
        case 'H':
            return constant(kPlanck, p + 1);
        case 'G':
            if (next != 'A') return constant(kGravitation, p + 1);
            break;
        case 'C':
            if (next != 'O') return constant(kLightSpeed, p + 1);
            break;
        case 'M':
            if (next == 'E') return constant(kElectronMass, p + 2);
            break;
        case 'V':
            if (next == 'M') return constant(kMolarVolume, p + 2);
            break;
        case 'N':
            if (next == 'A') return constant(kAvogadro, p + 2);
            break;
        case 'K':
            return constant(kBoltzmann, p + 1);
        case 'U':
            return constant(kAtomicMass, p + 1);
        default:
            break;
    }
    return nameOperand(p);
}

// A function call when the name runs up to a "(" (spaces in it make it unknown, and an unknown
// function is its argument), otherwise the variable of its first letter.
Read Parser::nameOperand(const char* p) {
    const char* end = p;
    while (isLetter(*end))
        ++end;
    const char* open = end;
    while (*open == ' ' || isLetter(*open))
        ++open;
    if (*open != '(') {
        if (m_program) m_program->load(*p);
        return {m_variables[*p], end};
    }
    const FormulaFunction function =
        findFormulaFunction(std::string_view(p, static_cast<std::size_t>(open - p)));
    const Read argument = parenthesised(open + 1);
    if (m_program) m_program->call(function);
    return {applyFormulaFunction(function, argument.value, m_errors, m_random), argument.next};
}

}  // namespace

double FormulaEvaluator::evaluate(std::string_view text) {
    const std::string_view counted = text.substr(0, kMaxTextLength);
    // A nested evaluation (a repaint while a math-error notice waits) interprets, leaving the
    // program that runs below it alone.
    if (m_running) return Parser(counted, m_variables, m_mathErrors, m_random, nullptr).evaluate();
    m_running = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{m_running};
    if (m_program.matches(counted)) return m_program.run(m_variables, m_mathErrors, m_random);
    // The same text again and again is the common case (a column, a curve): its second call
    // records what it computes, later ones run the record. A text met once is only interpreted:
    // recording costs more than it saves there (texts taking turns, a typed value).
    if (counted != m_lastText) {
        m_lastText.assign(counted);
        return Parser(counted, m_variables, m_mathErrors, m_random, nullptr).evaluate();
    }
    m_program.start();
    const double value =
        Parser(counted, m_variables, m_mathErrors, m_random, &m_program).evaluate();
    m_program.finish(counted);
    return value;
}

double FormulaEvaluator::evaluateWithX(std::string_view text, double x) {
    m_variables['X'] = x;
    return evaluate(text);
}

}  // namespace zepo
