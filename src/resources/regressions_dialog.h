#pragma once

// Template 8 "Regressionen" (REG_PROC): its number and the ids of its controls.

namespace zepo::regressions_dialog {

constexpr int kTemplate = 8;

enum Control : int {
    kLinearLine = 105,  ///< "LIN:", then "POT:" 106, "EXP:" 107 and "LOG:" 108
    kPowerLine = 106,
    kExponentialLine = 107,
    kLogarithmicLine = 108,
};

}  // namespace zepo::regressions_dialog
