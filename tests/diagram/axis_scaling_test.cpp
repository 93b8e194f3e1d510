#include "diagram/axis_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/point_list.h"
#include "state/app_state.h"
#include "support/test_support.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

// N is the axis length in pixels, low and high the range that comes in.
struct ScaleCase {
    std::string name;
    int N;
    double low, high;
    double wantLow, wantHigh, wantStep;
};

// Limits go outward to the next minor step, here a fifth of the step: with step 10, 100.99 rises
// to 102 and 0.01 falls to 0. Limits already on such a step stay. The margin in the parabola cases
// is 1 % of the range, 0.99 for X from 1 to 100.
TEST(LinearScale, RoundsOutwardToTheMinorStep) {
    const std::vector<ScaleCase> cases = {
        {"parabola X with margin on 447 px", 447, 0.01, 100.99, 0, 102, 10},
        {"parabola X with margin on 440 px", 440, 0.01, 100.99, 0, 102, 10},
        {"parabola Y with margin on 286 px", 286, 1 - 99.99, 10000 + 99.99, -200, 10200, 1000},
        {"0 to 5 on 300 px", 300, 0, 5, 0, 5, 0.5},
        {"negative range", 300, -5, 0, -5, 0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisScale s = linearScale(c.N, c.low, c.high);
        EXPECT_NEAR(s.low, c.wantLow, 1e-9);
        EXPECT_NEAR(s.high, c.wantHigh, 1e-9);
        EXPECT_NEAR(s.step, c.wantStep, 1e-12);
        // Pixels per unit over the rounded range, not over the range that came in.
        EXPECT_NEAR(s.scale, c.N / (s.high - s.low), 1e-12);
    }
}

// A plot area can shrink to nothing or below. The limits must stay finite and the step positive,
// as a zero step would give no divisions.
TEST(LinearScale, TinyAxesStillGiveNumbers) {
    for (int N : {-5, 0, 1, 2}) {
        SCOPED_TRACE(N);
        const AxisScale s = linearScale(N, 0, 5);
        EXPECT_TRUE(std::isfinite(s.low) && std::isfinite(s.high) && std::isfinite(s.step));
        EXPECT_GT(s.step, 0);
    }
}

// The lower limit falls and the upper rises to one leading digit: 0.0234 to 0.02 and 345 to 400.
// The step counts as a factor, 1 for a few decades and 10 for twelve. A limit of 0.2 must not slip
// to 0.1 through rounding noise.
TEST(LogScale, RoundsToTheLeadingDigitAndPicksDecadeSteps) {
    const std::vector<ScaleCase> cases = {
        {"0.0234 to 345", 400, 0.0234, 345, 0.02, 400, 1},
        {"0.001 to 1e9, twelve decades", 400, 0.001, 1e9, 0.001, 1e9, 10},
        {"0.2 stays 0.2", 400, 0.2, 50, 0.2, 50, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisScale s = logScale(c.N, c.low, c.high);
        // A ratio, because one absolute tolerance would not suit both 0.001 and 1e9.
        EXPECT_NEAR(s.low / c.wantLow, 1, 1e-9);
        EXPECT_NEAR(s.high / c.wantHigh, 1, 1e-9);
        EXPECT_DOUBLE_EQ(s.step, c.wantStep);
        // Pixels per decade: 400 pixels over the 4.3 decades from 0.02 to 400 give about 93.
        EXPECT_NEAR(s.scale, c.N / (std::log10(s.high) - std::log10(s.low)), 1e-9);
    }
}

// In these cases the code is 1 for the dot, 3 for the diamond and 4 for the cross when both axes
// have bars, 4 more with bars on one axis and 8 more with none. With several shapes set the cross
// wins, then the diamond. With no shape set the result is 11, whatever the bars.
TEST(MarkerCode, ShapeAndErrorBarAxes) {
    struct Case {
        std::string name;
        int punkt, kreis, raute, kreuz;
        bool xBars, yBars;
        int want;
    };
    const std::vector<Case> cases = {
        {"dot", 1, 0, 0, 0, false, false, 9},
        {"circle", 0, 1, 0, 0, false, false, 10},
        {"diamond", 0, 0, 1, 0, false, false, 11},
        {"cross", 0, 0, 0, 1, false, false, 12},
        {"dot, Y bars", 1, 0, 0, 0, false, true, 5},
        {"cross, X bars", 0, 0, 0, 1, true, false, 8},
        {"diamond, both", 0, 0, 1, 0, true, true, 3},
        {"box from dot, both", 1, 0, 0, 0, true, true, 1},
        {"cross beats diamond beats circle", 1, 1, 1, 1, true, true, 4},
        {"diamond beats circle", 0, 1, 1, 0, false, false, 11},
        {"none set: diamonds whatever the bars", 0, 0, 0, 0, true, true, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramSettings d;
        d.Punkt = int16_t(c.punkt), d.Kreis = int16_t(c.kreis);
        d.Raute = int16_t(c.raute), d.Kreuz = int16_t(c.kreuz);
        // n = 0 turns the bars of an axis on, 1 turns them off.
        d.xAxis.n = c.xBars ? 0 : 1;
        d.yAxis.n = c.yBars ? 0 : 1;
        EXPECT_EQ(markerCodeFor(d), c.want);
    }
}

// Leading blanks are skipped and reading stops at the first character that does not fit, so the
// comma in "5,5" leaves 5. Text without a number gives 0, and a sign is kept.
TEST(ErrorValue, ReadsTheNumberAtTheStart) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"5", 5}, {"5,5", 5}, {"0.5", 0.5}, {"  2.5mm", 2.5}, {"", 0}, {"abc", 0}, {"-1", -1}};
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(errorValueOf(text), want);
    }
}

