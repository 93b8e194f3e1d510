/*
 * Checks the curve smoothing on three levels: a straight run written into a column buffer, a curve
 * piece between two points, and a whole curve drawn on a recording canvas. The buffers hold
 * heights in tenths of a pixel, one per pixel column, while the curve tests read back the recorded
 * polyline calls. The fixture owns the coordinates and lends pointers to them for each drawing.
 * Two tests draw a plain curve first and expect the same calls again after adding points that must
 * not count.
 */
#include "diagram/curve_smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/recording_canvas.h"

namespace zepo {
namespace {

using Args = std::vector<int>;

// The run covers both end columns and climbs (140 - 100) / (14 - 10) = 10 per column. The extra 5
// is half a pixel in tenths, so column 10 holds 105 and column 14 holds 145, while previous keeps
// the exact 140.
TEST(FillLine, FirstWriteGoesToAWithRoundingThenToB) {
    auto f = ColumnFill::create(40);
    ASSERT_TRUE(f);
    f->next = 10;
    f->previous = 100;
    fillLine(*f, 14, 140);
    for (int k = 10; k <= 14; ++k)
        EXPECT_EQ(f->a[k], 100 + 10 * (k - 10) + 5);
    EXPECT_EQ(f->next, 15);
    EXPECT_EQ(f->previous, 140);

    // Columns 12 and 13 already have a value in a, so this second pass over them lands in b,
    // without the added 5.
    f->next = 12;
    f->previous = 0;
    fillLine(*f, 13, -30);  // d = 1 below two columns: the slope is over one column
    EXPECT_EQ(f->b[12], 0);
    EXPECT_EQ(f->b[13], -30);

    f->next = 20;
    fillLine(*f, 18, 0);  // ends left of its start: nothing
    EXPECT_EQ(f->a[18], 0);
    EXPECT_EQ(f->a[19], 0);
}

TEST(FillLine, StaysInsideItsBuffersAndDoesNotOverflow) {
    auto f = ColumnFill::create(8);
    ASSERT_TRUE(f);
    // The rise of 4000000000 does not fit a 32-bit int, and the run starts and ends far outside
    // the 8 columns. Column 7 must still be written, and next must move on as if the other columns
    // existed.
    f->next = -100;
    f->previous = -2000000000;
    fillLine(*f, 30000, 2000000000);
    EXPECT_NE(f->a[7], 0);
    EXPECT_EQ(f->next, 30001);
}

TEST(FillSegment, StraightBetweenCollinearNeighbours) {
    auto f = ColumnFill::create(200);
    ASSERT_TRUE(f);
    // The points climb one pixel per column. The piece filled is the one from p1 to p2, with p0
    // and p3 as its neighbours; column 50 should come out near 1400 once the rounding 5 is taken
    // off.
    const SmoothPoint p0{10, 1000}, p1{40, 1300}, p2{70, 1600}, p3{100, 1900};
    fillSegment(*f, p0, p1, p2, p3);
    for (int k = 41; k <= 70; ++k)
        EXPECT_NEAR(f->a[k] - 5, 1000 + 10 * (k - 10), 15) << k;  // within 1.5 px
    EXPECT_EQ(f->a[40], 0);  // the start column belongs to the previous segment
}

/// A plot area of 400 x 300 at (50, 20) showing 0..100 on both axes.
struct Smoothing : ::testing::Test {
    std::vector<double> x, y;
    // The 4 and 3 are pixels per unit and must fit the rest: 400 / 100 and 300 / 100.
    SmoothingInput in{0, 100, 0, 100, 4, 3, false, false, 0, nullptr, nullptr, 50, 20, 400, 300};

