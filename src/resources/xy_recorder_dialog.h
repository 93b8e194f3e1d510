#pragma once

// Template 23, the XY recorder (XY_PROC): its number and the ids of its controls.

namespace zepo {

constexpr int kXyRecorderDialog = 23;

enum XyControl : int {
    XySheet = 101,
    XyEmptySheet = 103,
    XyGridSheet = 104,
    XyDelay = 106,
    XyCrossHairOn = 112,
    XyCrossHairOff = 113,
    XyPenUp = 114,
    XyPenDown = 115,
    XyPointCount = 130,
    XyE1Volts = 190,
    XyE2Volts = 195,
    XyToPlotter = 3,
};

}  // namespace zepo
