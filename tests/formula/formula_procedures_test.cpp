/*
 * Checks the commands that work on typed formulas: transforming x or y of the points, linking the
 * two, filling a table column, and the calculator. Many tests queue a script that plays the user,
 * then send the command through dispatchCommand, so dialog, stored text, points, undo copy and
 * table are checked in one go. The script has to be queued before the command that opens its
 * dialog. PointsApp supplies known points and a marked undo copy that shows whether a backup was
 * made. Other tests call transformX, transformY, linkAxes or fillYColumn directly, without a
 * dialog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "formula/formula_commands.h"
#include "formula/formula_evaluator.h"
#include "formula/formula_procedures.h"
#include "formula/formula_transforms.h"
#include "model/point_list.h"
#include "support/test_support.h"
#include "table/column_operations.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

using test::FakeDialog;

constexpr double kInf = std::numeric_limits<double>::infinity();

/// The user types text into field 101 and presses OK.
test::ScriptedDesktop::DialogScript typeAndOk(std::string text) {
    // The text is captured by value, because the script runs later, when a command opens the
    // dialog and the parameter is long gone.
    return [text](FakeDialog& d) {
        d.type(FormulaDialog::kFormulaField, text);
        d.click(IDOK);
    };
}

// Types before cancelling, so a test can show that the typed text is dropped and not merely
// absent.
test::ScriptedDesktop::DialogScript typeAndCancel(std::string text) {
    return [text](FakeDialog& d) {
        d.type(FormulaDialog::kFormulaField, text);
        d.click(IDCANCEL);
    };
}

struct Point {
    double x, y;
};

/// A test app whose point list holds the given points (and X and A follow them).
struct PointsApp : test::TestApp {
    explicit PointsApp(const std::vector<Point>& points) {
        PointList& p = *app.currentPoints;
        p.count = static_cast<int16_t>(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            p.x[i] = points[i].x;
            p.y[i] = points[i].y;
        }
        pointsToTable(app);
        // A distinguishable undo copy, so that a missing backup shows.
        app.backupPoints->count = 1;
        // No point set in these tests contains -999, so finding it after a command proves that no
        // backup was made.
        app.backupPoints->x[0] = -999;
    }

    // Copies the pairs up to count; what the arrays hold beyond that is not looked at.
    std::vector<Point> points() const {
        std::vector<Point> out;
        for (int i = 0; i < app.currentPoints->count; ++i)
            out.push_back({app.currentPoints->x[i], app.currentPoints->y[i]});
        return out;
    }
};

void expectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected) {
    // The loop indexes both vectors, so unequal sizes have to stop here. A failed ASSERT leaves
    // this function but not the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Allows a few units in the last place, unlike the exact comparison of the table with the
        // points below.
        EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << "x[" << i << "]";
        EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << "y[" << i << "]";
    }
}

/// X and A hold the points, with their counts.
void expectTableFollowsPoints(const AppState& app) {
    // Column 0 is X and column 1 is A. The values must be plain copies, so they are compared
    // exactly.
    const PointList& p = *app.currentPoints;
    const DataTable& t = *app.table;
    EXPECT_EQ(t[0].count, p.count);
    EXPECT_EQ(t[1].count, p.count);
    for (int i = 0; i < p.count; ++i) {
        // Transforms can put NaN into the points, and NaN is unequal to itself, so it needs a test
        // of its own.
        if (std::isnan(p.x[i]))
            EXPECT_TRUE(std::isnan(t[0].values[i]));
        else
            EXPECT_EQ(t[0].values[i], p.x[i]);
        if (std::isnan(p.y[i]))
            EXPECT_TRUE(std::isnan(t[1].values[i]));
        else
            EXPECT_EQ(t[1].values[i], p.y[i]);
    }
}

// x and y differ within each point, so a formula that reads the wrong coordinate gives a different
// result.
const std::vector<Point> kSmall = {{1, 2}, {2, 3}, {-1, 4}};

// In a transform both letters mean the coordinate being changed: with the X command y+x doubles x,
// and with the Y command Y*X squares y. In a link X and Y are the old values of the same point, so
// x=x*y turns (2, 3) into (6, 3).
TEST(FormulaTransforms, OkAppliesTheTypedFormulaToThePoints) {
    struct Case {
        std::string name;
        int command;
        std::string formula;
        std::vector<Point> expected;
    };
    // A link takes its target from the first character and its formula from the third on. The
    // second may be anything, as Y:X+Y shows, and a text of fewer than three characters changes
    // nothing. A leading @ switches a transform off.
    const std::vector<Case> cases = {
        {"X: square", CmdTransformX, "X*X", {{1, 2}, {4, 3}, {1, 4}}},
        {"X: lower case and y mean x", CmdTransformX, "y+x", {{2, 2}, {4, 3}, {-2, 4}}},
        {"X: decimal comma", CmdTransformX, "x*1,5", {{1.5, 2}, {3, 3}, {-1.5, 4}}},
        {"X: @ leaves the points", CmdTransformX, "@X*X", kSmall},
        {"X: empty leaves the points", CmdTransformX, "", kSmall},
        {"Y: default", CmdTransformY, "Y+1", {{1, 3}, {2, 4}, {-1, 5}}},
        {"Y: X stands for y", CmdTransformY, "X+1", {{1, 3}, {2, 4}, {-1, 5}}},
        {"Y: Y*X squares y", CmdTransformY, "Y*X", {{1, 4}, {2, 9}, {-1, 16}}},
        {"Y: @ leaves the points", CmdTransformY, "@", kSmall},
        {"link: Y=X*Y", CmdLinkAxes, "Y=X*Y", {{1, 2}, {2, 6}, {-1, -4}}},
        {"link: lower case x=x*y", CmdLinkAxes, "x=x*y", {{2, 2}, {6, 3}, {-4, 4}}},
        {"link: X=X^2+X", CmdLinkAxes, "X=X^2+X", {{2, 2}, {6, 3}, {0, 4}}},
        {"link: old x and y per point", CmdLinkAxes, "x=y", {{2, 2}, {3, 3}, {4, 4}}},
        {"link: second character ignored", CmdLinkAxes, "Y:X+Y", {{1, 3}, {2, 5}, {-1, 3}}},
        {"link: no target", CmdLinkAxes, "Q=1", kSmall},
        {"link: one character", CmdLinkAxes, "Y", kSmall},
        {"link: two characters", CmdLinkAxes, "Y=", kSmall},
        {"link: empty", CmdLinkAxes, "", kSmall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new app per case, so the points and the marked undo copy start out the same each time.
        PointsApp t(kSmall);
        t.desktop.dialogScripts.push_back(typeAndOk(c.formula));
        dispatchCommand(t.app, c.command);
        expectPoints(t.points(), c.expected);
        // The undo copy holds the points as they were, even when nothing changed.
        ASSERT_EQ(t.app.backupPoints->count, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t.app.backupPoints->x[i], kSmall[i].x);
            EXPECT_EQ(t.app.backupPoints->y[i], kSmall[i].y);
        }
        expectTableFollowsPoints(t.app);
    }
}

// Presses OK without typing, so the formulas the app starts with act on its start-up points: x
// runs from 1 to 100 and y is x squared.
TEST(FormulaTransforms, DefaultsOnTheStartUpParabola) {
    {
        SCOPED_TRACE("X*X");
        test::TestApp t;
        t.desktop.dialogScripts.push_back([](FakeDialog& d) {
            EXPECT_EQ(d.itemText(101), "X*X");
            d.click(IDOK);
        });
        dispatchCommand(t.app, CmdTransformX);
        EXPECT_EQ(t.desktop.dialogsRun, std::vector<int>{kTransformXDialog});
        const DataTable& table = *t.app.table;
        // The points started as (x, x*x), so squaring x makes both columns equal.
        for (int i = 0; i < 100; ++i) {
            const double x = i + 1;
            EXPECT_EQ(table[0].values[i], x * x);
            EXPECT_EQ(table[1].values[i], x * x);  // A keeps the parabola
        }
        // The stored maximum must follow the new points: 100 * 100 = 10000.
        EXPECT_EQ(t.app.currentPoints->xMax, 10000);
        // The last x before the transform, which shows that the backup was made first.
        EXPECT_EQ(t.app.backupPoints->x[99], 100);
    }
    {
        SCOPED_TRACE("Y=X*Y gives y = x^3");
        test::TestApp t;
        t.desktop.dialogScripts.push_back([](FakeDialog& d) {
            EXPECT_EQ(d.itemText(101), "Y=X*Y");
            d.click(IDOK);
        });
        dispatchCommand(t.app, CmdLinkAxes);
        // Row 9 holds x = 10 and y = 100, so the link gives 10 * 100 = 1000.
        EXPECT_EQ((*t.app.table)[1].values[9], 1000);
        // X and Y keep the last point's values.
        EXPECT_EQ(t.app.formula.variables()['X'], 100);
        // This is the y that went into the formula, 100 * 100, and not the result 1000000 that was
        // written back.
        EXPECT_EQ(t.app.formula.variables()['Y'], 10000);
    }
}

TEST(FormulaTransforms, AnEmptyPointListStillEmptiesXAndA) {
    PointsApp t({});
    (*t.app.table)[0].count = 5;
    (*t.app.table)[1].count = 5;
    // Nothing is left to calculate, yet backup and table are still updated: the undo count goes
    // from 1 to 0 and both columns drop from 5 rows to 0.
    transformY(t.app, "Y+1");
    EXPECT_EQ((*t.app.table)[0].count, 0);
    EXPECT_EQ((*t.app.table)[1].count, 0);
    EXPECT_EQ(t.app.backupPoints->count, 0);
}

TEST(FormulaTransforms, UnsentTableEditsInXAndAAreOverwritten) {
    PointsApp t(kSmall);
    (*t.app.table)[0].values[0] = 77;
    (*t.app.table)[1].count = 50;
    // Even a formula that changes nothing rewrites X and A from the points. Values typed into
    // these columns but not yet sent to the points are therefore lost, here the 77 and the count
    // of 50.
    transformX(t.app, "@");
    EXPECT_EQ((*t.app.table)[0].values[0], 1);
    EXPECT_EQ((*t.app.table)[1].count, 3);
}

TEST(FormulaTransforms, LeaveColumnsBToFAlone) {
    PointsApp t(kSmall);
    (*t.app.table)[2].count = 2;
    (*t.app.table)[2].values[0] = 7;
    linkAxes(t.app, "Y=X*Y");
    EXPECT_EQ((*t.app.table)[2].count, 2);
    EXPECT_EQ((*t.app.table)[2].values[0], 7);
}

TEST(FormulaDialogs, CancelChangesNothing) {
    for (int command :
         {int(CmdTransformX), int(CmdTransformY), int(CmdLinkAxes), int(CmdFunction)}) {
        SCOPED_TRACE(command);
        PointsApp t(kSmall);
        // A copy taken before the dialog opens, since the comparison needs the old texts after the
        // command has run.
        const FormulaTexts before = t.app.formulaTexts;
        t.desktop.dialogScripts.push_back(typeAndCancel("X*1000"));
        dispatchCommand(t.app, command);
        // X*1000 would alter the points visibly if a cancelled text were applied.
        expectPoints(t.points(), kSmall);
        EXPECT_EQ(t.app.backupPoints->x[0], -999);  // no undo copy either
        EXPECT_EQ(t.app.formulaTexts.xCalcFormula, before.xCalcFormula.view());
        EXPECT_EQ(t.app.formulaTexts.yCalcFormula, before.yCalcFormula.view());
        EXPECT_EQ(t.app.formulaTexts.xyCalcFormula, before.xyCalcFormula.view());
        EXPECT_EQ(t.app.formulaTexts.functionFormula, before.functionFormula.view());
        // The next opening shows the old text.
        std::string shown;
        // A second opening, because the stored text could be intact while the dialog still shows
        // what was typed. The text must not be empty either: a cancel keeps the old formula and
        // does not clear it.
        t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
            shown = d.itemText(101);
            d.click(IDCANCEL);
        });
        dispatchCommand(t.app, command);
        EXPECT_NE(shown, "X*1000");
        EXPECT_FALSE(shown.empty());
    }
}

TEST(FormulaDialogs, OkRedrawsThePlotterAndCancelDoesNot) {
    // Counts the repaint requests that reach the window host of the app.
    struct PlotterSpy : WindowHost {
        int repaints = 0;
        void repaintPlotter() override { ++repaints; }
    };
    for (int command :
         {int(CmdTransformX), int(CmdTransformY), int(CmdLinkAxes), int(CmdFunction)}) {
        SCOPED_TRACE(command);
        test::TestApp t;
        PlotterSpy spy;
        t.app.setWindowHost(&spy);
        t.desktop.dialogScripts.push_back([](FakeDialog& d) { d.click(IDCANCEL); });
        dispatchCommand(t.app, command);
        EXPECT_EQ(spy.repaints, 0);
        t.desktop.dialogScripts.push_back([](FakeDialog& d) { d.click(IDOK); });
        dispatchCommand(t.app, command);
        // The counter is not reset after the cancelled dialog, so 1 means exactly one repaint,
        // caused by OK. This holds for the function dialog too, although it just stores its text.
        EXPECT_EQ(spy.repaints, 1);
    }
}

TEST(FormulaDialogs, EachTemplateKeepsItsOwnFormula) {
    struct Case {
        int command;
        int templateId;
        // Points to the member of FormulaTexts that has to receive the text typed into this
        // template.
        FixedText<256> FormulaTexts::*stored;
    };
    const std::vector<Case> cases = {
        {CmdTransformX, kTransformXDialog, &FormulaTexts::xCalcFormula},
        {CmdTransformY, kTransformYDialog, &FormulaTexts::yCalcFormula},
        {CmdLinkAxes, kLinkAxesDialog, &FormulaTexts::xyCalcFormula},
        {CmdFunction, kFunctionDialog, &FormulaTexts::functionFormula},
    };
    test::TestApp t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateId);
        // The @ keeps the points unchanged, and the number makes the text different for each
        // dialog.
        const std::string typed = "@" + std::to_string(c.templateId);
        t.desktop.dialogScripts.push_back(typeAndOk(typed));
        dispatchCommand(t.app, c.command);
        EXPECT_EQ(t.desktop.dialogsRun.back(), c.templateId);
        EXPECT_EQ(t.app.formulaTexts.*c.stored, typed);
    }
    // A separate pass after the four texts are stored; a dialog that wrote into the field of
    // another would show the wrong number here.
    for (const auto& c : cases) {
        std::string shown;
        t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
            shown = d.itemText(101);
            d.click(IDCANCEL);
        });
        dispatchCommand(t.app, c.command);
        EXPECT_EQ(shown, "@" + std::to_string(c.templateId));
    }
}

TEST(FormulaDialogs, TheFunctionFormulaIsOnlyStored) {
    PointsApp t(kSmall);
    // Stored as typed, with its lower-case letters; a formula that acted on the points would also
    // have replaced the marked undo copy.
    t.desktop.dialogScripts.push_back(typeAndOk("Y=x*x"));
    dispatchCommand(t.app, CmdFunction);
    EXPECT_EQ(t.app.formulaTexts.functionFormula, "Y=x*x");
    expectPoints(t.points(), kSmall);
    EXPECT_EQ(t.app.backupPoints->x[0], -999);
    // Read as Y + x*x: with Y still 0 this is the square.
    EXPECT_EQ(t.app.formula.evaluateWithX(t.app.formulaTexts.functionFormula.view(), 3), 9);
}

TEST(FormulaDialogs, LongTextsAreCutToTheirLimits) {
    test::TestApp t;
    // Longer than both limits that follow: 255 characters for a transform and 79 for the column
    // formula.
    const std::string longText(400, '1');
    t.desktop.dialogScripts.push_back(typeAndOk("@" + longText));
    dispatchCommand(t.app, CmdTransformX);
    EXPECT_EQ(t.app.formulaTexts.xCalcFormula.size(), 255u);
    // The generate command acts on the current column. Column 0 would open the dialog of the X
    // generator, which does not take this formula.
    t.app.editor.currentColumn = 2;
    t.desktop.dialogScripts.push_back(typeAndOk(longText));
    dispatchCommand(t.app, CmdGenerate);
    EXPECT_EQ(t.app.formulaTexts.yColumnFormula.size(), 79u);
}

TEST(FormulaDialogs, TheFiveShareOneRememberedRecord) {
    test::TestApp t;
    // 300 wide and 220 high. Position and size are both compared, since both must be taken over.
    const Rect moved{300, 200, 600, 420};
    t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
        d.moveWindow(moved);
        d.click(IDOK);
    });
    dispatchCommand(t.app, CmdTransformX);
    // Dialog 11 opens where 10 was closed.
    Rect opened{};
    // The script reads the rectangle as the dialog opens, before anything moves it.
    t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
        opened = d.rect;
        d.click(IDCANCEL);
    });
    dispatchCommand(t.app, CmdTransformY);
    EXPECT_EQ(opened.left, moved.left);
    EXPECT_EQ(opened.top, moved.top);
    EXPECT_EQ(opened.width(), moved.width());
    EXPECT_EQ(opened.height(), moved.height());
    EXPECT_TRUE(t.app.dialogMemory.calc.firstOpen);  // the calculator keeps its own
}

TEST(FormulaDialogs, SystemMenuCloseAfterAnOkActsWithTheStoredFormula) {
    PointsApp t(kSmall);
    // Before the first OK of the run such a close is a Cancel.
    t.desktop.dialogScripts.push_back([](FakeDialog& d) { d.closeBySystemMenu(); });
    dispatchCommand(t.app, CmdTransformY);
    expectPoints(t.points(), kSmall);

    // The @ is stored as function formula only, so the points stay as they are until the next
    // command.
    t.desktop.dialogScripts.push_back(typeAndOk("@"));
    dispatchCommand(t.app, CmdFunction);  // an OK in another of the five
    // The earlier OK still counts although it was given in another dialog, so this close acts like
    // an OK without reading the field. The stored Y+1 turns 2, 3, 4 into 3, 4, 5, where the typed
    // Y*1000 would give 2000 and more.
    t.desktop.dialogScripts.push_back([](FakeDialog& d) {
        d.type(101, "Y*1000");  // not read: the stored "Y+1" acts
        d.closeBySystemMenu();
    });
    dispatchCommand(t.app, CmdTransformY);
    expectPoints(t.points(), {{1, 3}, {2, 4}, {-1, 5}});
    EXPECT_EQ(t.app.formulaTexts.yCalcFormula, "Y+1");
}

TEST(YColumnGenerator, FillsTheCurrentColumnFromX) {
    struct Case {
        std::string name;
        std::string formula;
        // Works out the expected value in plain C++; the lambdas capture nothing and so convert to
        // a function pointer.
        double (*expected)(double x);
    };
    const std::vector<Case> cases = {
        {"default SIN(X)", "SIN(X)", [](double x) { return std::sin(x); }},
        {"X*X", "X*X", [](double x) { return x * x; }},
        {"lower case", "x/2", [](double x) { return x / 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        t.app.editor.currentColumn = 2;  // B
        // Remembered before the command: filling replaces values and count, but the column has to
        // keep its marker.
        const char marker = (*t.app.table)[2].plotMarker();
        t.desktop.dialogScripts.push_back(typeAndOk(c.formula));
        dispatchCommand(t.app, CmdGenerate);
        EXPECT_EQ(t.desktop.dialogsRun, std::vector<int>{kYColumnDialog});
        const Column& b = (*t.app.table)[2];
        // The start-up X column has 100 rows with the values 1 to 100, so row i is computed from x
        // = i + 1. The loop needs that many rows, hence ASSERT.
        ASSERT_EQ(b.count, 100);
        for (int i = 0; i < 100; ++i)
            EXPECT_DOUBLE_EQ(b.values[i], c.expected(i + 1.0)) << i;
        EXPECT_EQ(b.plotMarker(), marker);
        EXPECT_EQ(t.app.formulaTexts.yColumnFormula, c.formula);
        EXPECT_EQ(t.app.currentPoints->y[1], 4);  // the points stay as they were
    }
}

// Column 4 gets three rows starting with 42, and each of the three cases has to leave them
// standing. An empty formula confirmed with OK counts as nothing to do and does not fill the
// column with zeros.
TEST(YColumnGenerator, DoesNothingWithoutRowsFormulaOrOk) {
    struct Case {
        std::string name;
        // Rows in column X, which decide how many values are generated; with 0 there is nothing to
        // calculate.
        int xCount;
        test::ScriptedDesktop::DialogScript script;
    };
    const std::vector<Case> cases = {
        {"X column empty", 0, typeAndOk("SIN(X)")},
        {"empty formula", 100, typeAndOk("")},
        {"cancelled", 100, typeAndCancel("X*X")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        (*t.app.table)[0].count = static_cast<int16_t>(c.xCount);
        (*t.app.table)[4].count = 3;
        (*t.app.table)[4].values[0] = 42;
        t.app.editor.currentColumn = 4;
        t.desktop.dialogScripts.push_back(c.script);
        dispatchCommand(t.app, CmdGenerate);
        EXPECT_EQ((*t.app.table)[4].count, 3);
        EXPECT_EQ((*t.app.table)[4].values[0], 42);
    }
}

// One command serves both generators, and the current column picks the dialog: 16 for column X,
// kYColumnDialog for a column such as B.
TEST(YColumnGenerator, ColumnXRunsTheXGeneratorInstead) {
    test::TestApp t;
    t.app.editor.currentColumn = 0;
    t.desktop.dialogScripts.push_back([](FakeDialog& d) { d.click(IDCANCEL); });
    dispatchCommand(t.app, CmdGenerate);
    EXPECT_EQ(t.desktop.dialogsRun, std::vector<int>{16});
}

TEST(Calculator, EnterShowsTheResultAndKeepsTheDialogOpen) {
    struct Case {
        std::string name;
        std::string expression;
        std::string x;
        std::string shown;
    };
    // Zero and values of ordinary size get six decimals, up to and including 1000000. Beyond that,
    // and for very small values, six significant digits with an exponent are shown, so 2000000
    // becomes 2e+06. The X field is evaluated as an expression first: 1,5*2 puts 3 into X.
    const std::vector<Case> cases = {
        {"defaults", "e/me", "Pi", "1.7588e+11"},
        {"x squared", "x^2", "2", "4.000000"},
        {"a third", "1/3", "0", "0.333333"},
        {"small", "1/3000000", "0", "3.33333e-07"},
        {"large", "2000000", "0", "2e+06"},
        {"a million stays fixed", "1000000", "0", "1000000.000000"},
        {"zero", "0", "0", "0.000000"},
        {"sine of pi/2", "sin(x)", "pi/2", "1.000000"},
        {"overflow", "1E400", "0", "inf"},
        {"negative overflow", "-1E400", "0", "-inf"},
        {"x as an expression with a comma", "x", "1,5*2", "3.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        std::string shown;
        // Starts as true so that the check below also fails if the script does not run.
        bool ended = true;
        t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
            EXPECT_EQ(d.itemText(CalculatorDialog::kResultField), "");
            d.type(CalculatorDialog::kExpressionField, c.expression);
            d.type(CalculatorDialog::kVariableField, c.x);
            d.click(IDOK);
            // Has to be read between OK and Cancel, while the dialog is still open.
            shown = d.itemText(CalculatorDialog::kResultField);
            ended = d.ended;
            d.click(IDCANCEL);
        });
        dispatchCommand(t.app, CmdCalculator);
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(ended);
        EXPECT_EQ(t.app.formulaTexts.calculatorExpression, c.expression);
        EXPECT_EQ(t.app.formulaTexts.calculatorVariable, c.x);
    }
}

TEST(Calculator, OpensWithTheStoredTextsAndNeverEndsWithOk) {
    test::TestApp t;
    t.desktop.dialogScripts.push_back([](FakeDialog& d) {
        EXPECT_EQ(d.itemText(101), "e/me");
        EXPECT_EQ(d.itemText(102), "Pi");
        // A failing function does not stop the calculator: the result shows the 1 that replaces
        // the failed call, and the same dialog then works out 41 + 1 = 42.
        d.type(101, "LN(0)");
        d.click(IDOK);
        EXPECT_EQ(d.itemText(103), "1.000000");
        d.type(101, "x+1");
        d.type(102, "41");
        d.click(IDOK);
        EXPECT_EQ(d.itemText(103), "42.000000");
        d.closeBySystemMenu();
        EXPECT_EQ(d.result, IDCANCEL);  // ENTER never stores OK as the result
    });
    dispatchCommand(t.app, CmdCalculator);
    ASSERT_EQ(t.desktop.messages.size(), 1u);  // the math-error notice for LN(0)
    EXPECT_NE(t.desktop.messages[0].text.find("log"), std::string::npos);
    // The calculator shares its variables with the app, so its X outlives the dialog.
    EXPECT_EQ(t.app.formula.variables()['X'], 41);

    std::string expression, result;
    // On reopening the expression comes back as last confirmed, but the result field starts empty
    // and is not worked out again.
    t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
        expression = d.itemText(101);
        result = d.itemText(103);
        d.click(IDCANCEL);
    });
    dispatchCommand(t.app, CmdCalculator);
    EXPECT_EQ(expression, "x+1");
    EXPECT_EQ(result, "");
}

TEST(Calculator, ResultTextOfNonFiniteValues) {
    EXPECT_EQ(calculatorResultText(kInf), "inf");
    EXPECT_EQ(calculatorResultText(-kInf), "-inf");
    // C libraries spell NaN differently, with a sign or an addition, so the test looks for the
    // three letters alone.
    EXPECT_NE(calculatorResultText(std::nan("")).find("nan"), std::string::npos);
    // The choice of format goes by magnitude and not by sign: -1e-7 gets an exponent, while
    // -999999.5 keeps its decimals.
    EXPECT_EQ(calculatorResultText(-1e-7), "-1e-07");
    EXPECT_EQ(calculatorResultText(-999999.5), "-999999.500000");
    EXPECT_EQ(calculatorResultText(std::numeric_limits<double>::max()), "1.79769e+308");
    EXPECT_EQ(calculatorResultText(std::numeric_limits<double>::denorm_min()), "4.94066e-324");
}

TEST(FormulaTransforms, NonFiniteResultsReachTheTable) {
    PointsApp t(kSmall);
    // A formula without X or Y is allowed and sets the same value for each point, here infinity.
    transformX(t.app, "1E400");
    for (const Point& p : t.points())
        EXPECT_EQ(p.x, kInf);
    transformY(t.app, "0*1E400");
    for (const Point& p : t.points())
        EXPECT_TRUE(std::isnan(p.y));
    // At this point x is infinite and y is NaN throughout, and the table must hold the same.
    expectTableFollowsPoints(t.app);
    // A failing library function gives 1.0, with one notice for the whole run over the points.
    linkAxes(t.app, "Y=LN(0)");
    for (const Point& p : t.points())
        EXPECT_EQ(p.y, 1.0);
    // LN(0) fails once for each of the three points, but a single message appears.
    EXPECT_EQ(t.desktop.messages.size(), 1u);
}

// The numbers themselves are not checked. What must hold after any of these texts: the calls
// return, the four points are still there, the table agrees with them, and the calculator shows
// some result.
TEST(FormulaTransforms, AnyTextCompletesEveryOperation) {
    const std::vector<std::string> texts = {
        "((((",
        ")",
        "=",
        "==",
        "Y=((",
        "X=)",
        "@",
        "Y=X/0",
        "\xff\xfe\x80",
        "Y=\xe4*2",
        "X\r\n*2",
        std::string("Y=X\0*5", 6),
        std::string(300, '('),
        std::string(255, 'Y'),
        "Y=FAK(1E9)",
        "X=RND(1E30)",
        "Y=GAMMA(-1)",
        "X=COT(0)",
        "Y=2^1E5",
        "X=-X^0.5",
    };
    // Zero, negative, huge and tiny coordinates take the formulas to zero divisors, roots of
    // negative numbers and overflow. The points are not restored between texts, so later ones also
    // start from infinities or NaN left by earlier ones.
    PointsApp t({{1, 2}, {0, -3}, {-1, 1e300}, {1e-300, 0}});
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        transformX(t.app, text);
        transformY(t.app, text);
        linkAxes(t.app, text);
        EXPECT_EQ(t.app.currentPoints->count, 4);
        expectTableFollowsPoints(t.app);
        // Takes its row count from column X, which still has the four rows of the points. The fill
        // must report success even for a text without a readable operand.
        EXPECT_TRUE(fillYColumn(t.app, 6, text, (*t.app.table)[0].count));
        EXPECT_EQ((*t.app.table)[6].count, 4);
        // Capturing by reference works here because the command below runs the script within the
        // same pass of the loop. The text goes into both the expression and the X field.
        t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
            d.type(101, text);
            d.type(102, text);
            d.click(IDOK);
            EXPECT_FALSE(d.itemText(103).empty());
            d.click(IDCANCEL);
        });
        dispatchCommand(t.app, CmdCalculator);
    }
}

}  // namespace
}  // namespace zepo
