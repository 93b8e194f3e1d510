/*
 * Checks the diagram by its recorded canvas calls. The Rendering tests change settings or data,
 * draw, and then read the call list, filtered by operation, colour or clip, and DiagramState,
 * which the drawing fills with layout, scale and point pixels. The start-up points run from x = 1
 * to 100 with y = x * x, and the expected positions rest on that. Points edited by hand need
 * computeExtents before the next draw. Font height, markers and the direct line are tested without
 * an app.
 */
#include "diagram/diagram_rendering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/diagram_painter.h"
#include "model/point_list.h"
#include "platform/text_encoding.h"
#include "state/app_state.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

using test::CanvasCall;
using Args = std::vector<int>;

TEST(OutputFont, TakesTheShareOfTheOutputHeight) {
    struct Case {
        std::string name;
        int pointSize, height, vertRes, vertSize, want;
    };
    // 16 pt is about 5.64 mm, or 3.6 % of a 156 mm screen, and that share of 400 px is 14.5, cut
    // to 14. On the page it is 2 % of 280 mm, which gives 66 of 3300. With no height in mm the
    // result stops at 32767, the largest signed 16-bit value.
    const std::vector<Case> cases = {
        {"16 pt on a 400 px window of a 480 px / 156 mm screen", 160, 400, 480, 156, 14},
        {"16 pt over a 300 dpi page", 160, 3300, 3300, 280, 66},
        {"16.5 pt counts as 16", 165, 400, 480, 156, 14},
        {"no physical height: clamped, no trap", 160, 400, 480, 0, 32767},
        {"no resolution: no trap", 160, 400, 0, 156, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outputFontHeight(c.pointSize, c.height, c.vertRes, c.vertSize), c.want);
    }
}

/// drawDiagram of the start-up data into a 600 x 400 window of a 640 x 480 / 208 x 156 mm
/// screen.
struct Rendering : ::testing::Test {
    test::TestApp t;
    AppState& app = t.app;
    DiagramState& s = app.diagramState;
    test::RecordingCanvas canvas;

    // True when a scale was found, false when only the texts and the frame could be drawn.
    bool draw() { return drawDiagram(app, canvas, 0, 0, 600, 400); }
    std::vector<CanvasCall> texts() const { return canvas.callsOf("text"); }
    /// The drawing calls between the clip to the plot area and its removal.
    std::vector<CanvasCall> clippedPart() const {
        // Collecting starts at a clip whose edges are the plot area of the 600 x 400 window, right
        // 100 + 440 and bottom 57 + 286, and ends when the clip is removed. Clips with other edges
        // do not start it, so another window size would need other numbers here.
        std::vector<CanvasCall> out;
        bool in = false;
        for (const auto& c : canvas.calls) {
            if (c.op == "clip")
                in = !in ? c.args == Args{100, 57, 540, 343} : in;
            else if (c.op == "noclip")
                in = false;
            else if (in)
                out.push_back(c);
        }
        return out;
    }
    static std::vector<CanvasCall> outlines(const std::vector<CanvasCall>& calls) {
        // Five points make ten numbers, a closed four-sided figure. The frame and the diamond
        // markers both match.
        std::vector<CanvasCall> out;
        for (const auto& c : calls)
            if (c.op == "polyline" && c.args.size() == 10) out.push_back(c);
        return out;
    }
};

TEST_F(Rendering, LayoutRadiusAndScaleOfA600x400Window) {
    EXPECT_TRUE(draw());
    EXPECT_EQ(s.plotLeft, 100);
    EXPECT_EQ(s.plotTop, 57);
    EXPECT_EQ(s.plotWidth, 440);
    EXPECT_EQ(s.plotHeight, 286);
    EXPECT_EQ(s.radiusX, 3);
    EXPECT_EQ(s.radiusY, 3);
    EXPECT_EQ(s.pointCount, 100);
    EXPECT_DOUBLE_EQ(s.xStep, 10);
    EXPECT_DOUBLE_EQ(s.yStep, 1000);
    // The limits lie 2 % of the range further out: 100 + 2 for x, and 0 - 200 for y with its range
    // of 10000.
    EXPECT_NEAR(s.xHigh, 102, 1e-9);
    EXPECT_NEAR(s.yLow, -200, 1e-9);
    EXPECT_FALSE(t.desktop.waitCursor);
    EXPECT_EQ(canvas.bkMode(), BkMode::Opaque);  // the canvas state is restored
}

