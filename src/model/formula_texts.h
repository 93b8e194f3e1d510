#pragma once

#include "platform/fixed_text.h"

namespace zepo {

/// The stored formula texts of the generators, transforms and the calculator.
struct FormulaTexts {
    FixedText<80> columnStart{"0"};
    FixedText<80> columnEnd{"2*PI"};
    FixedText<80> columnStep{"PI/50"};
    FixedText<80> yColumnFormula{"SIN(X)"};

    // The texts below travel in the settings profile; these are its defaults.
    /// "X-Achse umrechnen" (dialog 10), profile XCALC/Formel.
    FixedText<256> xCalcFormula{"X*X"};
    /// "Y-Achse umrechnen" (dialog 11), profile YCALC/Formel.
    FixedText<256> yCalcFormula{"Y+1"};
    /// "Achsen verknüpfen" (dialog 12), profile XYCALC/Formel.
    FixedText<256> xyCalcFormula{"Y=X*Y"};
    /// "Funktion" (dialog 13), the function curve's f(x), profile FUNKTION/Formel.
    FixedText<256> functionFormula{"(9,81/2)*x^2"};
    /// The calculator's expression f(x), profile RECHNER/Formel.
    FixedText<256> calculatorExpression{"e/me"};
    /// The calculator's x, itself an expression, profile RECHNER/Variable.
    FixedText<80> calculatorVariable{"Pi"};
};

}  // namespace zepo
