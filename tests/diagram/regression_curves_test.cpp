/*
 * Draws whole diagrams on a recording canvas and checks the regression and function curves found
 * among the recorded calls. A test sets the curve switches, the axis and the formula on the
 * fixture, supplies points through setPoints, calls draw and then reads curves and captions. Those
 * readers, like p0 and p1, work with the pixel mapping left in the diagram state by the latest
 * drawing, so they mean something only after a draw. Curves are recognised by their pen colour,
 * captions by their alignment and left edge. The last test also calls the curve functions
 * directly, with a mapping that no longer fits the points.
 */
#include "diagram/regression_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "diagram/diagram_painter.h"
#include "diagram/diagram_rendering.h"
#include "model/point_list.h"
#include "state/app_state.h"
#include "stats/stats_points.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::CanvasCall;

// The filter in curves() relies on this colour: frame, axis or grid lines drawn in the same one
// would be counted as curves.
constexpr Colour kFunktion = 0x00123456;

/// drawDiagram into a 600 x 400 window (plot area 100, 57, 440 x 286), the curves in a pen
/// of their own colour, without markers and connecting line.
struct Curves : ::testing::Test {
    test::TestApp t;
    // References into t, which must stay declared before them: members are initialised in order of
    // declaration.
    AppState& app = t.app;
    DiagramSettings& d = app.diagram;
    DiagramState& s = app.diagramState;
    test::RecordingCanvas canvas;

    void SetUp() override {
        d.colours.Funktion = kFunktion;
        d.Kurve = 0;
        d.Punkte = 0;
        // Regress switches the regression curves and every caption. The function curve needs only
        // Rfunk, but without Regress it stays without a caption.
        d.Regress = 1;
    }
    void setPoints(const std::vector<double>& x, const std::vector<double>& y) {
        test::setCurrentPoints(app, x, y);
    }
    // Point i lies at x0 + i * dx with f of that x as its y, so n = 71 and x0 = 10 give x from 10
    // to 80.
    void setPoints(int n, const std::function<double(double)>& f, double x0 = 1, double dx = 1) {
        std::vector<double> x, y;
        for (int i = 0; i < n; ++i) {
            x.push_back(x0 + i * dx);
            y.push_back(f(x.back()));
        }
        setPoints(x, y);
    }
    // Dropping the earlier calls first lets a test draw repeatedly and see just the latest
    // drawing.
    bool draw() {
        canvas.clearCalls();
        return drawDiagram(app, canvas, 0, 0, 600, 400);
    }
    std::vector<CanvasCall> curves() const {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : canvas.calls)
            if (c.op == "polyline" && c.colour == kFunktion) out.push_back(c);
        return out;
    }
    /// The caption: the text at the plot area's left edge, bottom-aligned. Empty when none.
    std::vector<std::string> captions() const {
        // An entry "" and an empty list differ: the first means that a caption was output with no
        // text, the second that no caption was output at all.
        std::vector<std::string> out;
        for (const CanvasCall& c : canvas.callsOf("text"))
            if (c.align == (TA_LEFT | TA_BOTTOM) && c.args.size() >= 2 && c.args[0] == s.plotLeft)
                out.push_back(c.text);
        return out;
    }
    // The first and last column of the data, not of the axis. On a manual axis they can lie inside
    // the plot area or far outside it.
    int p0() const { return toPixelX(s, app.currentPoints->xMin); }
    int p1() const { return toPixelX(s, app.currentPoints->xMax); }
    static std::vector<Point> pointsOf(const CanvasCall& c) {
        std::vector<Point> out;
        // The arguments are x and y in turn. Comparing i + 1 with the size skips an unpaired last
        // value and copes with an empty call, where size() - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < c.args.size(); i += 2)
            out.push_back({c.args[i], c.args[i + 1]});
        return out;
    }
};

/// Every curve lies in the plot area: drawn under its clip, every column inside it.
void expectInsidePlotArea(const Curves& f, const std::vector<CanvasCall>& curves) {
    const DiagramState& s = f.s;
    // For the 600 x 400 window this is left 100, top 57, right 540, bottom 343.
    const Rect plot{s.plotLeft, s.plotTop, s.plotLeft + s.plotWidth, s.plotTop + s.plotHeight};
    for (const CanvasCall& c : curves) {
        EXPECT_TRUE(c.clipped);
        EXPECT_EQ(c.clip, plot);
        // Only the columns are compared. Rows may leave the area, as with a pole or huge values,
        // and are left to the clip.
        for (const Point& p : Curves::pointsOf(c)) {
            EXPECT_GE(p.x, plot.left);
            EXPECT_LE(p.x, plot.right);
        }
    }
}

