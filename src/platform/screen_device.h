#pragma once

#include "platform/canvas.h"

namespace zepo {

/// What a screen reports: its logical pixels, the dots per inch the desktop sets for them, and
/// the millimetres the hardware claims (0 when it claims none).
struct ScreenFacts {
    int logicalWidth = 640;
    int logicalHeight = 480;
    double logicalDpiX = 96;
    double logicalDpiY = 96;
    double reportedWidthMm = 0;
    double reportedHeightMm = 0;
};

/// The screen as a device at ratio: ratio times its logical pixels, on the millimetres those
/// cover at its logical dots per inch. The millimetres a screen reports play no part: projectors,
/// TVs and virtual screens report anything from none to metres.
DeviceSize screenDevice(const ScreenFacts& screen, double ratio);

}  // namespace zepo
