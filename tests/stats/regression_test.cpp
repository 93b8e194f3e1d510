/*
 * Fits straight lines and power, exponential and logarithmic curves to small point sets and checks
 * the coefficients, R and the German texts made from them. Points holds the data and its view adds
 * the extents; computeRegression or the fitting function of one kind turns that into a
 * RegressionFit, and regressionLine or regressionEquation turns the fit into text. The extents
 * matter as much as the values, since they decide whether a logarithm is allowed. LastDrawing
 * bears on the linear fit alone.
 */
#include "stats/regression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zepo {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

/// Points with their extents taken as computeExtents takes them (a NaN after the first point
/// never wins a comparison).
struct Points {
    std::vector<double> x, y;
    // Takes the extents at the time of the call, so points added later need a new view. x and y
    // must be equally long, as the loop over x indexes y too.
    RegressionPoints view() const {
        RegressionPoints p{x, y};
        // Without points there is no first value to start from, and the extents stay as
        // RegressionPoints initialises them.
        if (!x.empty()) {
            p.xMin = p.xMax = x[0];
            p.yMin = p.yMax = y[0];
            for (std::size_t i = 1; i < x.size(); ++i) {
                // The argument order matters: std::min and std::max return their first argument
                // when the comparison fails. With {1, NaN, 3} the extents become 1 and 3, while a
                // NaN at the start stays to the end.
                p.xMin = std::min(p.xMin, x[i]);
                p.xMax = std::max(p.xMax, x[i]);
                p.yMin = std::min(p.yMin, y[i]);
                p.yMax = std::max(p.yMax, y[i]);
            }
        }
        return p;
    }
};

// Index k picks the name here, the kind below and the expectation in the tables of the failure
// tests, so the order has to be the same in all of them.
const char* const kKindNames[] = {"linear", "power", "exponential", "logarithmic"};
constexpr RegressionKind kAllKinds[] = {RegressionKind::Linear, RegressionKind::Power,
                                        RegressionKind::Exponential, RegressionKind::Logarithmic};

