#pragma once

// Templates 10, 11, 12, 13 and 17 (CRE2_PROC), which share their controls: their numbers and
// the ids of those controls.

namespace zepo {

enum FormulaDialogId : int {
    kTransformXDialog = 10,  ///< "X-Achse umrechnen"
    kTransformYDialog = 11,  ///< "Y-Achse umrechnen"
    kLinkAxesDialog = 12,    ///< "Achsen verknüpfen"
    kFunctionDialog = 13,    ///< "Funktion"
    kYColumnDialog = 17,     ///< "Y-Spalte erzeugen"
};

namespace formula_dialog {
enum Control : int {
    kFormulaField = 101,  ///< multi-line
};
}  // namespace formula_dialog

}  // namespace zepo