TEST_F(Curves, SamplingOverThreeHundredColumns) {
    // A manual X axis 0 to 100 with the data from 10 to 80: about 300 columns, a step of 3.
    d.xAxis.autoScale = 0;
    d.xAxis.umn = 0;
    d.xAxis.umx = 100;
    d.Rlin = 1;
    d.Rfunk = 1;
    app.formulaTexts.functionFormula = "2*X+1";
    setPoints(
        71, [](double x) { return 2 * x + 1; }, 10);
    ASSERT_TRUE(draw());
    const int first = p0(), last = p1();
    // The step is the span divided by 100 in whole numbers, so a span from 300 to 399 gives the 3
    // used below. Here 440 pixels show 100 units, and 70 units of data take about 308.
    ASSERT_GE(last - first, 300);
    ASSERT_LT(last - first, 400);
    const auto drawn = curves();
    ASSERT_EQ(drawn.size(), 2u);
    expectInsidePlotArea(*this, drawn);

    const std::vector<Point> regression = pointsOf(drawn[0]);
    const std::vector<Point> function = pointsOf(drawn[1]);
    // Kept: every third column from p0 while below p1; drawn: all but the last kept.
    const int lastKept = first + 3 * ((last - first - 1) / 3);
    // With a span of 308 from column 144, the last kept column is 144 + 3 * 102 = 450, and the
    // regression curve ends one step earlier at 447.
    ASSERT_FALSE(regression.empty());
    EXPECT_EQ(regression.front().x, first);
    EXPECT_EQ(regression.back().x, lastKept - 3);
    // The function curve goes on while p <= p1, and draws all it kept.
    EXPECT_EQ(function.front().x, first);
    // In the same example the function curve reaches 450, and another step would give 453, past p1
    // at 452.
    EXPECT_EQ(function.back().x, first + 3 * ((last - first) / 3));
    EXPECT_GT(function.back().x + 3, last);
    for (const auto* curve : {&regression, &function}) {
        for (std::size_t i = 0; i < curve->size(); ++i) {
            const Point p = (*curve)[i];
            if (i > 0) {
                EXPECT_EQ(p.x - (*curve)[i - 1].x, 3);
            }
            // The expected row comes from the x value of the pixel column, not from a data point:
            // the curve is evaluated once per sampled column.
            EXPECT_EQ(p.y, toPixelY(s, 2 * fromPixelX(s, p.x) + 1));
        }
    }
    // Both curves are drawn, yet there is a single caption, and the function's replaces the
    // regression's.
    EXPECT_EQ(captions(), std::vector<std::string>{"f(x)=2*X+1"});
}

TEST_F(Curves, SelectionsAndTheirCaptions) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        // The switches stand in the order in which the loop copies them to the settings, followed
        // by the expected number of curves.
        int16_t regress, lin, pot, exp, log, funk;
        std::size_t curves;
        std::vector<std::string> captions;  ///< drawn captions; none without Regress
    };
    // The exponential case uses y = e^x at 0, 1 and 2, so both coefficients must come out as 1.
    const double e = std::exp(1.0), e2 = std::exp(2.0);
    // A power fit takes the logarithm of x, so a point at x = 0 makes it fail. The function cases
    // use the formula the application starts with, as this test sets none.
    const std::vector<Case> cases = {
        {"linear", {1, 2, 3}, {3, 5, 7}, 1, 1, 0, 0, 0, 0, 1, {"R= 100.0 % y=2.000*x+1.000"}},
        {"linear, negative a: +- becomes -",
         {1, 2, 3},
         {1, 3, 5},
         1,
         1,
         0,
         0,
         0,
         0,
         1,
         {"R= 100.0 % y=2.000*x-1.000"}},
        {"power", {1, 2, 3}, {1, 4, 9}, 1, 0, 1, 0, 0, 0, 1, {"R= 100.0 % y=1.000x^2.000"}},
        {"exponential",
         {0, 1, 2},
         {1, e, e2},
         1,
         0,
         0,
         1,
         0,
         0,
         1,
         {"R= 100.0 % y=1.000e^(1.000*x)"}},
        {"logarithmic, negative b: no +-",
         {1, 2, 3},
         {1, 1 - 2 * std::log(2.0), 1 - 2 * std::log(3.0)},
         1,
         0,
         0,
         0,
         1,
         0,
         1,
         {"R= 100.0 % y=1.000-2.000 ln x"}},
        {"power not computable: no curve, empty caption",
         {0, 1, 2},
         {1, 2, 3},
         1,
         0,
         1,
         0,
         0,
         0,
         0,
         {""}},
        {"linear kept when the power after it fails",
         {0, 1, 2},
         {1, 3, 5},
         1,
         1,
         1,
         0,
         0,
         0,
         1,
         {"R= 100.0 % y=2.000*x+1.000"}},
        {"linear, power and function: the function's caption",
         {1, 2, 3},
         {1, 4, 9},
         1,
         1,
         1,
         0,
         0,
         1,
         3,
         {"f(x)=(9,81/2)*x^2"}},
        {"Regress clear: no regression curve, no caption",
         {1, 2, 3},
         {3, 5, 7},
         0,
         1,
         0,
         0,
         0,
         0,
         0,
         {}},
        {"function without Regress: its curve but no caption",
         {1, 2, 3},
         {3, 5, 7},
         0,
         0,
         0,
         0,
         0,
         1,
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings outlive a case, so all six switches are written each time; one left out
        // would carry over from the case before.
        d.Regress = c.regress;
        d.Rlin = c.lin;
        d.Rpot = c.pot;
        d.Rexp = c.exp;
        d.Rlog = c.log;
        d.Rfunk = c.funk;
        setPoints(c.x, c.y);
        ASSERT_TRUE(draw());
        const auto drawn = curves();
        EXPECT_EQ(drawn.size(), c.curves);
        expectInsidePlotArea(*this, drawn);
        EXPECT_EQ(captions(), c.captions);
    }
}

