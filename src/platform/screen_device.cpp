#include "platform/screen_device.h"

#include <algorithm>
#include <cmath>

namespace zepo {
namespace {

/// Millimetres rounded as an X server reports them, so a 96-dpi screen keeps its picture.
int millimetres(int pixels, double dpi) {
    if (!(dpi >= 1.0 && dpi <= 10000.0)) dpi = 96.0;
    const double mm = std::round(pixels * 25.4 / dpi);
    return mm >= 2147483647.0 ? 2147483647 : std::max(1, static_cast<int>(mm));
}

}  // namespace

DeviceSize screenDevice(const ScreenFacts& screen, double ratio) {
    DeviceSize d;
    d.horzRes = std::max(1, screen.logicalWidth);
    d.vertRes = std::max(1, screen.logicalHeight);
    d.horzSizeMm = millimetres(d.horzRes, screen.logicalDpiX);
    d.vertSizeMm = millimetres(d.vertRes, screen.logicalDpiY);
    d.devicePixelRatio = 1.0;
    // The same millimetres hold ratio times the pixels.
    return d.scaledTo(ratio);
}

}  // namespace zepo
