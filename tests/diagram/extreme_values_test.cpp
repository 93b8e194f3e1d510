// Whatever the point list and the table hold, scaling, drawing and smoothing finish and stay in
// range; tools/zepo-test runs these under AddressSanitizer and UndefinedBehaviorSanitizer too,
// which check every conversion on the way.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "diagram/diagram_rendering.h"
#include "model/point_list.h"
#include "state/app_state.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double big = 1e300;
constexpr double maxD = std::numeric_limits<double>::max();
constexpr double tiny = std::numeric_limits<double>::denorm_min();
// A window position plus twice a clamped 16-bit length: far from int overflow in any backend.
constexpr int kReach = 70000;

struct Settings {
    std::string name;
    bool xLog, yLog, xBars, yBars, manual;
};

TEST(ExtremeValues, DrawingAlwaysFinishes) {
    struct Case {
        std::string name;
        std::vector<double> x, y;
    };
    const std::vector<Case> cases = {
        {"infinities", {1, inf, -inf, 4, 5}, {inf, 2, -inf, 1, 0}},
        {"NaN first", {nan, 1, 2, 3, 4}, {1, nan, 3, 4, 5}},
        {"NaN inside", {1, 2, nan, 4, 5}, {1, 2, 3, nan, 5}},
        {"1e300 and -1e300", {-big, 0, big, 1, 2}, {big, -big, 0, 1, 2}},
        {"the largest doubles", {-maxD, maxD, 0, 1, 2}, {maxD, -maxD, 1, 2, 3}},
        {"just below the largest double", {-maxD, maxD / 2, 0, 1, 2}, {0, 1, -maxD, 2, 3}},
        {"far outside the 16-bit range", {0, 1, 2, 3, 1e-9}, {0, 1, 2, 3, 1e9}},
        {"denormals", {0, tiny, 2 * tiny, 3 * tiny, 4 * tiny}, {0, tiny, 0, tiny, 0}},
        {"a huge value among small ones", {1, 2, 3, 4, 5, 6}, {1, 2, 1e200, 4, 5, -3}},
        {"negative and zero on log axes", {-5, 0, 1, 10, 100}, {-1, 0, 1, 10, 100}},
        {"tiny range at a huge offset", {1e16, 1e16 + 2, 1e16 + 4, 1e16 + 6}, {1, 2, 3, 4}},
    };
    const std::vector<Settings> settings = {
        {"linear", false, false, false, false, false},
        {"log X and Y", true, true, false, false, false},
        {"error bars on both", false, false, true, true, false},
        {"log with error bars", true, true, true, true, false},
        {"manual limits with a tiny step", false, false, false, true, true},
        {"manual log axes from 0", true, true, false, false, true},
    };
    for (const auto& c : cases) {
        for (const auto& st : settings) {
            SCOPED_TRACE(c.name + ", " + st.name);
            test::TestApp t;
            AppState& app = t.app;
            PointList& p = *app.currentPoints;
            p.count = int16_t(c.x.size());
            for (std::size_t i = 0; i < c.x.size(); ++i) {
                p.x[i] = c.x[i];
                p.y[i] = c.y[i];
            }
            computeExtents(app, p);
            Column& b = (*app.table)[2];
            b.plotMarker() = '#';
            b.count = int16_t(c.y.size());
            for (std::size_t i = 0; i < c.y.size(); ++i)
                b.values[i] = c.y[c.y.size() - 1 - i];

            DiagramSettings& d = app.diagram;
            d.Exakt = d.Gemittel = 1;
            d.xAxis.log = st.xLog;
            d.yAxis.log = st.yLog;
            d.xAxis.mingrid = d.yAxis.mingrid = 1;
            if (st.xBars) d.xAxis.n = 0, d.xAxis.r = 1, d.xAxis.rel = "150";
            if (st.yBars) d.yAxis.n = 0, d.yAxis.a = 1, d.yAxis.abs = "1e308";
            if (st.manual) {
                d.xAxis.autoScale = d.yAxis.autoScale = 0;
                d.xAxis.umn = d.yAxis.umn = 0;
                d.xAxis.umx = d.yAxis.umx = 1e6;
                d.xAxis.uein = d.yAxis.uein = 1e-6;
            }
            test::RecordingCanvas canvas;
            drawDiagram(app, canvas, 0, 0, 600, 400);
            EXPECT_LT(canvas.calls.size(), 200000u);
            for (const auto& call : canvas.calls)
                for (int v : call.args)
                    ASSERT_TRUE(v >= -kReach && v <= kReach) << call.op;
        }
    }
}

// Any window and any marker radius: the coordinates stay within reach, the diagram clips only
// inside its window, and it leaves the canvas and the cursor as it found them, for the next drawing
// on the same canvas. A huge radius makes the division marks as long as the 16-bit range allows.
TEST(ExtremeValues, OddWindowsAndRadii) {
    struct Case {
        std::string name;
        int x, y, w, h;
        double radius;
    };
    const std::vector<Case> cases = {
        {"empty window", 0, 0, 0, 0, 1},           {"one pixel", 0, 0, 1, 1, 1},
        {"negative size", 10, 10, -300, -200, 1},  {"offset far out", 32000, 32000, 600, 400, 1},
        {"largest window", 0, 0, 32767, 32767, 1}, {"huge radius", 0, 0, 600, 400, 1e300},
        {"NaN radius", 0, 0, 600, 400, nan},
    };
    for (const auto& c : cases) {
        for (int16_t count : {0, 5}) {
            SCOPED_TRACE(c.name + ", " + std::to_string(count) + " points");
            test::TestApp t;
            PointList& p = *t.app.currentPoints;
            p.count = count;
            for (int i = 0; i < count; ++i) {
                p.x[i] = i + 1;
                p.y[i] = (i + 1) * (i + 1);
            }
            computeExtents(t.app, p);
            t.app.diagram.Radius = c.radius;
            t.app.diagram.Exakt = t.app.diagram.Gemittel = 1;
            test::RecordingCanvas canvas;
            const bool scaled = drawDiagram(t.app, canvas, c.x, c.y, c.w, c.h);

            for (const auto& call : canvas.calls) {
                for (int v : call.args)
                    ASSERT_TRUE(v >= -kReach && v <= kReach) << call.op << " " << v;
                // A window without area gets clips without area; only a real one has an inside.
                if (call.op != "clip" || c.w <= 0 || c.h <= 0) continue;
                EXPECT_TRUE(c.x <= call.args[0] && call.args[2] <= c.x + c.w) << call.args[0];
                EXPECT_TRUE(c.y <= call.args[1] && call.args[3] <= c.y + c.h) << call.args[1];
            }
            EXPECT_EQ(scaled, !canvas.callsOf("clip").empty());
            EXPECT_FALSE(canvas.hasClip());
            EXPECT_EQ(canvas.bkMode(), BkMode::Opaque);
            EXPECT_EQ(canvas.pen(), Colour(0));
            EXPECT_FALSE(t.desktop.waitCursor);
        }
    }
}

}  // namespace
}  // namespace zepo