TEST_F(Rendering, TextsInTheirPlacesFontsAndColours) {
    app.diagram.fonts.Titel.rgbColors = rgb(0, 0, 255);
    // The Y caption has to run upwards whatever the font says: 900 is expected below for
    // escapement and orientation, in tenths of a degree.
    app.diagram.fonts.Yachse.logFont.lfEscapement = 0;  // as a font dialog may leave it
    draw();
    const auto all = texts();
    ASSERT_GE(all.size(), 4u);
    const CanvasCall& title = all[0];
    EXPECT_EQ(title.text, cp1252("Die Überschrift"));
    EXPECT_EQ(title.args, (Args{100 + 220, 0}));
    EXPECT_EQ(title.align, TA_CENTER | TA_TOP);
    EXPECT_EQ(title.font.lfHeight, 14);
    EXPECT_EQ(title.colour, rgb(0, 0, 255));
    EXPECT_EQ(std::string(title.font.lfFaceName), "Courier New");

    const CanvasCall& yCaption = all[1];
    EXPECT_EQ(yCaption.text, "Die Y-Achse");
    EXPECT_EQ(yCaption.args, (Args{3, 57 + 143}));
    EXPECT_EQ(yCaption.font.lfEscapement, 900);
    EXPECT_EQ(yCaption.font.lfOrientation, 900);

    const CanvasCall& xCaption = all[2];
    EXPECT_EQ(xCaption.args, (Args{320, 397}));
    EXPECT_EQ(xCaption.align, TA_CENTER | TA_BOTTOM);
    EXPECT_EQ(xCaption.font.lfEscapement, 0);

    const CanvasCall& note = all[3];
    EXPECT_EQ(note.text, "Notiz");
    EXPECT_EQ(note.args, (Args{540 + 7, 343}));
    EXPECT_EQ(note.font.lfEscapement, 900);
}

TEST_F(Rendering, FrameIsTwoOutlinesOutward) {
    app.diagram.colours.Rahmen = rgb(0, 128, 0);
    draw();
    const auto frames = outlines(canvas.calls);
    ASSERT_GE(frames.size(), 2u);
    // Right and bottom are the last pixels inside: 100 + 440 - 1 = 539 and 57 + 286 - 1 = 342. The
    // second outline lies one pixel further out on every side, so a clip to the plot area would
    // cut it off.
    EXPECT_EQ(frames[0].args, (Args{100, 57, 539, 57, 539, 342, 100, 342, 100, 57}));
    EXPECT_EQ(frames[1].args, (Args{99, 56, 540, 56, 540, 343, 99, 343, 99, 56}));
    EXPECT_EQ(frames[0].colour, rgb(0, 128, 0));
    EXPECT_FALSE(frames[0].clipped);

    canvas.clearCalls();
    app.diagram.Rahmen = 0;
    // Diamonds are ten-number polylines too and would be taken for a frame.
    app.diagram.Punkte = 0;
    draw();
    EXPECT_TRUE(outlines(canvas.calls).empty());
}

TEST_F(Rendering, NoScaleShowsTextsAndFrameOnly) {
    struct Case {
        std::string name;
        int count;
        bool sameX;
    };
    for (const Case& c : std::vector<Case>{{"no points", 0, false}, {"same X", 50, true}}) {
        SCOPED_TRACE(c.name);
        canvas.clearCalls();
        PointList& p = *app.currentPoints;
        p.count = int16_t(c.count);
        // With every X at 7 the axis has no width to scale, although there are 50 points.
        for (int i = 0; i < kMaxRows; ++i)
            p.x[i] = c.sameX ? 7 : 0;
        computeExtents(app, p);
        EXPECT_FALSE(draw());
        const auto all = texts();
        ASSERT_EQ(all.size(), 4u);
        // The message comes first, where a scaled drawing has its title.
        EXPECT_EQ(all[0].text, cp1252("Skalierung nicht möglich"));
        EXPECT_EQ(canvas.callsOf("polyline").size(), 2u);
        EXPECT_TRUE(canvas.callsOf("clip").empty());
        EXPECT_TRUE(canvas.callsOf("arc").empty());
    }
}