TEST_F(Curves, ALongFormulaIsCutInTheCaption) {
    d.Rfunk = 1;
    std::string formula = "X";
    // Starting at one character and adding two at a time, the loop ends at exactly 255. With the
    // five of "f(x)=" the caption would need 260, so its last five are cut.
    while (formula.size() < 255)
        formula += "+0";
    app.formulaTexts.functionFormula = formula;
    setPoints(3, [](double x) { return x; });
    ASSERT_TRUE(draw());
    const auto shown = captions();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].size(), 255u);
    EXPECT_EQ(shown[0], ("f(x)=" + formula).substr(0, 255));
}

TEST_F(Curves, AManualAxisNarrowerThanTheDataLeavesTheCurveToTheClip) {
    // The curves span the data, not the axis: here far beyond both ends of the plot area.
    d.xAxis.autoScale = 0;
    // Twenty units over 440 pixels make 22 columns per unit. Data from 0 to 100 thus runs from
    // about column -780 to 1420, and 2200 columns are sampled every 22.
    d.xAxis.umn = 40;
    d.xAxis.umx = 60;
    d.xAxis.uein = 5;
    d.Rlin = 1;
    d.Rfunk = 1;
    app.formulaTexts.functionFormula = "2*X+1";
    setPoints(
        101, [](double x) { return 2 * x + 1; }, 0);
    ASSERT_TRUE(draw());
    const auto drawn = curves();
    ASSERT_EQ(drawn.size(), 2u);
    const Rect plot{s.plotLeft, s.plotTop, s.plotLeft + s.plotWidth, s.plotTop + s.plotHeight};
    // expectInsidePlotArea does not fit here, since the columns are meant to lie outside; only the
    // clip is the same.
    for (const CanvasCall& c : drawn) {
        EXPECT_TRUE(c.clipped);
        EXPECT_EQ(c.clip, plot);
        const auto points = pointsOf(c);
        EXPECT_LT(points.front().x, plot.left);
        EXPECT_GT(points.back().x, plot.right);
        EXPECT_LE(points.size(), 102u);  // about 100 samples however wide the span
    }
}

TEST_F(Curves, CaptionStandsAboveThePlotAreaInTheFormelFont) {
    d.Rlin = 1;
    d.fonts.Formel.rgbColors = 0x00654321;
    setPoints(3, [](double x) { return 2 * x + 1; });
    ASSERT_TRUE(draw());
    // A copy of the calls, so the reference to the caption stays valid while another painter uses
    // the canvas below.
    const auto texts = canvas.callsOf("text");
    ASSERT_FALSE(texts.empty());
    // The caption is the last text of the drawing, after the title and the axis texts.
    const CanvasCall& caption = texts.back();
    EXPECT_EQ(caption.text, "R= 100.0 % y=2.000*x+1.000");
    EXPECT_EQ(caption.align, unsigned(TA_LEFT | TA_BOTTOM));
    EXPECT_EQ(caption.colour, 0x00654321u);
    DiagramPainter formel(canvas, nullptr);  // the caption font's metrics on this canvas
    createOutputFont(formel, d.fonts.Formel, 0, 400);
    EXPECT_EQ(caption.args, (std::vector<int>{s.plotLeft, s.plotTop - formel.charHeight / 3}));
    // A clip is allowed as long as it begins above the plot area, where the caption stands.
    EXPECT_FALSE(caption.clipped && caption.clip.top >= s.plotTop);  // not cut by the plot clip
}

