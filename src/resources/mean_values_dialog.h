#pragma once

// Template 9 "Mittelwerte" (MW_PROC): its number and the ids of its controls.

namespace zepo::mean_values_dialog {

constexpr int kTemplate = 9;

/// Four read-only value fields per axis, in the order mean, variance, standard deviation,
/// standard error.
enum Control : int {
    kFirstXValue = 110,  ///< .. 113
    kFirstYValue = 114,  ///< .. 117
};

constexpr int kValuesPerAxis = 4;
static_assert(kFirstYValue == kFirstXValue + kValuesPerAxis, "the eight fields run on");

}  // namespace zepo::mean_values_dialog