    std::vector<test::CanvasCall> draw(SmoothingMode mode) {
        test::RecordingCanvas canvas;
        // Set anew for each drawing, because the tests add points in between and a grown vector
        // may have moved its elements.
        in.count = int(x.size());
        in.x = x.data();
        in.y = y.data();
        drawSmoothCurve(canvas, mode, in);
        return canvas.callsOf("polyline");
    }
    static double rowOf(double value) { return 20 + 300 - value * 3; }
    static double columnOf(double value) { return 50 + value * 4; }
};

TEST_F(Smoothing, StraightPointsGiveAStraightSpline) {
    for (int i = 0; i < 20; ++i) {
        x.push_back(2 + 5 * i);
        y.push_back(10 + 4 * i);
    }
    const auto lines = draw(SmoothingMode::FastSpline);
    ASSERT_GT(lines.size(), 20u);
    for (const auto& l : lines) {
        for (int e = 0; e < 2; ++e) {
            const double column = l.args[2 * e];
            // Undoes columnOf and follows the data: column 78 is x = 7, one step after the first
            // point, so the value is 14 and the row 278.
            const double value = 10 + 4 * ((column - 50) / 4 - 2) / 5;
            EXPECT_NEAR(l.args[2 * e + 1], rowOf(value), 1.5) << column;
        }
    }
    // It ends at the column of the last point.
    EXPECT_EQ(lines.back().args[2], int(columnOf(97)) + 1);
    EXPECT_EQ(lines.front().args[0], int(columnOf(2)) + 1);
}

TEST_F(Smoothing, BezierAveragesAZigzag) {
    for (int i = 0; i < 40; ++i) {
        x.push_back(1 + 2.5 * i);
        y.push_back(i % 2 ? 60 : 40);
    }
    const auto bezier = draw(SmoothingMode::FastBezier);
    const auto spline = draw(SmoothingMode::FastSpline);
    ASSERT_GT(bezier.size(), 20u);
    // The data swings 30 rows to either side of row 170. Columns up to 90 and from 410 on are left
    // out, so the ends of the curve do not count.
    double bezierSwing = 0, splineSwing = 0;
    for (const auto& l : bezier)
        if (l.args[2] > columnOf(10) && l.args[2] < columnOf(90))
            bezierSwing = std::max(bezierSwing, std::fabs(l.args[3] - rowOf(50)));
    for (const auto& l : spline)
        if (l.args[2] > columnOf(10) && l.args[2] < columnOf(90))
            splineSwing = std::max(splineSwing, std::fabs(l.args[3] - rowOf(50)));
    EXPECT_LE(bezierSwing, 2);
    EXPECT_GE(splineSwing, 15);
}

TEST_F(Smoothing, PointsOutsideTheCurveChangeNothing) {
    for (int i = 0; i < 20; ++i) {
        x.push_back(3 + 4.7 * i);
        y.push_back(50 + 30 * std::sin(i / 3.0));
    }
    const auto plain = draw(SmoothingMode::FastSpline);
    ASSERT_FALSE(plain.empty());
    struct Case {
        std::string name;
        std::vector<std::pair<double, double>> extra;
        bool yLog;
    };
    const std::vector<Case> cases = {
        {"duplicates of the inner points in their columns", {}, false},
        {"left of the lower limit", {{-1, 50}, {-20, 3}}, false},
        {"beyond one pixel right of the upper limit", {{100.3, 10}, {500, 10}}, false},
        {"NaN coordinates", {{NAN, 10}, {10, NAN}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x0 = x, y0 = y;
        // The first point stays on its own, and the last is kept apart from the merging.
        if (c.extra.empty())
            for (std::size_t i = 1; i + 1 < x0.size(); ++i) {
                x.push_back(x0[i]);
                y.push_back(y0[i]);
            }
        for (const auto& [ex, ey] : c.extra) {
            x.push_back(ex);
            y.push_back(ey);
        }
        const auto got = draw(SmoothingMode::FastSpline);
        ASSERT_EQ(got.size(), plain.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].args, plain[i].args);
        x = x0;
        y = y0;
    }
}

TEST_F(Smoothing, LogYLeavesOutValuesAtOrBelowZero) {
    in.yLog = true;
    in.yLow = 0;  // log10 of 1
    in.yHigh = 2;
    for (int i = 0; i < 10; ++i) {
        x.push_back(5 + 10 * i);
        y.push_back(1 + 9 * i);
    }
    const auto plain = draw(SmoothingMode::FastBezier);
    ASSERT_FALSE(plain.empty());
    // One value is 0 in the middle of the row and one is negative at its end. Both must drop out
    // before the smoothing, or they would bend the curve near their neighbours.
    x.insert(x.begin() + 3, 30);
    y.insert(y.begin() + 3, 0);
    x.push_back(60);
    y.push_back(-5);
    const auto got = draw(SmoothingMode::FastBezier);
    ASSERT_EQ(got.size(), plain.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].args, plain[i].args);
}

TEST_F(Smoothing, TooFewPointsOrNoWidthDrawNothing) {
    struct Case {
        std::string name;
        std::vector<double> x, y;
    };
    // A curve needs four points after thinning. In the last case 10, 10.1 and 10.2 fall into
    // column 90; the first stays on its own and the other two merge, which leaves three with the
    // last.
    const std::vector<Case> cases = {
        {"no points", {}, {}},
        {"three points", {10, 20, 30}, {1, 2, 3}},
        {"four points in one column", {10, 10, 10, 10}, {1, 5, 9, 2}},
        {"four points thinned to three", {10, 10.1, 10.2, 60}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        x = c.x;
        y = c.y;
        EXPECT_TRUE(draw(SmoothingMode::FastSpline).empty());
        EXPECT_TRUE(draw(SmoothingMode::FastBezier).empty());
    }
}

TEST_F(Smoothing, StaysWithinThePlotRowsWhateverTheValues) {
    struct Case {
        std::string name;
        std::vector<double> y;
    };
    // Differences such as 1e308 - (-1e308) overflow even a double, and infinity minus infinity is
    // NaN; neither may lead to a row outside 20 to 320.
    const std::vector<Case> cases = {
        {"far above and below", {1e6, -1e6, 1e6, -1e6, 1e6, -1e6, 1e6, -1e6}},
        {"extremes of the doubles", {1e300, -1e300, 1e308, -1e308, 0, 1e300, -1e300, 5}},
        {"infinities", {INFINITY, -INFINITY, 50, INFINITY, 50, -INFINITY, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        x = {1, 10, 20, 30, 40, 50, 60, 70};
        y = c.y;
        for (SmoothingMode mode : {SmoothingMode::FastSpline, SmoothingMode::FastBezier}) {
            for (const auto& l : draw(mode)) {
                EXPECT_GE(l.args[1], 20);
                EXPECT_LE(l.args[1], 320);
                EXPECT_GE(l.args[3], 20);
                EXPECT_LE(l.args[3], 320);
            }
        }
    }
}

}  // namespace
}  // namespace zepo