TEST(Regression, DialogLinesOfExactData) {
    struct Case {
        const char* name;
        RegressionKind kind;
        Points points;
        std::string line;
    };
    // Used as values of e^x, whose logarithms 0, 1 and 2 lie on an exact line; 3 / e^x gives the
    // falling one.
    const double e = std::exp(1.0), e2 = std::exp(2.0);
    // R is the size of the correlation in percent, not its square. In the scattered case the
    // deviation products sum to 1 and the squares to 2 for both x and y: b = 1 / 2, a = 2 - 0.5 *
    // 2 = 1 and R = 1 / sqrt(2 * 2) = 50 %. R is printed five characters wide, hence the second
    // blank before 50.0.
    const std::vector<Case> cases = {
        {"exact line",
         RegressionKind::Linear,
         {{1, 2, 3}, {3, 5, 7}},
         "LIN: R= 100.0% - y(x)=2.000*x+1.000"},
        {"negative a: +- becomes -",
         RegressionKind::Linear,
         {{1, 2, 3}, {1, 3, 5}},
         "LIN: R= 100.0% - y(x)=2.000*x-1.000"},
        {"negative b, positive a",
         RegressionKind::Linear,
         {{1, 2, 3}, {-1, -3, -5}},
         "LIN: R= 100.0% - y(x)=-2.000*x+1.000"},
        {"falling line to zero",
         RegressionKind::Linear,
         {{1, 2, 3}, {2, 1, 0}},
         "LIN: R= 100.0% - y(x)=-1.000*x+3.000"},
        {"scattered: R 50 % padded to five places",
         RegressionKind::Linear,
         {{1, 2, 3}, {1, 3, 2}},
         "LIN: R=  50.0% - y(x)=0.500*x+1.000"},
        {"uncorrelated: R 0",
         RegressionKind::Linear,
         {{1, 2, 3, 4}, {1, 2, 2, 1}},
         "LIN: R=   0.0% - y(x)=0.000*x+1.500"},
        {"exact square",
         RegressionKind::Power,
         {{1, 2, 3}, {1, 4, 9}},
         "POT: R= 100.0% - y(x)=1.000x^2.000"},
        {"inverse power keeps its minus",
         RegressionKind::Power,
         {{1, 2, 4}, {8, 2, 0.5}},
         "POT: R= 100.0% - y(x)=8.000x^-2.000"},
        {"exact e^x",
         RegressionKind::Exponential,
         {{0, 1, 2}, {1, e, e2}},
         "EXP: R= 100.0% - y(x)=1.000e^(1.000*x)"},
        {"decay",
         RegressionKind::Exponential,
         {{0, 1, 2}, {3, 3 / e, 3 / e2}},
         "EXP: R= 100.0% - y(x)=3.000e^(-1.000*x)"},
        {"exact logarithm",
         RegressionKind::Logarithmic,
         {{1, 2, 3}, {2, 2 + 3 * std::log(2.0), 2 + 3 * std::log(3.0)}},
         "LOG: R= 100.0% - y(x)=2.000+3.000 ln x"},
        {"negative b: +- becomes -",
         RegressionKind::Logarithmic,
         {{1, 2, 3}, {1, 1 - 2 * std::log(2.0), 1 - 2 * std::log(3.0)}},
         "LOG: R= 100.0% - y(x)=1.000-2.000 ln x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegressionFit fit = computeRegression(c.kind, c.points.view(), LastDrawing::Scaled);
        ASSERT_TRUE(fit.ok);
        EXPECT_EQ(regressionLine(c.kind, fit), c.line);
    }
}

TEST(Regression, CoefficientsAndCorrelationOfExactData) {
    const Points line{{-2, 0, 5, 7.5}, {-3, 1, 11, 16}};  // y = 2x + 1
    const RegressionFit fit = linearRegression(line.view(), LastDrawing::Scaled);
    ASSERT_TRUE(fit.ok);
    EXPECT_NEAR(fit.b, 2.0, 1e-12);
    EXPECT_NEAR(fit.a, 1.0, 1e-12);
    EXPECT_NEAR(fit.R, 100.0, 1e-9);

    Points power;  // y = 0.5 x^1.5
    for (double x : {0.5, 1.0, 4.0, 9.0, 20.0}) {
        power.x.push_back(x);
        power.y.push_back(0.5 * std::pow(x, 1.5));
    }
    // In logarithms the curve is the line ln y = ln 0.5 + 1.5 ln x, so b is the exponent itself,
    // while a has to come back through the exponential function.
    const RegressionFit p = powerRegression(power.view());
    ASSERT_TRUE(p.ok);
    EXPECT_NEAR(p.a, 0.5, 1e-12);
    EXPECT_NEAR(p.b, 1.5, 1e-12);
    EXPECT_NEAR(p.R, 100.0, 1e-9);
}

TEST(Regression, ValuesFarFromZeroKeepTheirPrecision) {
    // Seconds since some epoch: one pass of plain sums would lose every digit of the spread.
    Points p;
    // Near 1e18, the size of x squared, neighbouring doubles are 128 apart, while the squared
    // deviations of x from their mean sum to only 82.5.
    for (int i = 0; i < 10; ++i) {
        p.x.push_back(1.0e9 + i);
        p.y.push_back(1.0e8 + 3.0 * i + (i % 2 ? 0.5 : -0.5));
    }
    const RegressionFit fit = linearRegression(p.view(), LastDrawing::Scaled);
    ASSERT_TRUE(fit.ok);
    // The alternating half adds 2.5 / 82.5, about 0.03, to the slope, which the tolerance has to
    // allow.
    EXPECT_NEAR(fit.b, 3.0, 0.1);
    EXPECT_GT(fit.R, 99.0);
    EXPECT_LE(fit.R, 100.0 + 1e-9);
}

TEST(Regression, AFallingLineHasAPositiveR) {
    // R is a measure of fit, not a signed correlation.
    const RegressionFit fit =
        linearRegression(Points{{1, 2, 3}, {3, 1, 2}}.view(), LastDrawing::Scaled);
    ASSERT_TRUE(fit.ok);
    // The deviation products sum to -1 and the squares to 2 for both x and y: the slope keeps the
    // sign, -1 / 2, and R only the size.
    EXPECT_NEAR(fit.R, 50.0, 1e-9);
    EXPECT_NEAR(fit.b, -0.5, 1e-12);
}

TEST(Regression, FitsThatCannotBeComputed) {
    struct Case {
        const char* name;
        Points points;
        bool scaleOk;
        bool expected[4];  ///< linear, power, exponential, logarithmic
    };
    // Some cases fail for different reasons in different kinds. 1e200 squared overflows where y
    // enters as it is, but the power and exponential fits work on its logarithm, about 460. With
    // the largest doubles these two are ruled out by the negative y, and the other two meet
    // differences of 3.4e308, beyond the range of double.
    const std::vector<Case> cases = {
        {"x from 0: only power and log fail",
         {{0, 1, 2}, {1, 2, 3}},
         true,
         {true, false, true, false}},
        {"y to 0: power and exponential fail",
         {{1, 2, 3}, {2, 1, 0}},
         true,
         {true, false, false, true}},
        {"negative x", {{-1, 1, 2}, {1, 2, 3}}, true, {true, false, true, false}},
        {"negative y", {{1, 2, 3}, {-1, 2, 3}}, true, {true, false, false, true}},
        {"no scale at the last drawing: linear fails",
         {{1, 2, 3}, {3, 5, 7}},
         false,
         {false, true, true, true}},
        {"no points", {{}, {}}, true, {false, false, false, false}},
        {"one point", {{2}, {3}}, true, {false, false, false, false}},
        {"equal x: no slope", {{2, 2, 2}, {1, 2, 3}}, true, {false, false, false, false}},
        {"NaN among the x", {{1, kNaN, 3}, {1, 2, 3}}, true, {false, false, false, false}},
        {"NaN among the y", {{1, 2, 3}, {1, kNaN, 3}}, true, {false, false, false, false}},
        {"NaN as the first point",
         {{kNaN, 2, 3}, {kNaN, 2, 3}},
         true,
         {false, false, false, false}},
        {"infinite x", {{1, 2, kInf}, {1, 2, 3}}, true, {false, false, false, false}},
        {"infinite y", {{1, 2, 3}, {1, -kInf, 3}}, true, {false, false, false, false}},
        {"squares overflow", {{1, 2, 3}, {1e200, 2e200, 3e200}}, true, {false, true, true, false}},
        {"largest doubles",
         {{1, 2, 3}, {1.7e308, -1.7e308, 1.7e308}},
         true,
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(kKindNames[k]);
            const RegressionFit fit =
                computeRegression(kAllKinds[k], c.points.view(),
                                  c.scaleOk ? LastDrawing::Scaled : LastDrawing::Unscaled);
            EXPECT_EQ(fit.ok, c.expected[k]);
            if (fit.ok) {
                EXPECT_TRUE(std::isfinite(fit.a) && std::isfinite(fit.b));
                EXPECT_GE(fit.R, 0.0);
                EXPECT_LE(fit.R, 100.0 + 1e-9);
            }
        }
    }
}

TEST(Regression, AllYEqualFitsAFlatCurve) {
    // The curve meets every point, though the correlation itself is 0 / 0.
    const RegressionFit fit = logarithmicRegression(Points{{1, 2, 3}, {4, 4, 4}}.view());
    ASSERT_TRUE(fit.ok);
    EXPECT_NEAR(fit.b, 0.0, 1e-12);
    EXPECT_NEAR(fit.a, 4.0, 1e-12);
    // Compared exactly: R cannot come from the quotient 0 / 0 and has to be set, while a and b may
    // carry rounding.
    EXPECT_EQ(fit.R, 100.0);
}

TEST(Regression, ConditionsAreTestedOnTheExtentsAsGiven) {
    // A stale minimum decides, not the values themselves.
    Points p{{1, 2, 3}, {1, 4, 9}};
    RegressionPoints view = p.view();
    // x still holds 1, 2 and 3, but the minimum now says 0, which stops the two fits that need ln
    // x. The exponential one goes by yMin, which is still 1.
    view.xMin = 0;
    EXPECT_FALSE(powerRegression(view).ok);
    EXPECT_FALSE(logarithmicRegression(view).ok);
    EXPECT_TRUE(exponentialRegression(view).ok);
}

TEST(Regression, FailureTexts) {
    RegressionFit failed;
    // With the flag set, the text names the condition of its kind; the linear fit has none and
    // keeps the short text.
    failed.outsideDomain = true;
    EXPECT_EQ(regressionLine(RegressionKind::Linear, failed), "LIN: unberechenbar");
    EXPECT_EQ(regressionLine(RegressionKind::Power, failed), "POT: unberechenbar: X<=,Y<=0");
    EXPECT_EQ(regressionLine(RegressionKind::Exponential, failed), "EXP: unberechenbar: Y<=0");
    EXPECT_EQ(regressionLine(RegressionKind::Logarithmic, failed), "LOG: unberechenbar: X<=0");
}

TEST(Regression, AFailureTextNamesItsReasonOnlyWhereItIsTheCause) {
    struct Case {
        const char* name;
        Points points;
        bool scaleOk;
        std::vector<std::string> lines;  ///< linear, power, exponential, logarithmic
    };
    const std::string ok = "ok";
    // The reason is named when the extents break the condition, even if an infinity would stop the
    // fit anyway, as in the last case. A NaN between positive values leaves the extents positive,
    // so the short text appears.
    const std::vector<Case> cases = {
        {"x from 0",
         {{0, 1, 2}, {1, 2, 3}},
         true,
         {ok, "POT: unberechenbar: X<=,Y<=0", ok, "LOG: unberechenbar: X<=0"}},
        {"y down to 0",
         {{1, 2, 3}, {2, 1, 0}},
         true,
         {ok, "POT: unberechenbar: X<=,Y<=0", "EXP: unberechenbar: Y<=0", ok}},
        {"no scale", {{1, 2, 3}, {3, 5, 7}}, false, {"LIN: unberechenbar", ok, ok, ok}},
        {"one positive point",
         {{2}, {3}},
         true,
         {"LIN: unberechenbar", "POT: unberechenbar", "EXP: unberechenbar", "LOG: unberechenbar"}},
        {"no points",
         {{}, {}},
         true,
         {"LIN: unberechenbar", "POT: unberechenbar", "EXP: unberechenbar", "LOG: unberechenbar"}},
        {"an infinite x among positive data",
         {{1, 2, kInf}, {1, 2, 3}},
         true,
         {"LIN: unberechenbar", "POT: unberechenbar", "EXP: unberechenbar", "LOG: unberechenbar"}},
        {"a NaN x among positive data",
         {{1, kNaN, 3}, {1, 2, 3}},
         true,
         {"LIN: unberechenbar", "POT: unberechenbar", "EXP: unberechenbar", "LOG: unberechenbar"}},
        {"a NaN as the first point",
         {{kNaN, 2, 3}, {kNaN, 2, 3}},
         true,
         {"LIN: unberechenbar", "POT: unberechenbar", "EXP: unberechenbar", "LOG: unberechenbar"}},
        {"a negative y beside an infinity",
         {{1, 2, 3}, {-1, 2, kInf}},
         true,
         {"LIN: unberechenbar", "POT: unberechenbar: X<=,Y<=0", "EXP: unberechenbar: Y<=0",
          "LOG: unberechenbar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(kKindNames[k]);
            const RegressionFit fit =
                computeRegression(kAllKinds[k], c.points.view(),
                                  c.scaleOk ? LastDrawing::Scaled : LastDrawing::Unscaled);
            const std::string line = regressionLine(kAllKinds[k], fit);
            // ok is a marker in the table, not a text of regressionLine; where it stands, only the
            // success of the fit is tested.
            if (c.lines[k] == ok)
                EXPECT_TRUE(fit.ok) << line;
            else
                EXPECT_EQ(line, c.lines[k]);
        }
    }
}

TEST(Regression, CaptionEquations) {
    struct Case {
        const char* name;
        RegressionKind kind;
        double a, b;
        std::string equation;
    };
    // Where a minus meets the plus of the formula, +- shrinks to -; after ^ and inside the
    // brackets the minus stands as it is.
    const std::vector<Case> cases = {
        {"linear", RegressionKind::Linear, 1, 2, "y=2.000*x+1.000"},
        {"linear, negative a", RegressionKind::Linear, -1, 2, "y=2.000*x-1.000"},
        {"power keeps +- in no place", RegressionKind::Power, 1, -2, "y=1.000x^-2.000"},
        {"exponential", RegressionKind::Exponential, 2, -0.5, "y=2.000e^(-0.500*x)"},
        {"logarithmic, negative b", RegressionKind::Logarithmic, 1, -2, "y=1.000-2.000 ln x"},
        {"logarithmic, both negative", RegressionKind::Logarithmic, -1, -2, "y=-1.000-2.000 ln x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fit is put together by hand in the order ok, a, b, R, so only the formatting is
        // tested; R does not show in the equation.
        EXPECT_EQ(regressionEquation(c.kind, RegressionFit{true, c.a, c.b, 100}), c.equation);
    }
}

}  // namespace
}  // namespace zepo
