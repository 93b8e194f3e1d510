// A point added at the end changes only its marker and its segment while the mapping stays;
// anything that moves or is drawn through all points asks for the whole diagram.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "diagram/added_point.h"
#include "model/data_table.h"
#include "model/diagram_settings.h"
#include "model/diagram_state.h"
#include "model/point_list.h"

namespace zepo {
namespace {

/// Three points drawn, a fourth added at (300, 120): plot area 100..500 x 50..350.
struct Drawing {
    DiagramSettings settings;
    std::unique_ptr<DataTable> table = std::make_unique<DataTable>();
    std::unique_ptr<PointList> points = std::make_unique<PointList>();
    std::unique_ptr<DiagramState> before = std::make_unique<DiagramState>();
    std::unique_ptr<DiagramState> after = std::make_unique<DiagramState>();

    Drawing() {
        DiagramState& s = *before;
        s.scaleOk = 1;
        s.plotLeft = 100, s.plotTop = 50, s.plotWidth = 400, s.plotHeight = 300;
        s.radiusX = s.radiusY = 3;
        s.xLow = 0, s.xHigh = 4, s.yLow = 0, s.yHigh = 3;
        s.xScale = 100, s.yScale = 100;
        s.pointCount = 3;
        const PixelPoint pixels[] = {{100, 350}, {150, 300}, {200, 200}, {300, 120}};
        for (int i = 0; i < 4; ++i) {
            s.pointPixels[i] = i < 3 ? pixels[i] : PixelPoint{};
            points->x[i] = (pixels[i].x - 100) / 100.0;
            points->y[i] = (350 - pixels[i].y) / 100.0;
        }
        points->count = 4;
        *after = s;
        after->pointCount = 4;
        after->pointPixels[3] = pixels[3];
    }
    std::optional<Rect> area() const {
        return addedPointArea(settings, table.get(), *points, *before, *after);
    }
};

TEST(AddedPoint, WhateverMovesOrRunsThroughAllPointsAsksForTheWholeDiagram) {
    struct Case {
        const char* name;
        std::function<void(Drawing&)> change;
    };
    const Case cases[] = {
        {"the x axis grew", [](Drawing& d) { d.after->xHigh = 5; }},
        {"the y scale changed", [](Drawing& d) { d.after->yScale = 90; }},
        {"the plot area moved", [](Drawing& d) { d.after->plotTop = 51; }},
        {"the markers grew", [](Drawing& d) { d.after->radiusX = 4; }},
        {"another marker shape", [](Drawing& d) { d.after->markerCode = 2; }},
        {"an error was set", [](Drawing& d) { d.after->yAbsError = 0.1; }},
        {"a log axis", [](Drawing& d) { d.before->xLog = d.after->xLog = 1; }},
        {"no scaling before", [](Drawing& d) { d.before->scaleOk = 0; }},
        {"no scaling now", [](Drawing& d) { d.after->scaleOk = 0; }},
        {"two points more", [](Drawing& d) { d.before->pointCount = 2; }},
        {"a point less", [](Drawing& d) { d.after->pointCount = 3; }},
        {"an earlier point moved", [](Drawing& d) { d.after->pointPixels[1].y = 301; }},
        {"more points than the list", [](Drawing& d) { d.points->count = 3; }},
        {"the spline", [](Drawing& d) { d.settings.Exakt = 1; }},
        {"the Bezier curve", [](Drawing& d) { d.settings.Gemittel = 1; }},
        {"a regression", [](Drawing& d) { d.settings.Regress = 1; }},
        {"the function", [](Drawing& d) { d.settings.Rfunk = 1; }},
        {"column B plotted",
         [](Drawing& d) {
             (*d.table)[2].count = 4;
             (*d.table)[2].plotMarker() = '#';
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing d;
        ASSERT_TRUE(d.area().has_value());
        c.change(d);
        EXPECT_FALSE(d.area().has_value());
    }
}

TEST(AddedPoint, TheAreaHoldsTheMarkerItsBarsAndTheSegmentFromThePointBefore) {
    auto holds = [](const Rect& r, int left, int top, int right, int bottom) {
        return r.left <= left && r.top <= top && r.right >= right && r.bottom >= bottom;
    };
    Drawing d;
    // Column B unplotted (no marker) changes nothing.
    (*d.table)[2].count = 4;
    const std::optional<Rect> line = d.area();
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(holds(*line, 300 - 3, 120 - 3, 300 + 4, 120 + 4)) << "the marker";
    EXPECT_TRUE(holds(*line, 200, 120, 301, 201)) << "the segment, both ends";
    EXPECT_GE(line->left, 100);
    EXPECT_LE(line->bottom, 350);

    d.settings.Kurve = 0;
    const std::optional<Rect> marker = d.area();
    ASSERT_TRUE(marker.has_value());
    EXPECT_TRUE(holds(*marker, 297, 117, 304, 124));
    EXPECT_GT(marker->left, 200) << "no segment without the line";

    // Error bars of 0.4 units reach 40 pixels each way.
    d.before->xAbsError = d.after->xAbsError = 0.4;
    d.before->yAbsError = d.after->yAbsError = 0.4;
    const std::optional<Rect> bars = d.area();
    ASSERT_TRUE(bars.has_value());
    EXPECT_TRUE(holds(*bars, 260, 80, 341, 161));

    // A point beyond the plot area with nothing inside it changes nothing there.
    d.after->pointPixels[3] = {700, 500};
    d.settings.Kurve = 0;
    d.before->xAbsError = d.after->xAbsError = 0;
    d.before->yAbsError = d.after->yAbsError = 0;
    const std::optional<Rect> outside = d.area();
    ASSERT_TRUE(outside.has_value());
    EXPECT_TRUE(outside->width() <= 0 || outside->height() <= 0);
}

}  // namespace
}  // namespace zepo
