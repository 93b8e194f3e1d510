#include "formula/formula_evaluator.h"

#include <cstring>

#include "app/math_error_notice.h"
#include "formula/formula_number.h"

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

// Why the reading of a level ended.
enum class Stop : int8_t {
    Going = 0,
    Closed = -1,     // the end of the text or a ")" was read
    NoOperand = -2,  // a character where an operand must start; ends the whole evaluation
};

/// One evaluation: its own working copy and position, so that an evaluation started while
/// another one waits (a repaint during the math-error notice) cannot disturb it.
class Parser {
public:
    Parser(std::string_view text, FormulaVariables& variables, MathErrorHandler& errors,
           FormulaRandom& random)
        : m_variables(variables), m_errors(errors), m_random(random) {
        std::size_t n = text.size() < FormulaEvaluator::kMaxTextLength
                            ? text.size()
                            : FormulaEvaluator::kMaxTextLength;
        const char* nul = static_cast<const char*>(std::memchr(text.data(), '\0', n));
        if (nul) n = static_cast<std::size_t>(nul - text.data());
        for (std::size_t i = 0; i < n; ++i) {
            char c = text[i];
            if (c == ',')
                c = '.';
            else if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            m_text[i] = c;
        }
        m_text[n] = '\0';
    }

    double expression();

private:
    void lookAhead();
    void skipSpaces() {
        while (m_text[m_pos] == ' ')
            ++m_pos;
    }
    void closeParenthesis() {
        if (m_stop == Stop::Closed && m_look == ')') m_stop = Stop::Going;
    }
    double term();
    double power();
    double operand();
    double operandValue();
    double letterOperand();
    double nameOperand();

    char m_text[FormulaEvaluator::kMaxTextLength + 1];
    uint16_t m_pos = 0;
    uint16_t m_lookPos = 0;  // where the look-ahead character stands
    char m_look = '\0';
    Stop m_stop = Stop::Going;
    FormulaVariables& m_variables;
    MathErrorHandler& m_errors;
    FormulaRandom& m_random;
};

// Skips spaces and takes the next character; never moves past the terminator. A stop already
// set is kept: after a missing operand nothing is read on.
void Parser::lookAhead() {
    skipSpaces();
    m_lookPos = m_pos;
    m_look = m_text[m_pos];
    if (m_look == '\0') {
        if (m_stop == Stop::Going) m_stop = Stop::Closed;
        return;
    }
    if (m_look == ')' && m_stop == Stop::Going) m_stop = Stop::Closed;
    ++m_pos;
}

// A sum of terms, up to the end of the text or the ")" that closes it. A character between
// terms that is neither "+" nor "-" (such as "=") counts as "+".
double Parser::expression() {
    lookAhead();
    char sign = m_look;
    if (sign != '+' && sign != '-') m_pos = m_lookPos;
    double sum = 0.0;
    for (;;) {
        const double t = term();
        if (sign == '-')
            sum -= t;
        else
            sum += t;
        if (m_stop != Stop::Going) break;
        sign = m_look;
    }
    return sum;
}

// A product; dividing by exactly 0 sets the product to 1 instead.
double Parser::term() {
    double product = power();
    while (m_stop == Stop::Going && (m_look == '*' || m_look == '/')) {
        const char op = m_look;
        const double factor = power();
        if (op == '*')
            product *= factor;
        else if (factor == 0.0)
            product = 1.0;
        else
            product /= factor;
    }
    return product;
}

// A chain of powers, worked from left to right: 2^3^2 is 64.
double Parser::power() {
    double base = operand();
    while (m_stop == Stop::Going && m_look == '^')
        base = formulaPower(base, operand(), m_errors);
    return base;
}

double Parser::operand() {
    const double value = operandValue();
    lookAhead();
    return value;
}

double Parser::operandValue() {
    skipSpaces();
    const char c = m_text[m_pos];
    if (startsNumber(c) || ((c == '+' || c == '-') && startsNumber(m_text[m_pos + 1]))) {
        const FormulaNumber number = readFormulaNumber(m_text + m_pos);
        m_pos = static_cast<uint16_t>(m_pos + number.length);
        return number.value;
    }
    if (c == '+' || c == '-') {
        // A sign before a name or a parenthesis inside a term ('3*-X') belongs to that operand.
        ++m_pos;
        const double value = operandValue();
        return c == '-' ? -value : value;
    }
    if (c == '(') {
        ++m_pos;
        const double value = expression();
        closeParenthesis();
        return value;
    }
    if (isLetter(c)) return letterOperand();
    m_stop = Stop::NoOperand;
    return 0.0;
}

// The constants, then names. Reading one character beyond a letter is safe: at worst it is the
// terminator.
double Parser::letterOperand() {
    const char next = m_text[m_pos + 1];
    double value = 0.0;
    int length = 0;
    switch (m_text[m_pos]) {
        case 'P':
            if (next == 'I') value = kPi, length = 2;
            break;
        case 'E':
            if (next != 'X') value = kElementaryCharge, length = 1;
            break;
        case 'H':
            value = kPlanck, length = 1;
            break;
        case 'G':
            if (next != 'A') value = kGravitation, length = 1;
            break;
        case 'C':
            if (next != 'O') value = kLightSpeed, length = 1;
            break;
        case 'M':
            if (next == 'E') value = kElectronMass, length = 2;
            break;
        case 'V':
            if (next == 'M') value = kMolarVolume, length = 2;
            break;
        case 'N':
            if (next == 'A') value = kAvogadro, length = 2;
            break;
        case 'K':
            value = kBoltzmann, length = 1;
            break;
        case 'U':
            value = kAtomicMass, length = 1;
            break;
        default:
            break;
    }
    if (length == 0) return nameOperand();
    m_pos = static_cast<uint16_t>(m_pos + length);
    return value;
}

// A function call when the name runs up to a "(" (spaces in it make it unknown, and an unknown
// function is its argument), otherwise the variable of its first letter.
double Parser::nameOperand() {
    const uint16_t start = m_pos;
    uint16_t end = start;
    while (isLetter(m_text[end]))
        ++end;
    uint16_t open = end;
    while (m_text[open] == ' ' || isLetter(m_text[open]))
        ++open;
    if (m_text[open] != '(') {
        m_pos = end;
        return m_variables[m_text[start]];
    }
    const FormulaFunction function =
        findFormulaFunction(std::string_view(m_text + start, open - start));
    m_pos = static_cast<uint16_t>(open + 1);
    const double argument = expression();
    closeParenthesis();
    return applyFormulaFunction(function, argument, m_errors, m_random);
}

}  // namespace

double FormulaEvaluator::evaluate(std::string_view text) {
    Parser parser(text, m_variables, m_mathErrors, m_random);
    return parser.expression();
}

double FormulaEvaluator::evaluateWithX(std::string_view text, double x) {
    m_variables['X'] = x;
    return evaluate(text);
}

}  // namespace zepo
