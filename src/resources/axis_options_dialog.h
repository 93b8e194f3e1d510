#pragma once

// Templates 6 "X-Achse" and 7 "Y-Achse" (XOPT_PROC, YOPT_PROC), which share their controls:
// their numbers and the ids of those controls.

namespace zepo::axis_options_dialog {

constexpr int kXTemplate = 6;
constexpr int kYTemplate = 7;

enum Control : int {
    kMajor = 102,
    kMinor = 103,
    kValue = 104,
    kMajgrid = 105,
    kMingrid = 106,
    kLog = 107,
    kScaleShade = 108,
    kNoError = 109,
    kAbsolute = 110,
    kRelative = 111,
    kAbsText = 112,
    kRelText = 113,
    kAuto = 114,
    kManual = 115,
    kLow = 116,
    kHigh = 117,
    kStep = 118,
    kButtonLine = 119,
};

}  // namespace zepo::axis_options_dialog
