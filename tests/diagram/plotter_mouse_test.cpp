#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "diagram/diagram_rendering.h"
#include "diagram/plotter_mouse.h"
#include "model/diagram_state.h"
#include "model/point_list.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

using test::RecordingCanvas;
using test::TestApp;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// Counts what the mouse logic asks of the windows.
struct CountingHost : WindowHost {
    int plotterRepaints = 0;
    int statusRepaints = 0;
    void repaintPlotter() override { ++plotterRepaints; }
    void repaintStatus() override { ++statusRepaints; }
};

/// A linear mapping with one value unit per pixel step that is easy to invert: the plot area is
/// 400 x 400 at (0, 0); x = px / 4 (0 to 100), y = 10000 - 25 py (10000 down to 0).
DiagramState parabolaMapping() {
    DiagramState m;
    m.plotLeft = 0;
    m.plotTop = 0;
    m.plotWidth = 400;
    m.plotHeight = 400;
    m.radiusX = 3;
    m.radiusY = 3;
    m.scaleOk = 1;
    m.xLow = 0;
    m.xHigh = 100;
    m.xScale = 4;
    m.yLow = 0;
    m.yHigh = 10000;
    m.yScale = 0.04;
    return m;
}

struct PlotterFixture : ::testing::Test {
    TestApp t;
    CountingHost host;
    DiagramState mapping = parabolaMapping();
    PlotterFixture() { t.app.setWindowHost(&host); }
    ~PlotterFixture() override { t.app.setWindowHost(nullptr); }
    const PointList& current() const { return *t.app.currentPoints; }
    const DataTable& table() const { return *t.app.table; }
};

TEST(FormatEngineering, ThreeDigitsWithPrefixLetter) {
    struct Case {
        const char* name;
        double value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"zero is the letter O", 0.0, "O"},
        {"milli with one decimal", 0.05, "50.0 m"},
        {"micro is the cp1252 sign", 0.0009, "900 \xB5"},
        {"kilo", 1234.5, "1.23 k"},
        {"units: format space and the empty prefix", 5.0, "5.00  "},
        {"tens of units", 50.0, "50.0  "},
        {"just below one", 0.5, "500 m"},
        {"negative keeps its sign", -0.05, "-50.0 m"},
        {"negative kilo", -1234.5, "-1.23 k"},
        {"nano", 2.5e-9, "2.50 n"},
        {"pico at the table's end", 1e-12, "1.00 p"},
        {"mega", 4.56e6, "4.56 M"},
        {"giga", 7.89e9, "7.89 G"},
        {"hundreds of tera", 999e12, "999 T"},
        {"below the pico table", 5e-13, "5e-13"},
        {"at peta, beyond the table", 1e15, "1e+15"},
        {"far below", 1e-20, "1e-20"},
        {"far above", 1e300, "1e+300"},
        {"infinity", kInf, "inf"},
        {"minus infinity", -kInf, "-inf"},
        {"not a number", kNaN, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatEngineering(c.value), c.expected);
    }
}

TEST(PlotterMouse, InsidePlotAreaExcludesTheFrame) {
    const DiagramState m = parabolaMapping();
    struct Case {
        const char* name;
        int x, y;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"middle", 200, 200, true},
        {"left edge", 0, 200, false},
        {"right edge", 400, 200, false},
        {"top edge", 200, 0, false},
        {"bottom edge", 200, 400, false},
        {"just inside", 1, 399, true},
        {"far outside", -30000, 30000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(insidePlotArea(m, c.x, c.y), c.inside);
    }
}

