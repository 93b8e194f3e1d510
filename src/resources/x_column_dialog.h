#pragma once

// Template 16 "X-Spalte erzeugen" (CREA_PROC): its number and the ids of its controls.

namespace zepo::x_column_dialog {

constexpr int kTemplate = 16;

enum Control : int {
    kStartField = 101,
    kEndField = 102,
    kStepField = 103,
    kFieldShade = 104,
};

}  // namespace zepo::x_column_dialog
