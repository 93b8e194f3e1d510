#pragma once

// The formula dialogs: CRE2_PROC serves the five one-formula dialogs with one remembered
// record, CALC_PROC is the calculator.

#include <string>
#include <string_view>

#include "resources/calculator_dialog.h"
#include "resources/formula_dialog.h"
#include "state/dialog_runner.h"

namespace zepo {

struct AppState;

/// CRE2_PROC: field 101 shows and takes the stored formula of the template that runs
/// (app.currentDialog); all five share the record dialogMemory.cre2.
class FormulaDialog : public CommonDialog {
public:
    static constexpr int kFormulaField = formula_dialog::kFormulaField;

    explicit FormulaDialog(AppState& app);

protected:
    void fillControls(DialogControls& controls) override;
    bool readControls(DialogControls& controls) override;

private:
    AppState& m_app;
};

/// CALC_PROC: "&ENTER" (button 1) stores both texts, computes and shows the result in 103; the
/// dialog stays open until it is cancelled or closed.
class CalculatorDialog : public CommonDialog {
public:
    static constexpr int kExpressionField = calculator_dialog::kExpressionField;
    static constexpr int kVariableField = calculator_dialog::kVariableField;
    static constexpr int kResultField = calculator_dialog::kResultField;

    explicit CalculatorDialog(AppState& app);

protected:
    void fillControls(DialogControls& controls) override;
    bool readControls(DialogControls& controls) override;

private:
    AppState& m_app;
};

/// The calculator's result text: "%lf", or "%lg" when v is not 0 and |log10 |v|| > 6.
std::string calculatorResultText(double v);

}  // namespace zepo