TEST_F(PlotterFixture, StatusLineReadsTheCoordinatesAndGoesIdleOutside) {
    // x = 50 at px 200; y = 1234.5 at py (10000 - 1234.5) / 25 = 350.62, so shift yHigh to make
    // a whole pixel hit it: yHigh - 25 * 350 = 1234.5.
    mapping.yHigh = 1234.5 + 25 * 350;
    PlotterMouse mouse;
    RecordingCanvas surface;
    plotterMouseMove(t.app, mapping, mouse, surface, 200, 350);
    EXPECT_TRUE(mouse.inPlotArea);
    EXPECT_EQ(t.app.statusText.str(), "  X: 50.0     Y: 1.23 k         ");
    EXPECT_EQ(host.statusRepaints, 1);

    plotterMouseMove(t.app, mapping, mouse, surface, 500, 350);
    EXPECT_FALSE(mouse.inPlotArea);
    EXPECT_EQ(t.app.statusText.str(), kStatusIdleText);
    EXPECT_EQ(host.statusRepaints, 2);

    // Moving about outside leaves the status line alone.
    t.app.statusText = "Messung 3";
    plotterMouseMove(t.app, mapping, mouse, surface, 600, 10);
    EXPECT_EQ(t.app.statusText.str(), "Messung 3");
    EXPECT_EQ(host.statusRepaints, 2);

    mapping.scaleOk = 0;
    plotterMouseMove(t.app, mapping, mouse, surface, 200, 200);
    EXPECT_EQ(t.app.statusText.str(), " Skalierungsfehler");
    EXPECT_TRUE(surface.calls.empty());  // no drag: nothing drawn on the surface
}

TEST_F(PlotterFixture, DragRectangleIsDrawnAndErasedInPairs) {
    PlotterMouse mouse;
    RecordingCanvas surface;
    plotterButtonDown(t.app, mapping, mouse, 300, 300);
    plotterMouseMove(t.app, mapping, mouse, surface, 250, 320);  // up-left of x, below in y
    plotterMouseMove(t.app, mapping, mouse, surface, 200, 200);
    plotterButtonUp(t.app, mapping, mouse, surface);
    EXPECT_FALSE(mouse.dragging);

    std::vector<std::vector<int>> rects;
    for (const auto& c : surface.callsOf("focus"))
        rects.push_back(c.args);
    // The first erase (anchor equal to the current point) draws nothing; every rectangle drawn
    // is drawn once more to erase it, always with left < right and top < bottom.
    const std::vector<std::vector<int>> expected = {
        {250, 300, 300, 320},
        {250, 300, 300, 320},
        {200, 200, 300, 300},
        {200, 200, 300, 300},
    };
    EXPECT_EQ(rects, expected);

    // Drawn again after the surface was painted anew, the rectangle stays in step.
    surface.clearCalls();
    mouse.dragging = true;
    redrawDragRectangle(mouse, surface);
    ASSERT_EQ(surface.callsOf("focus").size(), 1u);
    EXPECT_EQ(surface.callsOf("focus")[0].args, (std::vector<int>{200, 200, 300, 300}));
}

TEST_F(PlotterFixture, ZoomKeepsThePointsInsideAndEscapeBringsAllBack) {
    // Points (i, i^2): x 9.5..14.5 (px 38..58) and y 75..250 (py 390..397) hold i = 10..14.
    zoomToRectangle(t.app, mapping, 38, 390, 21, 8);
    ASSERT_EQ(current().count, 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(current().x[k], 10 + k);
        EXPECT_EQ(current().y[k], (10.0 + k) * (10 + k));
        EXPECT_EQ(table()[0].values[k], 10 + k);
        EXPECT_EQ(table()[1].values[k], (10.0 + k) * (10 + k));
    }
    EXPECT_EQ(table()[0].count, 5);
    EXPECT_EQ(table()[1].count, 5);
    EXPECT_EQ(current().xMin, 10);
    EXPECT_EQ(current().yMax, 196);
    EXPECT_EQ(t.app.backupPoints->count, 100);
    EXPECT_EQ(host.plotterRepaints, 1);

    restorePoints(t.app);
    EXPECT_EQ(current().count, 100);
    EXPECT_EQ(table()[0].count, 100);
    EXPECT_EQ(table()[1].values[99], 10000);
    EXPECT_EQ(host.plotterRepaints, 2);
    // One level: a second undo changes nothing more.
    restorePoints(t.app);
    EXPECT_EQ(current().count, 100);
}