TEST_F(Rendering, NothingLeavesThePlotAreaAfterTheClip) {
    app.diagram.xAxis.n = 0;
    app.diagram.xAxis.r = 1;
    app.diagram.yAxis.n = 0;
    app.diagram.yAxis.a = 1;
    app.diagram.yAxis.abs = "400";
    app.diagram.Exakt = app.diagram.Gemittel = 1;
    (*app.table)[2].plotMarker() = '#';
    (*app.table)[2].count = 100;
    // Even rows hold -5000 and odd rows 15000, far outside the points' 1 to 10000, so this
    // column's lines would leave the plot area without the clip.
    for (int i = 0; i < 100; ++i)
        (*app.table)[2].values[i] = 20000.0 * (i % 2) - 5000;
    draw();
    const auto inside = clippedPart();
    ASSERT_GT(inside.size(), 150u);
    for (const auto& c : inside) {
        ASSERT_TRUE(c.clipped);
        EXPECT_EQ(c.clip, (Rect{100, 57, 540, 343}));
    }
    // The caption clip is the whole window, one short on each far edge.
    EXPECT_EQ(canvas.callsOf("clip").back().args, (Args{0, 0, 599, 399}));
}

TEST_F(Rendering, MarkersAndConnectionInTheirColours) {
    app.diagram.colours.Punkte = rgb(255, 0, 0);
    app.diagram.colours.Verbinde = rgb(0, 0, 255);
    draw();
    int red = 0, blue = 0;
    for (const auto& c : clippedPart()) {
        if (c.op != "polyline") continue;
        if (c.colour == rgb(255, 0, 0)) {
            ++red;
            EXPECT_EQ(c.args.size(), 10u);  // diamonds
        }
        if (c.colour == rgb(0, 0, 255)) {
            ++blue;
            EXPECT_EQ(c.args.size(), 200u);  // one chunk through all 100 points
        }
    }
    EXPECT_GT(red, 90);  // those at the frame are left out
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(s.pointPixels[0].x, toPixelX(s, 1));
    EXPECT_EQ(s.pointPixels[99].y, toPixelY(s, 10000));
}

TEST_F(Rendering, PointPixelsAreFilledWithoutMarkers) {
    app.diagram.Punkte = 0;
    // The pixels are needed even with markers off, since further columns take their x positions
    // from them.
    draw();
    EXPECT_EQ(s.pointPixels[50].x, toPixelX(s, 51));
    EXPECT_EQ(s.pointPixels[50].y, toPixelY(s, 51 * 51));
    for (const auto& c : clippedPart())
        EXPECT_NE(c.args.size(), 10u);
}

TEST_F(Rendering, FurtherColumnOverTheMainXPositionsBeyondItsCount) {
    app.diagram.Punkte = 0;
    app.diagram.Kurve = 0;
    app.diagram.colours.Funktion = rgb(1, 2, 3);
    Column& b = (*app.table)[2];
    b.plotMarker() = '#';
    b.count = 50;
    // The column's count is 50, yet rows 50 to 99 hold 3000. The 100 main points decide the
    // length, so 99 segments are expected and the last one ends at 3000.
    for (int i = 0; i < 100; ++i)
        b.values[i] = i < 50 ? 1000 : 3000;
    draw();
    std::vector<CanvasCall> lines;
    for (const auto& c : clippedPart())
        if (c.colour == rgb(1, 2, 3)) lines.push_back(c);
    ASSERT_EQ(lines.size(), 99u);
    // A segment is x1, y1, x2, y2, and segment k joins point k to point k + 1.
    EXPECT_EQ(lines[0].args[0], s.pointPixels[0].x);
    EXPECT_EQ(lines[98].args[2], s.pointPixels[99].x);
    EXPECT_EQ(lines[98].args[3], toPixelY(s, 3000));
    EXPECT_EQ(lines[10].args[1], toPixelY(s, 1000));

    canvas.clearCalls();
    b.plotMarker() = ' ';
    draw();
    for (const auto& c : clippedPart())
        EXPECT_NE(c.colour, rgb(1, 2, 3));
}

