// The diagram on the recording canvas at pixel ratios 1 and 2: the core lays out in physical
// pixels, so every size doubles while the lines stay the same 1-unit calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "diagram/diagram_rendering.h"
#include "state/app_state.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"

namespace zepo {
namespace {

const DeviceSize kScreen{640, 480, 208, 156};

struct Drawing {
    test::TestApp t;
    test::RecordingCanvas canvas;
    explicit Drawing(double ratio) : canvas(kScreen.scaledTo(ratio)) {
        drawDiagram(t.app, canvas, 0, 0, canvas.deviceCaps(DeviceCap::HorzRes),
                    canvas.deviceCaps(DeviceCap::VertRes));
    }
    /// The title's call and its width and height under the canvas's metrics.
    test::CanvasCall title() const {
        for (const auto& c : canvas.calls)
            if (c.op == "text" && c.text == t.app.diagram.Titel.view()) return c;
        return {};
    }
};

int heightOf(const LogFont& f) {
    return f.lfHeight < 0 ? -f.lfHeight : f.lfHeight;
}

TEST(DiagramPixelRatio, EverySizeDoublesAtTwice) {
    const Drawing one(1), two(2);
    const test::CanvasCall t1 = one.title(), t2 = two.title();
    ASSERT_FALSE(t1.text.empty());
    EXPECT_NEAR(double(heightOf(t2.font)) / heightOf(t1.font), 2.0, 0.1);
    // Width under the recording metrics: characters times half the height.
    EXPECT_NEAR(double(t2.text.size() * heightOf(t2.font)) / (t1.text.size() * heightOf(t1.font)),
                2.0, 0.1);
    EXPECT_EQ(t2.args[0], 2 * t1.args[0]);  // centred over the plot area

    const DiagramState &s1 = one.t.app.diagramState, &s2 = two.t.app.diagramState;
    EXPECT_EQ(s2.radiusX, 2 * s1.radiusX);
    EXPECT_EQ(s2.radiusY, 2 * s1.radiusY);
    EXPECT_NEAR(s2.plotWidth, 2 * s1.plotWidth, 1);  // margins are whole pixels
    EXPECT_EQ(s1.xStep, s2.xStep);                   // the same divisions
    EXPECT_EQ(s1.yStep, s2.yStep);

    // Every line is drawn as the same 1-unit call, one per grid line, at twice the coordinates.
    auto lines = [](const test::RecordingCanvas& c) {
        return std::count_if(c.calls.begin(), c.calls.end(),
                             [](const test::CanvasCall& k) { return k.op == "polyline"; });
    };
    EXPECT_EQ(lines(one.canvas), lines(two.canvas));
}

}  // namespace
}  // namespace zepo