TEST_F(PlotterFixture, ZoomNeedsThreePoints) {
    struct Case {
        const char* name;
        int left, top, width, height;
    };
    const std::vector<Case> cases = {
        {"two points (x 10 and 11)", 38, 390, 9, 8},
        {"no point", 200, 10, 20, 20},
        {"a click: no width", 40, 396, 0, 0},
        {"negative height", 38, 390, 21, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A different undo copy shows whether the zoom saved anything.
        t.app.backupPoints->count = 7;
        zoomToRectangle(t.app, mapping, c.left, c.top, c.width, c.height);
        EXPECT_EQ(current().count, 100);
        EXPECT_EQ(table()[0].count, 100);
        EXPECT_EQ(host.plotterRepaints, 0);
        const bool empty = c.width <= 0 || c.height <= 0;
        // Too few points: the undo copy equals the points, so an undo changes nothing.
        EXPECT_EQ(t.app.backupPoints->count, empty ? 7 : 100);
    }
    // Without a mapping (nothing could be scaled) there is nothing to select.
    mapping.scaleOk = 0;
    t.app.backupPoints->count = 7;
    zoomToRectangle(t.app, mapping, 38, 390, 21, 8);
    EXPECT_EQ(current().count, 100);
    EXPECT_EQ(t.app.backupPoints->count, 7);
}

TEST_F(PlotterFixture, DragAndReleaseZooms) {
    PlotterMouse mouse;
    RecordingCanvas surface;
    // From the lower right corner to the upper left one: the rectangle is normalised.
    plotterButtonDown(t.app, mapping, mouse, 59, 398);
    plotterMouseMove(t.app, mapping, mouse, surface, 38, 390);
    plotterButtonUp(t.app, mapping, mouse, surface);
    EXPECT_EQ(current().count, 5);
    EXPECT_EQ(current().x[0], 10);
}

TEST_F(PlotterFixture, ClickPicksTheFirstRowWithinTwoRadii) {
    struct Case {
        const char* name;
        int radius;
        int x, y;
        int row;
    };
    // Point 20 (x 20, y 400) lies at px 80, py 384. With radius 1 the tolerance is 0.5 in x and
    // 50 in y, with radius 3 it is 1.5 and 150.
    const std::vector<Case> cases = {
        {"on the marker", 1, 80, 384, 19},
        {"a pixel off", 1, 81, 385, 19},
        {"beyond the radii", 1, 80, 390, -1},
        {"first of several: rows 0 to 2 are all near (2, 25)", 3, 8, 399, 0},
        {"empty space", 3, 300, 20, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapping.radiusX = mapping.radiusY = static_cast<int16_t>(c.radius);
        t.app.editor.currentRow = -1;
        EXPECT_EQ(selectRowAtPoint(t.app, mapping, c.x, c.y), c.row);
        // The editor moves to the row taken; with none taken it stays.
        EXPECT_EQ(t.app.editor.currentRow, c.row);
    }
    // The table is searched, not the point list; a NaN row is never taken.
    mapping.radiusX = mapping.radiusY = 1;
    t.app.table->columns[0].values[49] = 20;
    t.app.table->columns[1].values[49] = 400;
    t.app.table->columns[0].values[19] = kNaN;
    EXPECT_EQ(selectRowAtPoint(t.app, mapping, 80, 384), 49);
    mapping.scaleOk = 0;
    EXPECT_EQ(selectRowAtPoint(t.app, mapping, 80, 384), -1);
}

TEST_F(PlotterFixture, PaintLeavesTheMenuStripEmpty) {
    RecordingCanvas canvas(600, 420);
    paintDiagramWindow(t.app, canvas, 600, 420, 20);
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].op, "fill");
    EXPECT_EQ(canvas.calls[0].args, (std::vector<int>{0, 0, 600, 420}));
    EXPECT_EQ(canvas.calls[0].colour, rgb(255, 255, 255));
    // The diagram lies in the 600 x 400 rectangle below the strip.
    EXPECT_EQ(t.app.diagramState.plotLeft, 100);
    EXPECT_EQ(t.app.diagramState.plotTop, 20 + 400 / 7);
    EXPECT_EQ(t.app.diagramState.plotHeight, 400 - 2 * (400 / 7));
    for (size_t i = 1; i < canvas.calls.size(); ++i) {
        const auto& c = canvas.calls[i];
        if (c.op != "line" && c.op != "polyline" && c.op != "text") continue;
        for (size_t k = 1; k < c.args.size(); k += 2)
            EXPECT_GE(c.args[k], 20) << c.op;
    }
}