TEST_F(Rendering, SmoothLinesInTheConnectionColour) {
    struct Case {
        std::string name;
        int exakt, gemittel;
    };
    for (const Case& c : std::vector<Case>{{"Fast Spline", 1, 0}, {"Fast Bezier", 0, 1}}) {
        SCOPED_TRACE(c.name);
        canvas.clearCalls();
        app.diagram.Linear = 0;
        app.diagram.Punkte = 0;
        // Both switches are set in each case because settings carry over from the case before.
        app.diagram.Exakt = int16_t(c.exakt);
        app.diagram.Gemittel = int16_t(c.gemittel);
        app.diagram.colours.Verbinde = rgb(0, 0, 255);
        draw();
        int segments = 0;
        for (const auto& call : clippedPart())
            if (call.op == "polyline" && call.colour == rgb(0, 0, 255)) {
                ++segments;
                EXPECT_EQ(call.args.size(), 4u);
            }
        EXPECT_GT(segments, 100);  // one per three columns over 430 columns
    }
}

TEST_F(Rendering, FurtherColumnAtZeroOnALogAxisRaisesTheNoticeOnce) {
    app.diagram.yAxis.log = 1;
    Column& b = (*app.table)[2];
    b.plotMarker() = '#';
    b.count = 100;
    // Ten of the hundred values are 0 and have no logarithm, yet a single message is expected. The
    // axis stays logarithmic because the main points all lie above 0.
    for (int i = 0; i < 100; ++i)
        b.values[i] = i % 10 ? 50 : 0;
    EXPECT_TRUE(draw());
    EXPECT_EQ(s.yLog, 1);
    EXPECT_EQ(t.desktop.messages.size(), 1u);
}

