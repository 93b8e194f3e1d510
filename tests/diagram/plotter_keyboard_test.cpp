#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/diagram_rendering.h"
#include "diagram/plotter_keyboard.h"
#include "diagram/plotter_mouse.h"
#include "model/diagram_state.h"
#include "model/point_list.h"
#include "support/test_support.h"

namespace zepo {
namespace {

/// The start-up parabola, point i at (i + 1, (i + 1)^2), in a 400 x 400 plot area with
/// x = px / 4 (0 to 100) and y = 10000 - 25 py (10000 down to 0).
struct PointCursorTest : ::testing::Test {
    test::TestApp t;
    DiagramState mapping;
    PointCursorTest() {
        mapping.plotWidth = mapping.plotHeight = 400;
        mapping.radiusX = mapping.radiusY = 3;
        mapping.scaleOk = 1;
        mapping.xHigh = 100;
        mapping.xScale = 4;
        mapping.yHigh = 10000;
        mapping.yScale = 0.04;
        placeCurrentPoints();
    }
    /// The marker pass of a drawing of the current list.
    void placeCurrentPoints() {
        mapping.pointCount = t.app.currentPoints->count;
        placePoints(mapping, *t.app.currentPoints, nullptr, nullptr);
    }
    const PointList& current() const { return *t.app.currentPoints; }
};

TEST_F(PointCursorTest, StepsFromPointToPointAndStopsAtTheEnds) {
    using S = PointStep;
    struct Case {
        const char* name;
        std::vector<PointStep> steps;
        int index;
    };
    const std::vector<Case> cases = {
        {"the first key lands on the first point", {S::Next}, 0},
        {"then it moves on", {S::Next, S::Next, S::Next}, 2},
        {"and back", {S::Next, S::Next, S::Previous}, 0},
        {"not before the first", {S::Previous, S::Previous}, 0},
        {"End jumps to the last", {S::Last}, 99},
        {"not beyond the last", {S::Last, S::Next}, 99},
        {"Home from the last", {S::Last, S::Previous, S::First}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointCursor cursor;
        for (const PointStep step : c.steps)
            ASSERT_TRUE(movePointCursor(cursor, mapping, step));
        EXPECT_TRUE(cursor.active);
        EXPECT_EQ(cursor.index, c.index);
    }
}

TEST_F(PointCursorTest, StaysInactiveWithoutPointsOnTheScreen) {
    struct Case {
        const char* name;
        int16_t pointCount;
        int16_t scaleOk;
    };
    for (const Case& c : {Case{"no points", 0, 1}, Case{"no scaling", 100, 0}}) {
        SCOPED_TRACE(c.name);
        mapping.pointCount = c.pointCount;
        mapping.scaleOk = c.scaleOk;
        PointCursor cursor{true, 5};
        EXPECT_FALSE(movePointCursor(cursor, mapping, PointStep::Next));
        EXPECT_FALSE(cursor.active);
        EXPECT_EQ(pointCursorRect(mapping, cursor).width(), 0);
        EXPECT_EQ(pickCursorRow(t.app, mapping, cursor), -1);
        EXPECT_EQ(spokenPoint(t.app, mapping, cursor), "");
    }
}

TEST_F(PointCursorTest, FollowsADrawingWithFewerPoints) {
    PointCursor cursor{true, 80};
    mapping.pointCount = 10;
    clampPointCursor(cursor, mapping);
    EXPECT_TRUE(cursor.active);
    EXPECT_EQ(cursor.index, 9);
    mapping.pointCount = 0;
    clampPointCursor(cursor, mapping);
    EXPECT_FALSE(cursor.active);
}

TEST_F(PointCursorTest, ReadsThePointsOwnValuesOutAndSaysThem) {
    PointCursor cursor{true, 4};  // (5, 25)
    showCursorPoint(t.app, cursor);
    EXPECT_EQ(t.app.statusText.str(), coordinateText(5, 25));
    EXPECT_EQ(t.app.statusText.str(), "  X: 5.00     Y: 25.0           ");
    // For the ear without the blanks of the empty prefix.
    EXPECT_EQ(spokenPoint(t.app, mapping, cursor), "Punkt 5 von 100, X: 5.00, Y: 25.0");
}

TEST_F(PointCursorTest, ReturnPicksTheRowOfThePoint) {
    // Far up the parabola the markers lie apart; the row is the point's own.
    const PointCursor cursor{true, 79};
    EXPECT_EQ(pickCursorRow(t.app, mapping, cursor), 79);
    EXPECT_EQ(t.app.editor.currentRow, 79);
    EXPECT_EQ(t.app.editor.currentColumn, 0);
}

TEST_F(PointCursorTest, TheFrameSurroundsTheMarker) {
    const PointCursor cursor{true, 49};  // (50, 2500) at pixel (200, 300)
    const Rect r = pointCursorRect(mapping, cursor);
    EXPECT_LT(r.left, 200 - 6);
    EXPECT_GT(r.right, 200 + 6);
    EXPECT_LT(r.top, 300 - 6);
    EXPECT_GT(r.bottom, 300 + 6);
}

TEST_F(PointCursorTest, ZoomInAroundThePointAndOutAgainFromTheUndoCopy) {
    // Half the plot area around (50, 2500): x 25..75, the y of the parabola limits it further.
    PointCursor cursor{true, 49};
    zoomAroundCursor(t.app, mapping, cursor, Zoom::In);
    ASSERT_LT(current().count, 100);
    ASSERT_GE(current().count, 3);
    for (int i = 0; i < current().count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(current().x[i], 25);
        EXPECT_LE(current().x[i], 75);
    }
    EXPECT_EQ(t.app.backupPoints->count, 100);
    const int zoomedIn = current().count;

    // Out: a rectangle twice the plot area in the same mapping reaches every point of the list
    // before the zoom; the zoomed list becomes the undo copy.
    zoomAroundCursor(t.app, mapping, cursor, Zoom::Out);
    EXPECT_EQ(current().count, 100);
    EXPECT_EQ(current().y[99], 10000);
    EXPECT_EQ((*t.app.table)[0].count, 100);
    EXPECT_EQ(t.app.backupPoints->count, zoomedIn);
    // The undo copy is the narrower list now: nothing further out to reach.
    zoomAroundCursor(t.app, mapping, cursor, Zoom::Out);
    EXPECT_EQ(current().count, 100);
    EXPECT_EQ(t.app.backupPoints->count, zoomedIn);
}

TEST_F(PointCursorTest, ZoomWithoutCursorTakesThePlotAreasCentre) {
    zoomAroundCursor(t.app, mapping, PointCursor{}, Zoom::In);
    // Centre (50, 5000): pixels 100..299 both ways, x 25..74.75 and y 2525..7500, keep the
    // points 51 to 74.
    ASSERT_EQ(current().count, 24);
    EXPECT_EQ(current().x[0], 51);
    EXPECT_EQ(current().x[23], 74);
}

TEST(DiagramDescription, SaysWhatTheDiagramShows) {
    DiagramSettings d;
    d.Titel = "Fall";
    d.Xachse = "t in s";
    d.Yachse = "s in m";
    DiagramState s;
    s.scaleOk = 1;
    s.xLow = 0;
    s.xHigh = 10;
    s.yLow = -5;
    s.yHigh = 2.5;
    s.pointCount = 12;
    struct Case {
        const char* name;
        int16_t xLog;
        const char* caption;
        std::string expected;
    };
    const std::string axes = "Diagramm: Fall. X-Achse: t in s, von ";
    const std::vector<Case> cases = {
        {"linear, no curve", 0, "",
         axes + "0 bis 10. Y-Achse: s in m, von -5 bis 2.5. 12 Me\xDFpunkte"},
        {"with a regression", 0, "R= 99.5 % y=2x+1",
         axes + "0 bis 10. Y-Achse: s in m, von -5 bis 2.5. 12 Me\xDFpunkte. R= 99.5 % y=2x+1"},
        {"log axis in decades", 1, "",
         axes + "1 bis 1e+10. Y-Achse: s in m, von -5 bis 2.5. 12 Me\xDFpunkte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.xLog = c.xLog;
        s.curveCaption = c.caption;
        EXPECT_EQ(diagramDescription(d, s), c.expected);
    }
    s.scaleOk = 0;
    EXPECT_EQ(diagramDescription(d, s), "Diagramm: Skalierung nicht m\xF6glich");
}

}  // namespace
}  // namespace zepo