/// The start-up data in a 440 x 286 plot area.
struct Scaling : ::testing::Test {
    test::TestApp t;
    AppState& app = t.app;
    DiagramState& s = app.diagramState;
    PointList& p = *app.currentPoints;

    Scaling() {
        s.plotLeft = 100;
        s.plotTop = 57;
        s.plotWidth = 440;
        s.plotHeight = 286;
        s.pointCount = p.count;
    }
    // Replaces the points and brings everything derived from them up to date. The extents have to
    // be computed after the values and the count are in place, or they would still describe the
    // old points.
    void setPoints(const std::vector<std::pair<double, double>>& points) {
        p.count = int16_t(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            p.x[i] = points[i].first;
            p.y[i] = points[i].second;
        }
        computeExtents(app, p);
        s.pointCount = p.count;
    }
};

TEST_F(Scaling, StartUpParabola) {
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    ASSERT_TRUE(s.scaleOk);
    EXPECT_EQ(s.markerCode, 11);
    EXPECT_NEAR(s.xLow, 0, 1e-9);
    EXPECT_NEAR(s.xHigh, 102, 1e-9);
    EXPECT_DOUBLE_EQ(s.xStep, 10);
    EXPECT_NEAR(s.yLow, -200, 1e-9);
    EXPECT_NEAR(s.yHigh, 10200, 1e-9);
    EXPECT_DOUBLE_EQ(s.yStep, 1000);

    // Stores the steps for a later printout and makes the state ready for the conversions below.
    finishMapping(s);
    EXPECT_DOUBLE_EQ(s.savedXStep, 10);
    EXPECT_DOUBLE_EQ(s.savedYStep, 1000);
    EXPECT_EQ(toPixelX(s, 0), 100);
    EXPECT_EQ(toPixelX(s, 102), 540);
    // Pixels grow downward, so the lower Y limit is at the bottom, 343, and the upper one at 57.
    EXPECT_EQ(toPixelY(s, -200), 57 + 286);
    EXPECT_EQ(toPixelY(s, 10200), 57);
    EXPECT_NEAR(fromPixelX(s, 540), 102, 1e-9);
    EXPECT_NEAR(fromPixelY(s, 57), 10200, 1e-9);
}

