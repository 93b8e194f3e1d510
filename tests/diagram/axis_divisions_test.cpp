/*
 * Checks how axis values become text and where the ticks, grid lines and values of linear and
 * logarithmic axes land. The drawing functions get a painter on a recording canvas, and the tests
 * read the recorded polylines and texts back instead of looking at pixels. Tick lengths are
 * multiples of the radius r, which lets a test tell the kinds of division apart by length. The
 * canvas collects calls until it is cleared, so a test that draws repeatedly clears it in between.
 */
#include "diagram/axis_divisions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagram/diagram_painter.h"
#include "platform/replace_all.h"
#include "state/app_state.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"

namespace zepo {
namespace {

// A replacement may form a new match with the text to its left, and that is replaced too: "aab"
// becomes "ab" and then "b". Where the new text contains the old one this would never end, so x
// becomes xx just once.
TEST(ReplaceAll, RestartsFromTheBeginning) {
    struct Case {
        std::string name, text, from, to, want;
    };
    const std::vector<Case> cases = {
        {"every zero", "100.05", "0", "O", "1OO.O5"},
        {"no occurrence", "abc", "x", "y", "abc"},
        {"empty text", "", "0", "O", ""},
        {"longer replacement", "a.b.c", ".", "+-", "a+-b+-c"},
        {"replacement completes a new match on the left", "aab", "ab", "b", "b"},
        {"to containing from does not loop", "x", "x", "xx", "xx"},
        {"empty from changes nothing", "abc", "", "z", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.want);
    }
}

// The point becomes a comma and each digit 0 the letter O, in an exponent too. A missing 0 before
// the point is added, so "-.5" gives "-O,5", and a value of zero shrinks to a single O without
// sign or decimals.
TEST(ToDisplayNumber, CommaAndTheLetterO) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "O"},         {"0.000", "O"},  {"-0.0", "O"}, {"0.5", "O,5"},
        {"-0.25", "-O,25"}, {"-.5", "-O,5"}, {".5", "O,5"}, {"100", "1OO"},
        {"1.5", "1,5"},     {"20", "2O"},    {"-1", "-1"},  {"1e+10", "1e+1O"},
    };
    for (const auto& [in, want] : cases) {
        SCOPED_TRACE(in);
        std::string text = in;
        toDisplayNumber(text);
        EXPECT_EQ(text, want);
    }
}

// The step sets the number of decimals: 0.25 needs two, so 0.75 gives "O,75", and 0.0001 needs
// four. A value that rounds to zero at that precision, such as 1e-17 with step 0.1, is shown as a
// plain O.
TEST(FormatAxisValue, DecimalsFollowTheStep) {
    struct Case {
        std::string name;
        double step, value;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"zero with step 10", 10, 0, "O"},
        {"ten", 10, 10, "1O"},
        {"hundred", 10, 100, "1OO"},
        {"twenty", 10, 20, "2O"},
        {"half steps", 0.5, 1.5, "1,5"},
        {"quarter steps", 0.25, 0.75, "O,75"},
        {"negative quarter", 0.25, -0.25, "-O,25"},
        {"step 2.5", 2.5, 7.5, "7,5"},
        {"step 0.0001 gives four decimals", 0.0001, 0.0003, "O,OOO3"},
        {"zero with decimals is O", 0.25, 0, "O"},
        {"rounding noise at zero is O", 0.1, 1e-17, "O"},
        {"step 1000", 1000, -200, "-2OO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatAxisValue(c.step, c.value), c.want);
    }
}

/// A plot area of 440 x 286 at (100, 57) with radius 3 and 16-pixel value fonts.
struct Divisions : ::testing::Test {
    test::TestApp t;
    AppState& app = t.app;
    test::RecordingCanvas canvas;
    // Built from canvas and app, so both must be declared before it.
    DiagramPainter painter{canvas, &app.mathNotice};
    // The right edge is at 540 and the bottom at 343.
    static constexpr int L = 100, T = 57, W = 440, H = 286;
    static constexpr int kRadius = 3;

    Divisions() {
        painter.charHeight = 16;
        painter.charWidth = 8;
    }
    // The four arguments of a polyline are read as x1, y1, x2, y2.
    std::vector<test::CanvasCall> lines() const { return canvas.callsOf("polyline"); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : canvas.callsOf("text"))
            out.push_back(c.text);
        return out;
    }
    /// Vertical lines by x: their lengths.
    std::map<int, std::multiset<int>> verticalLines() const {
        // A multiset, because the two ticks at one x have the same length and both must be
        // counted.
        std::map<int, std::multiset<int>> out;
        for (const auto& c : lines())
            if (c.args[0] == c.args[2]) out[c.args[0]].insert(std::abs(c.args[3] - c.args[1]));
        return out;
    }
};

