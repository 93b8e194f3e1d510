#pragma once

#include "platform/fixed_text.h"

namespace zepo {

/// The stored formula texts of the generators, transforms and the calculator.
struct FormulaTexts {
    FixedText<80> columnStart{"0"};
    FixedText<80> columnEnd{"2*PI"};
    FixedText<80> columnStep{"PI/50"};
    FixedText<80> yColumnFormula{"SIN(X)"};
};

}  // namespace zepo
