// The drawing state every canvas shares: save and restore, and fonts in logical pixels scaled
// to the device.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/stateful_canvas.h"
#include "support/recording_canvas.h"

namespace zepo {
namespace {

TEST(StatefulCanvas, FontsInLogicalPixelsAreScaledToTheDevice) {
    struct Case {
        const char* name;
        int16_t height;
        FontUnits units;
        double ratio;
        int16_t expected;
    };
    // Only logical heights are multiplied, and the sign stays: -13 at 2.0 gives -26, 16 at 1.25
    // gives 20. Height 0 counts as a cell of 16 once there is something to scale, so 1.5 gives 24,
    // but at 1.0 it stays 0. 32000 * 4 = 128000 does not fit int16_t and ends at 32767.
    const Case cases[] = {
        {"device pixels stay", -13, FontUnits::DevicePixels, 2.0, -13},
        {"character height doubles", -13, FontUnits::LogicalPixels, 2.0, -26},
        {"cell height at 1.25", 16, FontUnits::LogicalPixels, 1.25, 20},
        {"default cell at 1.5", 0, FontUnits::LogicalPixels, 1.5, 24},
        {"default cell at 1 stays 0", 0, FontUnits::LogicalPixels, 1.0, 0},
        {"largest height is clamped", 32000, FontUnits::LogicalPixels, 4.0, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogFont f;
        f.lfHeight = c.height;
        EXPECT_EQ(deviceFontOf(f, c.units, c.ratio).lfHeight, c.expected);
    }
}

TEST(StatefulCanvas, RestoreBringsBackFontClipAndModes) {
    test::RecordingCanvas canvas(DeviceSize{}.scaledTo(2), FontUnits::LogicalPixels);
    // No font has been set yet: the default cell of 16 is doubled to 32.
    EXPECT_EQ(canvas.textMetrics().tmHeight, 32);
    canvas.save();
    LogFont f;
    f.lfHeight = -10;
    canvas.setFont(f);
    canvas.setClipRect(Rect{1, 2, 3, 4});
    canvas.setBkMode(BkMode::Transparent);
    EXPECT_EQ(canvas.textMetrics().tmHeight, 20);
    canvas.restore();
    EXPECT_EQ(canvas.textMetrics().tmHeight, 32);
    // No clip was set at the time of the save, so restore has to remove the later one, not just
    // swap rectangles.
    EXPECT_FALSE(canvas.hasClip());
    EXPECT_EQ(canvas.bkMode(), BkMode::Opaque);
    canvas.restore();  // one more than saved: nothing happens
    EXPECT_EQ(canvas.devicePixelRatio(), 2.0);
}

TEST(StatefulCanvas, PixelRatiosAreKeptBetweenOneAndFour) {
    struct Case {
        const char* name;
        double ratio;
        double expected;
        int horzRes;
    };
    // The width is 640 times the ratio after limiting, so 12.0 gives 4 * 640 = 2560. NaN needs its
    // own case because it fails every ordered comparison and would slip through a plain clamp.
    const Case cases[] = {{"1", 1.0, 1.0, 640},       {"1.25", 1.25, 1.25, 800},
                          {"4", 4.0, 4.0, 2560},      {"above 4", 12.0, 4.0, 2560},
                          {"below 1", 0.5, 1.0, 640}, {"NaN", NAN, 1.0, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeviceSize d = DeviceSize{}.scaledTo(c.ratio);
        EXPECT_EQ(d.devicePixelRatio, c.expected);
        EXPECT_EQ(d.horzRes, c.horzRes);
        EXPECT_EQ(d.horzSizeMm, 208);  // the same screen, more pixels on it
    }
}

}  // namespace
}  // namespace zepo
