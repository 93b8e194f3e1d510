/*
 * Runs the regression and mean value dialogs against a scripted desktop and checks the texts they
 * show. A test sets the current points, lets a diagram drawing set scaleOk where the linear fit
 * depends on it, then dispatches the menu command with a script that acts as the user. Nothing
 * waits for real time: the script calls tick() in place of the 500 ms timer, so a dialog can be
 * examined both before and after it computes. Expected lines are compared as complete strings,
 * which fixes the number formats as well as the values.
 */
#include "stats/stats_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "diagram/diagram_rendering.h"
#include "model/point_list.h"
#include "state/app_state.h"
#include "stats/stats_points.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"

namespace zepo {
namespace {

// GoogleTest builds a new fixture for each test, so points, scaleOk and stored dialog positions
// from one test do not reach the next. Within a test they persist from one run() to another, and
// several tests rely on that.
struct StatsDialogs : ::testing::Test {
    test::TestApp t;
    // Refers into t, so t has to stay declared before it: members are initialised in order of
    // declaration.
    AppState& app = t.app;

    void setPoints(const std::vector<double>& x, const std::vector<double>& y) {
        test::setCurrentPoints(app, x, y);
    }
    /// A drawing of the diagram, which decides scaleOk for the linear fit.
    void drawDiagramOnce() {
        test::RecordingCanvas canvas;
        drawDiagram(app, canvas, 0, 0, 600, 400);
    }
    /// Runs command id; user acts in the dialog once it is open.
    int run(int id, test::ScriptedDesktop::DialogScript user) {
        // Queued before the dispatch because the desktop takes the script while the command is
        // still running its dialog. The lambdas may therefore capture locals by reference.
        t.desktop.dialogScripts.push_back(std::move(user));
        dispatchCommand(app, id);
        // The desktop's list grows over the whole test, so this is the last dialog run so far, and
        // -1 means that none has run yet.
        return t.desktop.dialogsRun.empty() ? -1 : t.desktop.dialogsRun.back();
    }
    static std::vector<std::string> lines(const test::FakeDialog& d) {
        return {d.itemText(105), d.itemText(106), d.itemText(107), d.itemText(108)};
    }
};

TEST_F(StatsDialogs, RegressionsShowPlaceholdersUntilTheTimerFires) {
    setPoints({1, 2, 3}, {1, 4, 9});
    drawDiagramOnce();
    int result = 0;
    const int templateId = run(CmdRegressions, [&](test::FakeDialog& d) {
        EXPECT_EQ(d.templateId, 8);
        EXPECT_EQ(lines(d), (std::vector<std::string>{"LIN:", "POT:", "EXP:", "LOG:"}));
        EXPECT_EQ(d.timerMs, 500);
        d.tick();
        EXPECT_EQ(d.timerMs, 0);  // once per opening
        // The LIN line by hand: the means are 2 and 14/3, Sxy = 8 and Sxx = 2, so the slope is 4
        // and the intercept 14/3 - 8 = -3.333. With Syy = 32.667, R = 8 / sqrt(2 * 32.667) =
        // 0.990. POT is exact because the points lie on x^2.
        EXPECT_EQ(lines(d), (std::vector<std::string>{
                                "LIN: R=  99.0% - y(x)=4.000*x-3.333",
                                "POT: R= 100.0% - y(x)=1.000x^2.000",
                                "EXP: R=  98.9% - y(x)=0.367e^(1.099*x)",
                                "LOG: R=  95.7% - y(x)=0.507+6.964 ln x",
                            }));
        d.click(IDOK);
        EXPECT_TRUE(d.ended);
        result = d.result;
    });
    EXPECT_EQ(templateId, 8);
    EXPECT_EQ(result, IDOK);
}

TEST_F(StatsDialogs, RegressionLinesOfTheExamples) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        std::vector<std::string> lines;
    };
    // The logarithms a fit needs decide where it fails: POT needs ln x and ln y, EXP ln y, LOG ln
    // x. So x = 0 in the second case rules out POT and LOG while EXP finds e^x, and y = 0 in the
    // third rules out POT and EXP while LOG still fits.
    const std::vector<Case> cases = {
        {"exact line",
         {1, 2, 3},
         {3, 5, 7},
         {"LIN: R= 100.0% - y(x)=2.000*x+1.000", "POT: R=  99.9% - y(x)=2.983x^0.768",
          "EXP: R=  99.3% - y(x)=2.022e^(0.424*x)", "LOG: R=  98.9% - y(x)=2.874+3.560 ln x"}},
        {"exponential from x = 0",
         {0, 1, 2},
         {1, 2.718281828, 7.389056099},
         {"LIN: R=  96.6% - y(x)=3.195*x+0.508", "POT: unberechenbar: X<=,Y<=0",
          "EXP: R= 100.0% - y(x)=1.000e^(1.000*x)", "LOG: unberechenbar: X<=0"}},
        {"falling to zero",
         {1, 2, 3},
         {2, 1, 0},
         {"LIN: R= 100.0% - y(x)=-1.000*x+3.000", "POT: unberechenbar: X<=,Y<=0",
          "EXP: unberechenbar: Y<=0", "LOG: R=  98.9% - y(x)=2.063-1.780 ln x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPoints(c.x, c.y);
        drawDiagramOnce();
        run(CmdRegressions, [&](test::FakeDialog& d) {
            d.tick();
            EXPECT_EQ(lines(d), c.lines);
            d.click(IDOK);
        });
    }
}

TEST_F(StatsDialogs, EqualYMakeTheLinearFitUncomputableFromTheNextDrawingOn) {
    setPoints({1, 2, 3}, {3, 5, 7});
    drawDiagramOnce();
    // Changing the points leaves scaleOk as the drawing of the rising line set it, so the first
    // dialog still fits a line with slope 0 through y = 4. The second drawing sees the equal y,
    // and from then on the fit is refused.
    setPoints({1, 2, 3}, {4, 4, 4});
    run(CmdRegressions, [&](test::FakeDialog& d) {
        d.tick();
        EXPECT_EQ(d.itemText(105), "LIN: R= 100.0% - y(x)=0.000*x+4.000");  // before the drawing
        d.click(IDOK);
    });
    drawDiagramOnce();
    run(CmdRegressions, [&](test::FakeDialog& d) {
        d.tick();
        EXPECT_EQ(d.itemText(105), "LIN: unberechenbar");
        d.click(IDOK);
    });
}

TEST_F(StatsDialogs, BadPointListsGiveFailureLines) {
    app.diagramState.scaleOk = 1;  // as a drawing of other points left it
    // The reason a line names only where it is the cause: here only the -inf among the y.
    const std::vector<std::string> nameAlone = {"LIN: unberechenbar", "POT: unberechenbar",
                                                "EXP: unberechenbar", "LOG: unberechenbar"};
    const std::map<std::string, std::vector<std::string>> expected = {
        {"no points", nameAlone},
        {"one point", nameAlone},
        {"equal x", nameAlone},
        {"NaN", nameAlone},
        {"infinities",
         {"LIN: unberechenbar", "POT: unberechenbar: X<=,Y<=0", "EXP: unberechenbar: Y<=0",
          "LOG: unberechenbar"}},
    };
    for (const auto& c : test::unusablePointLists()) {
        SCOPED_TRACE(c.name);
        setPoints(c.x, c.y);
        run(CmdRegressions, [&](test::FakeDialog& d) {
            d.tick();
            // at() throws for a name without an entry, so a list added to the shared cases needs
            // its expected lines here too.
            EXPECT_EQ(lines(d), expected.at(c.name));
            d.click(IDOK);
        });
    }
}

TEST_F(StatsDialogs, ClosedBeforeTheTimerFiredComputesNothing) {
    // Built by hand instead of through run(), so that the test can go on using the dialog after it
    // has ended. onInit has to be called here, as the desktop would do it.
    RegressionsProc procedure(app);
    test::FakeDialog d(RegressionsProc::kTemplate, procedure);
    procedure.onInit(d);
    d.closeBySystemMenu();
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.result, IDCANCEL);  // nothing pressed yet
    d.tick();                       // a tick already queued
    EXPECT_EQ(d.itemText(105), "LIN:");
}

TEST_F(StatsDialogs, OkStopsTheTimerAndBothDialogsReopenWhereTheyWereClosed) {
    for (int command : {CmdRegressions, CmdMeans}) {
        SCOPED_TRACE(command);
        run(command, [](test::FakeDialog& d) {
            // Set before the click, since the position has to be in place when the procedure
            // handles OK.
            d.rect = Rect{30, 40, 330, 240};
            d.click(IDOK);
            EXPECT_EQ(d.timerMs, 0);
        });
        run(command, [](test::FakeDialog& d) {
            // A new FakeDialog starts at {100, 100, 400, 300} with result 0, so both this rect and
            // the IDOK below must come from what the first run stored.
            EXPECT_EQ(d.rect, (Rect{30, 40, 330, 240}));
            d.closeBySystemMenu();
            EXPECT_EQ(d.result, IDOK);  // the stored result carries over
        });
    }
}

TEST_F(StatsDialogs, MeanValuesAfterTheDelay) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        std::vector<std::string> values;  ///< 110 to 117
    };
    std::vector<double> parabolaX, parabolaY;
    for (int i = 1; i <= 100; ++i) {
        parabolaX.push_back(i);
        parabolaY.push_back(i * i);
    }
    // Fields 110 to 113 hold mean, variance, standard deviation and standard error of x, 114 to
    // 117 the same for y. For x = 1, 2, 3, 4 the squared deviations sum to 5; divided by n - 1 = 3
    // that is 1.66667, its root is 1.29099, and divided by sqrt(4) it gives 0.645497. A single
    // point has no n - 1 to divide by and shows 0 for the spreads.
    const std::vector<Case> cases = {
        {"four points",
         {1, 2, 3, 4},
         {2, 4, 6, 8},
         {"2.5", "1.66667", "1.29099", "0.645497", "5", "6.66667", "2.58199", "1.29099"}},
        {"the start-up parabola",
         parabolaX,
         parabolaY,
         {"50.5", "841.667", "29.0115", "2.90115", "3383.5", "9.14673e+06", "3024.36", "302.436"}},
        {"a single point", {3}, {7}, {"3", "0", "0", "0", "7", "0", "0", "0"}},
        {"no points: empty fields", {}, {}, {"", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPoints(c.x, c.y);
        run(CmdMeans, [&](test::FakeDialog& d) {
            EXPECT_EQ(d.templateId, 9);
            EXPECT_EQ(d.timerMs, 500);
            for (int id = 110; id <= 117; ++id)
                EXPECT_FALSE(d.enabled[id]) << id;
            d.tick();
            EXPECT_EQ(d.timerMs, 0);
            std::vector<std::string> shown;
            for (int id = 110; id <= 117; ++id) {
                EXPECT_TRUE(d.enabled[id]) << id;
                shown.push_back(d.itemText(id));
            }
            EXPECT_EQ(shown, c.values);
            d.click(IDOK);
        });
    }
}

TEST_F(StatsDialogs, MeanValuesOfNonFinitePointsAreShownAsTheyCome) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    setPoints({1, nan}, {std::numeric_limits<double>::infinity(), 2});
    run(CmdMeans, [&](test::FakeDialog& d) {
        d.tick();
        // Searched for instead of compared, because the C library may print a NaN with a sign or a
        // suffix.
        EXPECT_NE(d.itemText(110).find("nan"), std::string::npos);
        EXPECT_EQ(d.itemText(114), "inf");
        d.click(IDOK);
    });
}

TEST_F(StatsDialogs, TheStatisticsChangeNoPoint) {
    setPoints({1, 2, 3}, {3, 5, 7});
    // A full copy, not a reference, or the comparison below would set the list against itself.
    const PointList before = *app.currentPoints;
    for (int command : {CmdRegressions, CmdMeans})
        run(command, [](test::FakeDialog& d) {
            d.tick();
            d.click(IDOK);
        });
    EXPECT_TRUE(std::equal(before.x, before.x + 3, app.currentPoints->x));
    EXPECT_TRUE(std::equal(before.y, before.y + 3, app.currentPoints->y));
    EXPECT_EQ(app.currentPoints->count, 3);
}

}  // namespace
}  // namespace zepo
