#pragma once

// Template 4 "Darstellungs-Optionen" (GRAF_PROC): its number and the ids of its controls.

namespace zepo::diagram_options_dialog {

constexpr int kTemplate = 4;

enum Control : int {
    kTitel = 101,
    kXachse = 102,
    kYachse = 103,
    kRahmen = 104,
    kNoMarker = 105,
    kNoLine = 106,
    kNoCurve = 107,
    kKreis = 108,
    kPunkt = 109,
    kRaute = 110,
    kKreuz = 111,
    kDirekt = 112,
    kBezier = 113,
    kSpline = 114,
    kRlin = 115,
    kRpot = 116,
    kRexp = 117,
    kRlog = 118,
    kRfunk = 119,
    kRadius = 120,
    kNotiz = 121,
};

}  // namespace zepo::diagram_options_dialog