// One unit is 440 / 102, about 4.31 pixels. Eleven values from 0 to 100 are written, but the
// division at 0 falls on the frame and gets no line.
TEST_F(Divisions, LinearXFromZeroTo102) {
    drawLinearXAxis(painter, app.diagram.xAxis, kRadius, 0, 102, 10, W / 102.0, L, T, W, H);
    const std::vector<std::string> want = {"O",  "1O", "2O", "3O", "4O", "5O",
                                           "6O", "7O", "8O", "9O", "1OO"};
    EXPECT_EQ(texts(), want);
    const auto values = canvas.callsOf("text");
    EXPECT_EQ(values[0].args[0], L);  // the 0 stands below the left edge of the frame
    EXPECT_EQ(values[0].args[1], T + H - 1 + 8);
    EXPECT_EQ(values[0].align, TA_CENTER | TA_TOP);
    // The alignment used for the values must not leak into later text.
    EXPECT_EQ(canvas.textAlign(), TA_LEFT | TA_TOP);

    const auto v = verticalLines();
    EXPECT_EQ(v.count(L), 0u);  // nothing on the frame
    EXPECT_EQ(v.count(L + W), 0u);
    int majors = 0, minors = 0;
    for (const auto& [x, lengths] : v) {
        EXPECT_GT(x, L);
        EXPECT_LT(x, L + W);
        if (lengths.count(H - 1)) {  // a grid line marks a major division
            ++majors;
            // Two ticks of 2r, beside the grid line.
            EXPECT_EQ(lengths.count(6), 2u);
        } else {
            ++minors;
            // Two ticks of length r and no grid line.
            EXPECT_EQ(lengths, (std::multiset<int>{3, 3}));
        }
    }
    EXPECT_EQ(majors, 10);  // 10 to 100
    // The even numbers from 2 to 100 are 50 divisions, and 10 of them are major.
    EXPECT_EQ(minors, 40);  // every 2 units between them
    // 10 units are 43.1 pixels, cut to 43, so the line stands at x = 143.
    EXPECT_EQ(v.count(L + int(10 * W / 102.0)), 1u);
}