TEST_F(Curves, LogarithmicXAxisSamplesEvenlyInDecades) {
    d.xAxis.log = 1;
    d.Rpot = 1;
    std::vector<double> x, y;
    // Factors of 1.5 spread 18 points evenly over the logarithmic axis, from 1 to about 985. They
    // follow y = 2 * x^0.5, which the caption must show.
    for (double v = 1; v <= 1000; v *= 1.5) {
        x.push_back(v);
        y.push_back(2 * std::sqrt(v));
    }
    setPoints(x, y);
    ASSERT_TRUE(draw());
    // Without this check a fall back to a linear axis could go unnoticed, because the rows below
    // are compared through whatever mapping is in force.
    ASSERT_EQ(s.xLog, 1);
    const auto drawn = curves();
    ASSERT_EQ(drawn.size(), 1u);
    expectInsidePlotArea(*this, drawn);
    const auto points = pointsOf(drawn[0]);
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points.front().x, p0());
    for (const Point& p : points)
        EXPECT_NEAR(p.y, toPixelY(s, 2 * std::sqrt(fromPixelX(s, p.x))), 1);
    EXPECT_EQ(captions(), std::vector<std::string>{"R= 100.0 % y=2.000x^0.500"});
}

TEST_F(Curves, AFunctionOutsideItsDomainIsStillDrawnAfterOneNotice) {
    d.Rfunk = 1;
    app.formulaTexts.functionFormula = "LN(X)";
    setPoints(
        11, [](double x) { return x; }, -5);
    ASSERT_TRUE(draw());
    EXPECT_EQ(curves().size(), 1u);
    // About half of the sampled columns lie at or below zero, where LN has no value, but the user
    // gets one message and not one per column.
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_NE(t.desktop.messages[0].text.find("log"), std::string::npos);
}

TEST_F(Curves, CurvesThatLeaveEveryRangeStayDefined) {
    struct Case {
        const char* name;
        const char* formula;
    };
    // 1E300*1E300 exceeds the largest double, and 1E400 is already infinite, so zero times it is
    // NaN. The pole at 3 lies within the data from 1 to 5, and -1E30*X is finite but far beyond
    // any int pixel row.
    const std::vector<Case> cases = {
        {"overflow to infinity", "1E300*1E300*X"},
        {"NaN", "0*1E400"},
        {"a pole inside the range", "1/(X-3)"},
        {"huge rows", "-1E30*X"},
    };
    d.Rfunk = 1;
    setPoints(5, [](double x) { return x; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.formulaTexts.functionFormula = c.formula;
        ASSERT_TRUE(draw());
        const auto drawn = curves();
        ASSERT_EQ(drawn.size(), 1u);
        expectInsidePlotArea(*this, drawn);
    }
}

TEST_F(Curves, TooFewColumnsDrawNothing) {
    struct Case {
        const char* name;
        double from, to;  ///< the data's x range on a manual axis 0 to 1000
    };
    const std::vector<Case> cases = {
        {"no column at all", 500, 500.1},
        {"one column kept, none left to draw", 500, 504.6},
    };
    d.xAxis.autoScale = 0;
    d.xAxis.umn = 0;
    // One unit is 0.44 pixels here: 500 falls on column 320, 500.1 on the same one and 504.6 on
    // 322.
    d.xAxis.umx = 1000;
    d.xAxis.uein = 100;
    d.Rlin = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPoints({c.from, c.to}, {1, 2});
        ASSERT_TRUE(draw());
        EXPECT_LE(p1() - p0(), 2);  // 0 and 2 columns
        EXPECT_TRUE(curves().empty());
        // The caption is still output, but with empty text, as when a regression cannot be
        // computed.
        EXPECT_EQ(captions(), std::vector<std::string>{""});
    }
}

TEST_F(Curves, PointsChangedSinceTheLastDrawingAreHarmless) {
    d.Rlin = d.Rpot = d.Rexp = d.Rlog = 1;
    setPoints(3, [](double x) { return 2 * x + 1; });
    // This drawing leaves a valid mapping behind, which the direct calls below then use with
    // points it was not made for.
    ASSERT_TRUE(draw());
    for (const auto& c : test::unusablePointLists()) {
        SCOPED_TRACE(c.name);
        setPoints(c.x, c.y);
        canvas.clearCalls();
        // Straight into the curves, with the mapping of the drawing before.
        DiagramPainter painter(canvas, &app.mathNotice);
        // The direct calls skip whatever drawDiagram checks or sets up first, so the curve
        // functions have to cope with these lists by themselves.
        for (RegressionKind kind : {RegressionKind::Linear, RegressionKind::Power,
                                    RegressionKind::Exponential, RegressionKind::Logarithmic})
            drawRegressionCurve(app, painter, kind);
        drawFunctionCurve(app, painter, "X");
        for (const CanvasCall& call : canvas.callsOf("polyline"))
            EXPECT_EQ(call.args.size() % 2, 0u);
        // And a whole drawing of them.
        draw();
    }
}

}  // namespace
}  // namespace zepo