TEST_F(PlotterFixture, ExtremeValuesNeverBreakTheMouseMapping) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
    };
    const std::vector<Case> cases = {
        {"infinities", {-kInf, 0, kInf, 1}, {1, -kInf, 2, kInf}},
        {"not a number", {kNaN, 1, 2, 3}, {1, kNaN, 3, 4}},
        {"huge spread", {-1e300, 0, 1e300, 5}, {1e300, -1e300, 0, 7}},
        {"largest doubles", {-1.7e308, 1.7e308, 0, 1}, {1.7e308, -1.7e308, 1, 0}},
        {"tiny spread", {1e-300, 2e-300, 3e-300, 4e-300}, {0, 1e-310, 2e-310, 3e-310}},
        {"one point", {3}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataTable& tab = *t.app.table;
        const int n = static_cast<int>(c.x.size());
        for (int i = 0; i < n; ++i) {
            tab[0].values[i] = c.x[i];
            tab[1].values[i] = c.y[i];
        }
        tab[0].count = tab[1].count = static_cast<int16_t>(n);
        tableToPoints(t.app);
        copyPointList(*t.app.backupPoints, *t.app.currentPoints);
        RecordingCanvas canvas;
        paintDiagramWindow(t.app, canvas, 640, 480, 20);
        const DiagramState drawn = t.app.diagramState;
        for (int mode = 0; mode < 2; ++mode) {
            DiagramState m = drawn;
            // Also a mapping that claims to be valid whatever the drawing found.
            if (mode == 1) m.scaleOk = 1;
            PlotterMouse mouse;
            const int coords[] = {-40000, -1, 0, 1, 57, 100, 320, 479, 32767, 40000};
            for (int x : coords) {
                for (int y : coords) {
                    plotterButtonDown(t.app, m, mouse, x, y);
                    plotterMouseMove(t.app, m, mouse, canvas, y, x);
                    plotterButtonUp(t.app, m, mouse, canvas);
                    EXPECT_LE(t.app.statusText.size(), 79u);
                    ASSERT_GE(current().count, 0);
                    ASSERT_LE(current().count, n);
                    restorePoints(t.app);
                }
            }
        }
    }
}

TEST_F(PlotterFixture, DegenerateMappingsAreHarmless) {
    struct Case {
        const char* name;
        double xScale, yScale, xLow, yHigh;
    };
    const std::vector<Case> cases = {
        {"zero scales", 0, 0, 0, 0},
        {"infinite scales", kInf, kInf, 0, 0},
        {"not-a-number scales", kNaN, kNaN, kNaN, kNaN},
        {"tiny scales", 1e-300, 1e-300, 1e300, -1e300},
        {"infinite limits", 1, 1, -kInf, kInf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramState m = parabolaMapping();
        m.xScale = c.xScale;
        m.yScale = c.yScale;
        m.xLow = c.xLow;
        m.yHigh = c.yHigh;
        m.plotLeft = -32768;
        m.plotWidth = 32767;
        m.radiusX = 32767;
        m.radiusY = -32768;
        PlotterMouse mouse;
        RecordingCanvas surface;
        plotterButtonDown(t.app, m, mouse, 32767, -32768);
        plotterMouseMove(t.app, m, mouse, surface, -5, 5);
        plotterButtonUp(t.app, m, mouse, surface);
        zoomToRectangle(t.app, m, -32768, -32768, 65535, 65535);
        EXPECT_GE(current().count, 0);
        restorePoints(t.app);
        EXPECT_EQ(current().count, 100);
    }
}

}  // namespace
}  // namespace zepo