// Every flag adds its own lines: a major division has two ticks and a grid line, a minor one two
// ticks, which makes 10 * 3 + 40 * 2 = 110. The minor grid leaves out the major divisions, hence
// 40 lines and not 50.
TEST_F(Divisions, FlagsSwitchTheirOwnParts) {
    struct Case {
        std::string name;
        int value, major, minor, majgrid, mingrid;
        std::size_t texts, lines;
    };
    const std::vector<Case> cases = {
        {"values off: ticks and grid stay", 0, 1, 1, 1, 0, 0, 10 * 3 + 40 * 2},
        {"only values", 1, 0, 0, 0, 0, 11, 0},
        {"only minor grid", 0, 0, 0, 0, 1, 0, 40},
        {"only major ticks", 0, 1, 0, 0, 0, 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below hold for one drawing only.
        canvas.clearCalls();
        AxisOptions& a = app.diagram.xAxis;
        a.value = int16_t(c.value), a.major = int16_t(c.major), a.minor = int16_t(c.minor);
        a.majgrid = int16_t(c.majgrid), a.mingrid = int16_t(c.mingrid);
        drawLinearXAxis(painter, app.diagram.xAxis, kRadius, 0, 102, 10, W / 102.0, L, T, W, H);
        EXPECT_EQ(texts().size(), c.texts);
        EXPECT_EQ(lines().size(), c.lines);
    }
}

TEST_F(Divisions, LinearYValuesRightOfTheirLine) {
    drawLinearYAxis(painter, app.diagram.yAxis, kRadius, -200, 10200, 1000, H / 10400.0, L, T, W,
                    H);
    const auto values = canvas.callsOf("text");
    ASSERT_EQ(values.size(), 11u);
    EXPECT_EQ(values[0].text, "O");
    EXPECT_EQ(values[10].text, "1OOOO");
    EXPECT_EQ(values[0].align, TA_RIGHT | TA_BASELINE);
    EXPECT_EQ(values[0].args[0], L - 4);
    // 0 lies 200 units above the lower limit, which is 5.5 pixels: 343 - 5.5 = 337.5, cut to 337.
    EXPECT_EQ(values[0].args[1], int(T + H - 200 * H / 10400.0));
    for (const auto& c : lines()) {
        EXPECT_EQ(c.args[1], c.args[3]);  // horizontal
        EXPECT_GT(c.args[1], T);
        EXPECT_LT(c.args[1], T + H);
    }
}

TEST_F(Divisions, LogXDecadesInsideTheFrameOnly) {
    const double scale = W / 3.0;  // 1 to 1000
    // One decade takes 146.67 pixels. The decades 1 and 1000 lie on the frame and get no value, so
    // only 10 and 100 remain.
    drawLogXAxis(painter, app.diagram.xAxis, kRadius, 1, 1000, 1, scale, L, T, W, H);
    std::vector<std::string> decades, small;
    for (const auto& c : canvas.callsOf("text"))
        (c.args[1] == T + H - 1 + 16 ? decades : small).push_back(c.text);
    EXPECT_EQ(decades, (std::vector<std::string>{"1O", "1OO"}));
    // 2 and 5 of each decade, each more than a character width from the one before.
    EXPECT_EQ(small, (std::vector<std::string>{"2", "5", "2", "5", "2", "5"}));
    const auto v = verticalLines();
    // at() throws when no line stands at that x, so a missing tick fails the test as well.
    EXPECT_EQ(v.at(L + int(scale)).count(9), 2u);  // decade ticks are 3r
    // The 5 of a decade has ticks of 2r and the 2 only of r; the 5 lies int(102.5) = 102 pixels
    // from the left edge.
    EXPECT_EQ(v.at(L + int(scale * std::log10(5.0))).count(6), 2u);
    EXPECT_EQ(v.at(L + int(scale * std::log10(2.0))).count(3), 2u);
}

TEST_F(Divisions, LogXSmallValuesKeepTheirDistance) {
    // Ten decades on 440 pixels: 2 and 5 of a decade lie 12 pixels apart, more than 8.
    drawLogXAxis(painter, app.diagram.xAxis, kRadius, 1, 1e10, 1, W / 10.0, L, T, W, H);
    // Starting at the frame's edge makes the first small value keep its distance from there too.
    int lastX = L;
    for (const auto& c : canvas.callsOf("text")) {
        // Small values stand 4 pixels below the frame; texts at another height are decades.
        if (c.args[1] != T + H - 1 + 4) continue;
        EXPECT_GT(c.args[0], lastX + 8);
        lastX = c.args[0];
    }
    canvas.clearCalls();
    painter.charWidth = 20;
    drawLogXAxis(painter, app.diagram.xAxis, kRadius, 1, 1e10, 1, W / 10.0, L, T, W, H);
    int small = 0;
    for (const auto& c : canvas.callsOf("text"))
        small += c.args[1] == T + H - 1 + 4;
    // Ten decades with a 2 and a 5 each would make 20 values. With the wider characters some no
    // longer fit and must be dropped.
    EXPECT_LT(small, 20);
}

// A decade is written as a ten and its exponent in separate texts. From 0.01 to 100 the inner
// decades are 0.1, 1 and 10, giving the exponents -1, 0 and 1. An exponent of 10 would look like
// the ten itself, but this range does not reach it.
TEST_F(Divisions, LogYExponentsBesideTen) {
    const double scale = H / 4.0;  // 0.01 to 100
    drawLogYAxis(painter, app.diagram.yAxis, kRadius, 0.01, 100, 1, scale, L, T, W, H);
    std::vector<std::string> exponents;
    int tens = 0;
    for (const auto& c : canvas.callsOf("text")) {
        EXPECT_EQ(c.align, TA_RIGHT | TA_BASELINE);
        if (c.text == "1O")
            ++tens;
        else
            exponents.push_back(c.text);
    }
    EXPECT_EQ(exponents, (std::vector<std::string>{"-1", "O", "1"}));
    EXPECT_EQ(tens, 3);
}

TEST_F(Divisions, LogYWithoutMajorHasNoDecadeTicks) {
    app.diagram.yAxis.major = 0;
    app.diagram.yAxis.majgrid = 0;
    app.diagram.yAxis.minor = 1;
    drawLogYAxis(painter, app.diagram.yAxis, kRadius, 0.01, 100, 1, H / 4.0, L, T, W, H);
    // Decade ticks would be 9 long and a grid line far longer, so a limit of 2r lets only the
    // small ticks through.
    for (const auto& c : lines())
        EXPECT_LE(std::abs(c.args[2] - c.args[0]), 6);
    // Without any line the loop above would pass unseen.
    EXPECT_FALSE(lines().empty());
}

TEST_F(Divisions, BrokenStepsAndRangesDrawNothingAndReturn) {
    struct Case {
        std::string name;
        double low, high, step, scale;
    };
    const double inf = INFINITY, nan = NAN;
    // Each case could trap a loop that adds the step until it reaches the upper limit. At 1e300
    // adding 1 does not change a double, and a step of 1e-9 from 0 to 1 means a billion rounds.
    const std::vector<Case> cases = {
        {"step 0", 0, 100, 0, 4},
        {"negative step", 0, 100, -10, 4},
        {"NaN step", 0, 100, nan, 4},
        {"infinite limits", -inf, inf, 10, 4},
        {"a billion divisions", 0, 1, 1e-9, 440},
        {"huge limits, small step", 1e300, 1e300 + 1e290, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.clearCalls();
        drawLinearXAxis(painter, app.diagram.xAxis, kRadius, c.low, c.high, c.step, c.scale, L, T,
                        W, H);
        drawLinearYAxis(painter, app.diagram.yAxis, kRadius, c.low, c.high, c.step, c.scale, L, T,
                        W, H);
        drawLogXAxis(painter, app.diagram.xAxis, kRadius, c.low, c.high, c.step, c.scale, L, T, W,
                     H);
        drawLogYAxis(painter, app.diagram.yAxis, kRadius, c.low, c.high, c.step, c.scale, L, T, W,
                     H);
        // A loose bound over all four drawings: it tests that they come to an end, not that the
        // canvas stays empty.
        EXPECT_LT(canvas.calls.size(), 100000u);
    }
}

}  // namespace
}  // namespace zepo