// Fewer than two different values on an axis leave no range to divide. Manual Y does not rescue
// equal Y values here. With X up to the largest double, a margin of 1 % would go beyond what a
// double holds.
TEST_F(Scaling, InfeasibleScales) {
    struct Case {
        std::string name;
        std::vector<std::pair<double, double>> points;
        bool manualY;
    };
    const std::vector<Case> cases = {
        {"no points", {}, false},
        {"one point", {{1, 1}}, false},
        {"same X everywhere", {{1, 1}, {1, 2}, {1, 3}}, false},
        {"same Y everywhere", {{1, 5}, {2, 5}}, false},
        {"same Y everywhere, manual Y", {{1, 5}, {2, 5}}, true},
        {"X up to the largest double", {{0, 0}, {1.7976931348623157e308, 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setPoints(c.points);
        // Set in every round, because the settings outlive the case.
        app.diagram.yAxis.autoScale = c.manualY ? 0 : 1;
        scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
        EXPECT_FALSE(s.scaleOk);
    }
}

// Equal limits are refused too: the range would be 0 and the scale a division by it.
TEST_F(Scaling, ManualLimitsNotAscendingAreRefused) {
    app.diagram.xAxis.autoScale = 0;
    app.diagram.xAxis.umn = 50;
    app.diagram.xAxis.umx = 50;
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    EXPECT_FALSE(s.scaleOk);
}

// Typed limits get neither margin nor rounding: 0.3 stays 0.3, where an automatic axis would move
// outward. The step is the typed one as well.
TEST_F(Scaling, ManualAxisShowsExactlyTheTypedLimits) {
    app.diagram.xAxis.autoScale = 0;
    app.diagram.xAxis.umn = 0.3;
    app.diagram.xAxis.umx = 97;
    app.diagram.xAxis.uein = 10;
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    ASSERT_TRUE(s.scaleOk);
    EXPECT_DOUBLE_EQ(s.xLow, 0.3);
    EXPECT_DOUBLE_EQ(s.xHigh, 97);
    EXPECT_DOUBLE_EQ(s.xStep, 10);
    EXPECT_DOUBLE_EQ(s.xScale, 440 / (97 - 0.3));
    finishMapping(s);
    EXPECT_EQ(toPixelX(s, 0.3), 100);
    EXPECT_EQ(toPixelX(s, 97), 540);
}

TEST_F(Scaling, ErrorBarsOnYOnlyWidenYWithoutMargin) {
    app.diagram.yAxis.n = 0;
    // Chooses the absolute error, whose size is the text in abs.
    app.diagram.yAxis.a = 1;
    app.diagram.yAxis.abs = "300";
    setPoints({{1, 1000}, {2, 2000}, {3, 1500}});
    s.plotHeight = 286;
    // Stop before the rounding: the unrounded range is what the margins act on.
    app.diagram.xAxis.autoScale = 0;  // keeps X out of the way
    app.diagram.xAxis.umn = 0;
    app.diagram.xAxis.umx = 4;
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    ASSERT_TRUE(s.scaleOk);
    // A diamond, 3, plus 4 for bars on one axis.
    EXPECT_EQ(s.markerCode, 7);
    EXPECT_DOUBLE_EQ(s.yAbsError, 300);
    // The range 700..2300 with no margin, rounded outward.
    EXPECT_LE(s.yLow, 700);
    EXPECT_GE(s.yHigh, 2300);
    // Rounding may go below 700, but by less than 200.
    EXPECT_GT(s.yLow, 700 - 200);
}

// An axis with error bars gets no margin. For 10 to 110 the margin is 1, so the lower limit falls
// to about 9 with it and stays at 10 without.
TEST_F(Scaling, MarginsFollowTheErrorBarAxes) {
    struct Case {
        std::string name;
        bool xBars, yBars;
        bool xMargin, yMargin;
    };
    const std::vector<Case> cases = {
        {"no bars: both", false, false, true, true},
        {"Y bars: X only", false, true, true, false},
        {"both bars: none", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.diagram.xAxis.n = c.xBars ? 0 : 1;
        app.diagram.yAxis.n = c.yBars ? 0 : 1;
        // A linear scale on a huge axis keeps its limits nearly as they come in.
        s.plotWidth = s.plotHeight = 30000;
        setPoints({{10, 10}, {110, 110}});
        scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
        ASSERT_TRUE(s.scaleOk);
        EXPECT_EQ(s.xLow < 10, c.xMargin);
        EXPECT_EQ(s.yLow < 10, c.yMargin);
    }
}

// The error is taken from the size of the value: 10 % of 5.0001 widens downward to -5.50011. With
// the sign kept, the bar would point inward and the limit would be about -4.5.
TEST_F(Scaling, RelativeErrorIsSymmetricForNegativeValues) {
    app.diagram.yAxis.n = 0;
    app.diagram.yAxis.r = 1;
    app.diagram.yAxis.rel = "10";
    app.diagram.xAxis.n = 0;
    app.diagram.Raute = 1;
    s.plotWidth = s.plotHeight = 30000;
    setPoints({{1, -5}, {2, -5.0001}, {3, 5}});
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    ASSERT_TRUE(s.scaleOk);
    EXPECT_DOUBLE_EQ(s.yRelError, 0.1);
    EXPECT_NEAR(s.yLow, -5.50011, 0.002);
    EXPECT_NEAR(s.yHigh, 5.5, 0.002);
}

// Zero has no logarithm, so the automatic axis switches to linear. The switch is written to the
// settings too, which is why positive points later do not bring the logarithmic axis back.
TEST_F(Scaling, LogAxisWithZeroTurnsLinearForGood) {
    app.diagram.xAxis.log = 1;
    setPoints({{0, 1}, {10, 2}, {100, 3}});
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    ASSERT_TRUE(s.scaleOk);
    EXPECT_EQ(app.diagram.xAxis.log, 0);
    EXPECT_EQ(s.xLog, 0);
    setPoints({{1, 1}, {10, 2}, {100, 3}});
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    EXPECT_EQ(app.diagram.xAxis.log, 0);
}

TEST_F(Scaling, LogAxisMapsDecades) {
    app.diagram.xAxis.log = 1;
    setPoints({{0.0234, 1}, {345, 2}});
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    ASSERT_TRUE(s.scaleOk);
    EXPECT_NEAR(s.xLow, 0.02, 1e-12);
    EXPECT_NEAR(s.xHigh, 400, 1e-9);
    EXPECT_DOUBLE_EQ(s.xStep, 1);
    finishMapping(s);
    // finishMapping replaces the limits of a logarithmic axis by their logarithms, so the plain
    // limits can be read only before it. The conversions still take and return plain values: 0.02
    // maps to 100 and back.
    EXPECT_NEAR(s.xLow, std::log10(0.02), 1e-12);
    EXPECT_EQ(toPixelX(s, 0.02), 100);
    EXPECT_EQ(toPixelX(s, 400), 540);
    EXPECT_NEAR(fromPixelX(s, 100), 0.02, 1e-12);
    EXPECT_TRUE(t.desktop.messages.empty());
}

// Unlike an automatic axis, typed limits from 0 are kept as logarithmic: the user sees one message
// and scaling still reports success.
TEST_F(Scaling, ManualLogAxisFromZeroRaisesTheMathNoticeAndGoesOn) {
    app.diagram.xAxis.log = 1;
    app.diagram.xAxis.autoScale = 0;
    app.diagram.xAxis.umn = 0;
    app.diagram.xAxis.umx = 100;
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    EXPECT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_TRUE(s.scaleOk);
    finishMapping(s, &app.mathNotice);
    EXPECT_EQ(toPixelX(s, 10), toPixelX(s, 10));  // still a mapping, no crash
}

// With ownSteps at 0 the steps stored by finishMapping are used again, so a much larger print area
// has the same divisions as the screen. With ownSteps at 1 the 30000 pixels lead to a finer X
// step, which shows that the first result came from the stored one.
TEST_F(Scaling, PrintoutTakesTheSavedSteps) {
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    finishMapping(s);
    s.plotWidth = 30000;
    s.plotHeight = 2860;
    s.ownSteps = 0;
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    EXPECT_DOUBLE_EQ(s.xStep, 10);
    EXPECT_DOUBLE_EQ(s.yStep, 1000);
    s.ownSteps = 1;
    scaleAxes(app.diagram, *app.currentPoints, app.diagramState, &app.mathNotice);
    EXPECT_LT(s.xStep, 10);
}

}  // namespace
}  // namespace zepo
