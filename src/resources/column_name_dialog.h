#pragma once

// Template 21 "Spaltenname" (NAME_PROC): its number and the ids of its controls.

namespace zepo::column_name_dialog {

constexpr int kTemplate = 21;

enum Control : int {
    kNameField = 101,
};

}  // namespace zepo::column_name_dialog
