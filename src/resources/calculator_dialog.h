#pragma once

// Template 18 "Rechner" (CALC_PROC): its number and the ids of its controls.

namespace zepo {

constexpr int kCalculatorDialog = 18;

namespace calculator_dialog {
enum Control : int {
    kExpressionField = 101,
    kVariableField = 102,
    kResultField = 103,
};
}  // namespace calculator_dialog

}  // namespace zepo
