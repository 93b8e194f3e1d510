/*
 * Checks that actions which change the table can be undone and redone exactly, the plotted points
 * included. An action runs on a fresh editor fixture through key, mouse and command calls; copies
 * of table and points taken around undo and redo are then compared. Further tests hold that a long
 * measurement is one step, that undo is shut while a recorder runs, and that the modified flag and
 * the journal's copy of the table follow in both directions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/recovery_journal.h"
#include "files/table_change_actions.h"
#include "files/unsaved_table.h"
#include "formula/formula_procedures.h"
#include "resources/scanner_dialog.h"
#include "simulators/simulated_card.h"
#include "simulators/simulated_oscilloscope.h"
#include "support/bitwise_state.h"
#include "table/column_name.h"
#include "table/editor_fixture.h"
#include "table/point_transfer.h"
#include "table/undo_commands.h"

namespace zepo {
namespace {

using test::EditorFixture;
using test::FakeDialog;
using test::TableAndPoints;

/// A click into the heading of X (double: its name) or of the second Y column (single: its
/// marker), as the editor fixture lays it out.
void clickHeading(EditorFixture& f, bool xName) {
    const EditorView& v = f.view;
    // X is clicked six cells in; the second Y column two cells past its left edge, one whole
    // column beyond the start of the Y columns.
    const int x = xName ? v.client.left + 6 * f.cw
                        : v.client.left + (kGridLeftCells + kYColumnCells + 2) * f.cw;
    // The headings are the second line, under the input line.
    editorMouse(f.app, x, v.client.top + f.lh + f.lh / 2, xName ? Click::Double : Click::Single);
}

TEST(UndoCommands, EachActionIsOneStepThatGoesAndComesToTheBit) {
    struct Case {
        const char* name;
        std::function<void(EditorFixture&)> act;
    };
    const std::vector<Case> cases = {
        {"typing a value", [](EditorFixture& f) { test::typeAndReturn(f, "7"); }},
        {"Insert", [](EditorFixture& f) { editorKeyDown(f.app, VK_INSERT); }},
        {"the blank key",
         [](EditorFixture& f) {
             (*f.app.table)[0].values[3] = -0.0;
             // Negative zero equals zero under ==, so whether it comes back is noticed by a
             // comparison of bits alone.
             test::typeAndReturn(f, "9");  // its own step
             editorCharacter(f.app, ' ');
         }},
        {"cutting a column", [](EditorFixture& f) { dispatchCommand(f.app, CmdCut); }},
        {"copy and paste",
         [](EditorFixture& f) {
             dispatchCommand(f.app, CmdCopy);
             // Copying leaves the table alone; the cursor then moves to B, and the paste is the
             // step.
             f.place(0, 0, 0, 2);
             dispatchCommand(f.app, CmdPaste);
         }},
        {"generating X",
         [](EditorFixture& f) {
             // Queued before the command, which runs the dialog and comes back after it has
             // closed.
             f.t.desktop.dialogScripts.push_back([](FakeDialog& d) { d.click(IDOK); });
             dispatchCommand(f.app, CmdGenerate);
         }},
        {"renaming X",
         [](EditorFixture& f) {
             f.t.desktop.dialogScripts.push_back([](FakeDialog& d) {
                 d.type(ColumnNameDialog::kNameField, "Zeit");
                 d.click(IDOK);
             });
             clickHeading(f, true);
         }},
        {"marking B", [](EditorFixture& f) { clickHeading(f, false); }},
        {"transforming Y",
         [](EditorFixture& f) {
             f.t.desktop.dialogScripts.push_back([](FakeDialog& d) {
                 d.type(FormulaDialog::kFormulaField, "Y*2");
                 d.click(IDOK);
             });
             dispatchCommand(f.app, CmdTransformY);
         }},
        {"sorting X",
         [](EditorFixture& f) {
             // X is in order at the start, and sorting it would change nothing that could be
             // undone; the swap makes work for it.
             std::swap((*f.app.table)[0].values[0], (*f.app.table)[0].values[5]);
             editorCharacter(f.app, ' ');  // its own step
             dispatchCommand(f.app, CmdSortX);
         }},
        {"importing measured values",
         [](EditorFixture& f) {
             f.t.desktop.fileAnswers.push_back(test::fixture("../dat/MESS1.DAT"));
             dispatchCommand(f.app, CmdImport);
         }},
        {"loading a file",
         [](EditorFixture& f) {
             f.t.desktop.fileAnswers.push_back(test::fixture("pairs_space.txt"));
             dispatchCommand(f.app, CmdLoad);
         }},
        {"Neu", [](EditorFixture& f) { dispatchCommand(f.app, CmdNew); }},
        {"a slow measurement", test::slowMeasurement},
        {"a Y-t recorder transfer", test::ytTransfer},
        {"the scanner's transfer",
         [](EditorFixture& f) {
             SimulatedScopeSettings settings;
             settings.secondsPerDiv = 0.001;
             auto card = std::make_unique<SimulatedCard>();
             // The simulated oscilloscope runs on the clock of the test application. It has to be
             // in place before the command opens the dialog.
             card->attach(std::make_unique<SimulatedOscilloscope>(f.t.clock, settings));
             f.app.devices.card.setBackend(std::move(card));
             f.t.desktop.dialogScripts.push_back([](FakeDialog& d) {
                 d.click(kCh1Button);
                 d.click(kTransferButton);
             });
             dispatchCommand(f.app, CmdHameg);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.place(0, 0, 0, 0);
        c.act(f);
        AppState& app = f.app;
        ASSERT_TRUE(app.undo.canUndo());
        // Four states are compared: after the action, undone, redone and undone again. The first
        // undo gives the copy that the last one must match.
        const TableAndPoints after(*app.table, *app.currentPoints);
        undoLastStep(app);
        const TableAndPoints before(*app.table, *app.currentPoints);
        // Without this an action that changed nothing would pass the other comparisons.
        EXPECT_FALSE(after.same(*before.table, *before.points));
        redoNextStep(app);
        EXPECT_TRUE(after.same(*app.table, *app.currentPoints));
        undoLastStep(app);
        EXPECT_TRUE(before.same(*app.table, *app.currentPoints));
        // The first actions of a case are its own steps before it; a lone action is the only one.
        if (app.undo.canUndo()) continue;
        EXPECT_TRUE(sameTable(*app.table, *test::TestApp().app.table)) << "more than one step";
    }
}

TEST(UndoCommands, AWholeMeasurementIsOneStep) {
    EditorFixture f;
    f.place(0, 0, 0, 0);
    const TableAndPoints start(*f.app.table, *f.app.currentPoints);
    test::slowMeasurement(f);
    // Enough values that a step for each of them would show up in the count below.
    ASSERT_GT((*f.app.table)[0].count, 10);
    EXPECT_EQ(f.app.undo.stepCount(), 1u);
    undoLastStep(f.app);
    EXPECT_TRUE(start.same(*f.app.table, *f.app.currentPoints));
    EXPECT_FALSE(f.app.undo.canUndo());
}

TEST(UndoCommands, NothingIsUndoneWhileARecorderRuns) {
    EditorFixture f;
    f.place(0, 0, 0, 1);
    test::typeAndReturn(f, "42");
    // Both start with values the checks below refuse, so a script that never ran cannot pass.
    bool couldUndo = true;
    double whileRunning = 0;
    f.t.desktop.dialogScripts.push_back([&](FakeDialog& d) {
        d.click(IDCANCEL);
        couldUndo = undoAvailable(f.app);
        dispatchCommand(f.app, CmdUndo);  // as if the key got through
        whileRunning = (*f.app.table)[1].values[0];
    });
    // The script runs inside this call, where the recorder still counts as running even after
    // Cancel.
    dispatchCommand(f.app, CmdYtRecorder);
    EXPECT_FALSE(couldUndo);
    EXPECT_EQ(whileRunning, 42);
    EXPECT_TRUE(undoAvailable(f.app));
    dispatchCommand(f.app, CmdUndo);
    // The start-up value of A in row 0 is back.
    EXPECT_EQ((*f.app.table)[1].values[0], 1);
}

TEST(UndoCommands, TheFlagAndTheJournalFollow) {
    EditorFixture f;
    f.place(0, 0, 0, 1);
    test::typeAndReturn(f, "42");
    EXPECT_TRUE(tableModified(f.app));
    dispatchCommand(f.app, CmdUndo);
    EXPECT_FALSE(tableModified(f.app));
    dispatchCommand(f.app, CmdRedo);
    EXPECT_TRUE(tableModified(f.app));
    // The journal's view of the table is the one undo and redo left.
    dispatchCommand(f.app, CmdUndo);
    // A new entry after an undo, taken back as well, must leave the journal's copy equal to the
    // table too.
    test::typeAndReturn(f, "5");
    dispatchCommand(f.app, CmdUndo);
    EXPECT_TRUE(sameTable(*f.app.unsaved.seen, *f.app.table));
    EXPECT_FALSE(tableModified(f.app));
}

}  // namespace
}  // namespace zepo