/// drawMarker in a large plot area with rx 3, ry 2 and bars up 12, down 13, left 10,
/// right 11.
TEST(DrawMarker, AllTwelveCodes) {
    DiagramState s;
    s.plotLeft = 0, s.plotTop = 0, s.plotWidth = 1000, s.plotHeight = 1000;
    s.radiusX = 3, s.radiusY = 2;
    const int x = 100, y = 200;
    // A bar runs from its far end to 3 pixels from the centre, so the upper one goes from 188 to
    // 197 for y = 200. The vertical bars keep that distance too, though radiusY is 2.
    const Args up{x, y - 12, x, y - 3}, right{x + 11, y, x + 3, y}, down{x, y + 13, x, y + 3},
        left{x - 10, y, x - 3, y};
    const Args capUp{x - 3, y - 12, x + 3, y - 12}, capDown{x - 3, y + 13, x + 3, y + 13};
    const Args box{x - 3, y - 2, x + 3, y - 2, x + 3, y + 2, x - 3, y + 2, x - 3, y - 2};
    const Args diamond{x, y - 2, x + 3, y, x, y + 2, x - 3, y, x, y - 2};
    // The enclosing box, then start and end point; both are the same corner, which gives a full
    // ellipse as with a Win32 Arc.
    const Args ellipse{x - 3, y - 2, x + 3, y + 2, x - 3, y - 2, x - 3, y - 2};
    struct Case {
        int code;
        std::vector<Args> want;  // in order; an arc is marked by its 8 numbers
    };
    // Codes 1 to 3 join four bars to a shape, 5 to 7 join capped vertical bars to it, and 4 and 8
    // are bars alone. 9 is one short stroke, 10 and 11 are bare shapes, 12 is a plus sign. The
    // neighbours 0 and 13 draw nothing.
    const std::vector<Case> cases = {
        {1, {up, right, down, left, box}},
        {2, {up, right, down, left, ellipse}},
        {3, {up, right, down, left, diamond}},
        {4, {{x - 10, y, x + 11, y}, {x, y - 12, x, y + 13}}},
        {5, {up, down, capUp, capDown, box}},
        {6, {up, down, capUp, capDown, ellipse}},
        {7, {up, down, capUp, capDown, diamond}},
        {8, {capUp, capDown, {x, y - 12, x, y + 13}}},
        {9, {{x + 1, y + 1, x, y}}},
        {10, {ellipse}},
        {11, {diamond}},
        {12, {{x - 3, y, x + 3, y}, {x, y + 2, x, y - 2}}},
        {0, {}},
        {13, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        test::RecordingCanvas canvas;
        drawMarker(s, canvas, x, y, 10, 11, 12, 13, c.code);
        std::vector<Args> got;
        for (const auto& call : canvas.calls)
            got.push_back(call.args);
        EXPECT_EQ(got, c.want);
    }
}

TEST(DrawMarker, SkippedWhenItsBarsLeaveThePlotArea) {
    DiagramState s;
    // The area spans 100 to 500 and 50 to 350, and a bar may end on either limit: 105 - 5 = 100 is
    // drawn, 105 - 6 = 99 is not. Only bars count, so the last case is drawn although its shape
    // sticks out at the corner.
    s.plotLeft = 100, s.plotTop = 50, s.plotWidth = 400, s.plotHeight = 300;
    s.radiusX = s.radiusY = 3;
    struct Case {
        std::string name;
        int px, py, left, right, up, down;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"left bar crosses", 105, 200, 6, 0, 0, 0, false},
        {"left bar reaches the frame", 105, 200, 5, 0, 0, 0, true},
        {"right bar crosses", 495, 200, 0, 6, 0, 0, false},
        {"right bar ends on the far edge", 495, 200, 0, 5, 0, 0, true},
        {"up bar crosses", 300, 55, 0, 0, 6, 0, false},
        {"down bar crosses", 300, 345, 0, 0, 0, 6, false},
        {"no bars at the very frame", 100, 50, 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingCanvas canvas;
        drawMarker(s, canvas, c.px, c.py, c.left, c.right, c.up, c.down, 3);
        EXPECT_EQ(!canvas.calls.empty(), c.drawn);
    }
}

TEST(DrawDirectLine, ChunksOf500Overlapping250) {
    std::vector<PixelPoint> points(1000);
    for (int i = 0; i < 1000; ++i)
        points[i] = PixelPoint{int16_t(i), int16_t(i % 7)};
    struct Case {
        int count;
        std::vector<std::pair<int, int>> chunks;  // first point, size
    };
    // A chunk starts every 250 points while any are left and takes up to 500. For 600 points that
    // is 0 to 499, 250 to 599 and 500 to 599; for 251 the second chunk is a single point.
    const std::vector<Case> cases = {
        {0, {}},
        {1, {{0, 1}}},
        {250, {{0, 250}}},
        {251, {{0, 251}, {250, 1}}},
        {600, {{0, 500}, {250, 350}, {500, 100}}},
        {1000, {{0, 500}, {250, 500}, {500, 500}, {750, 250}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        test::RecordingCanvas canvas;
        drawDirectLine(canvas, c.count, points.data());
        const auto calls = canvas.callsOf("polyline");
        ASSERT_EQ(calls.size(), c.chunks.size());
        for (std::size_t k = 0; k < calls.size(); ++k) {
            EXPECT_EQ(calls[k].args.size(), 2u * c.chunks[k].second);
            EXPECT_EQ(calls[k].args[0], c.chunks[k].first);
            EXPECT_EQ(calls[k].args[1], c.chunks[k].first % 7);
        }
    }
}

}  // namespace
}  // namespace zepo
