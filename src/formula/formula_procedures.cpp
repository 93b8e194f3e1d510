/*
 * Moves formula texts between the dialogs' fields and app.formulaTexts, and computes the
 * calculator's result. FormulaDialog picks its text by app.currentDialog both when it fills and
 * when it reads, so that value must name the same template at both times. CalculatorDialog stores
 * its two texts, evaluates them from the store and shows the value through calculatorResultText.
 */
#include "formula/formula_procedures.h"

#include <cmath>
#include <cstdio>

#include "formula/formula_evaluator.h"
#include "state/app_state.h"

namespace zepo {
namespace {

/// The stored formula of a CRE2_PROC template, written through the FixedText's own limit
/// (255 characters, 79 for the Y-column formula).
template <typename Apply>
void withStoredFormula(FormulaTexts& texts, int templateId, Apply apply) {
    // Any other id calls nothing: the field stays unfilled and typed text is dropped.
    switch (templateId) {
        case kTransformXDialog:
            apply(texts.xCalcFormula);
            break;
        case kTransformYDialog:
            apply(texts.yCalcFormula);
            break;
        case kLinkAxesDialog:
            apply(texts.xyCalcFormula);
            break;
        case kFunctionDialog:
            apply(texts.functionFormula);
            break;
        case kYColumnDialog:
            apply(texts.yColumnFormula);
            break;
        default:
            break;
    }
}

}  // namespace

FormulaDialog::FormulaDialog(AppState& app) : CommonDialog(app.dialogMemory.cre2), m_app(app) {}

void FormulaDialog::fillControls(DialogControls& controls) {
    withStoredFormula(m_app.formulaTexts, m_app.currentDialog,
                      [&](const auto& text) { controls.setItemText(kFormulaField, text.text()); });
}

bool FormulaDialog::readControls(DialogControls& controls) {
    const std::string typed = controls.itemText(kFormulaField);
    // The stored texts differ in capacity, so the lambda takes auto& and is compiled for each
    // size.
    withStoredFormula(m_app.formulaTexts, m_app.currentDialog, [&](auto& text) { text = typed; });
    return true;
}

CalculatorDialog::CalculatorDialog(AppState& app)
    : CommonDialog(app.dialogMemory.calc), m_app(app) {}

void CalculatorDialog::fillControls(DialogControls& controls) {
    controls.setItemText(kExpressionField, m_app.formulaTexts.calculatorExpression.text());
    controls.setItemText(kVariableField, m_app.formulaTexts.calculatorVariable.text());
    controls.setItemText(kResultField, "");
}

bool CalculatorDialog::readControls(DialogControls& controls) {
    FormulaTexts& texts = m_app.formulaTexts;
    texts.calculatorExpression = controls.itemText(kExpressionField);
    texts.calculatorVariable = controls.itemText(kVariableField);
    // The variable text is a formula too and must come first, because its value is the X of the
    // expression: "PI/2" and "2*X" give 3.141593.
    const double x = m_app.formula.evaluate(texts.calculatorVariable.view());
    const double v = m_app.formula.evaluateWithX(texts.calculatorExpression.view(), x);
    controls.setItemText(kResultField, Cp1252View(calculatorResultText(v)));
    return false;  // the calculator stays open for the next expression
}

// 1000000 has a logarithm of exactly 6 and prints as "1000000.000000"; 2500000 has about 6.4 and
// prints as "2.5e+06". Zero is tested first, so log10 never sees it.
std::string calculatorResultText(double v) {
    // NaN fails the comparison and is printed fixed ("nan"); an infinity takes "%lg" ("inf").
    const bool farFromOne = v != 0.0 && std::fabs(std::log10(std::fabs(v))) > 6.0;
    char buffer[64];  // "%lf" only meets |v| <= 1e6 here
    if (farFromOne)
        std::snprintf(buffer, sizeof buffer, "%lg", v);
    else
        std::snprintf(buffer, sizeof buffer, "%lf", v);
    return buffer;
}

}  // namespace zepo
