// A screen as the diagram's device: its logical pixels at the pixel ratio, on the millimetres
// of its logical dots per inch, whatever millimetres the hardware reports.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/screen_device.h"

namespace zepo {
namespace {

TEST(ScreenDevice, MillimetresComeFromTheLogicalResolution) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        ScreenFacts screen;
        double ratio;
        DeviceSize expected;
    };
    const Case cases[] = {
        // A 96-dpi X screen: the millimetres the server itself reports, so the picture stays.
        {{1024, 768, 96, 96, 271, 203}, 1, {1024, 768, 271, 203, 1}},
        {{1280, 1024, 96, 96, 339, 271}, 1, {1280, 1024, 339, 271, 1}},
        // Headless compositors, projectors and TVs report anything, or nothing.
        {{1920, 1080, 96, 96, 1920, 1080}, 1, {1920, 1080, 508, 286, 1}},
        {{1920, 1080, 96, 96, 1600, 900}, 1, {1920, 1080, 508, 286, 1}},
        {{1920, 1080, 96, 96, 0, 0}, 1, {1920, 1080, 508, 286, 1}},
        // At a ratio the same millimetres hold ratio times the pixels.
        {{960, 540, 96, 96, 290, 170}, 2, {1920, 1080, 254, 143, 2}},
        {{1280, 720, 96, 96, 163, 92}, 1.5, {1920, 1080, 339, 191, 1.5}},
        // A desktop set to 120 dpi has smaller millimetres per pixel.
        {{1200, 960, 120, 120, 0, 0}, 1, {1200, 960, 254, 203, 1}},
        // No usable resolution counts as 96 dpi; a screen without pixels still has one.
        {{1024, 768, 0, nan, 0, 0}, 1, {1024, 768, 271, 203, 1}},
        {{0, -5, 96, 96, 0, 0}, 1, {1, 1, 1, 1, 1}},
        {{INT_MAX, INT_MAX, 0.5, 2000, 0, 0}, 4, {INT_MAX, INT_MAX, 568188382, 27273042, 4}},
    };
    for (const Case& c : cases) {
        const DeviceSize d = screenDevice(c.screen, c.ratio);
        SCOPED_TRACE(std::to_string(c.screen.logicalWidth) + " px, " +
                     std::to_string(c.screen.reportedWidthMm) + " mm at " +
                     std::to_string(c.ratio));
        EXPECT_EQ(d.horzRes, c.expected.horzRes);
        EXPECT_EQ(d.vertRes, c.expected.vertRes);
        EXPECT_EQ(d.horzSizeMm, c.expected.horzSizeMm);
        EXPECT_EQ(d.vertSizeMm, c.expected.vertSizeMm);
        EXPECT_EQ(d.devicePixelRatio, c.expected.devicePixelRatio);
    }
}

}  // namespace
}  // namespace zepo
