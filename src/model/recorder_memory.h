#pragma once

// What the two recorders remember between openings, for the run of the program.

#include <array>
#include <cstdint>

namespace zepo {

/// The Y-t recorder's check states, in the order of kYtSavedControls.
constexpr std::array<int, 16> kYtSavedControls = {102, 103, 106, 107, 108, 109, 120, 121,
                                                  111, 112, 113, 114, 115, 116, 117, 118};

struct YtRecorderMemory {
    /// Stop, Einfachlauf, Eingang 1, Y-Linear and "1000" checked.
    std::array<int16_t, 16> checks = {1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
};

struct XyRecorderMemory {
    int16_t penDown = 1;
    int16_t gridOnNewSheet = 1;
    int16_t showCrossHair = 1;
    int16_t delayMs = 100;      ///< shown in the Delay edit when the dialog opens
    int16_t timerPeriodMs = 0;  ///< the period the timer runs with
};

struct RecorderMemory {
    YtRecorderMemory yt;
    XyRecorderMemory xy;
};

}  // namespace zepo
