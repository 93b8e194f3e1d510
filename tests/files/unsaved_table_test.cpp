/*
 * Follows the modified flag of the table through user actions in a scripted editor. Each action
 * runs through the program's own commands and handlers, and the flag is then compared with the
 * real state of the table, so a path that changes cells without noting it fails. Saving, loading
 * and emptying must clear the flag, and the question about unsaved data must come before a command
 * that would replace the table. Dialog scripts, message answers and file answers are queues that
 * have to be filled before the command, because it runs through all its dialogs before it returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/file_reader.h"
#include "files/native_path.h"
#include "files/recovery_journal.h"
#include "files/table_change_actions.h"
#include "files/unsaved_table.h"
#include "formula/formula_procedures.h"
#include "measure/measure_fakes.h"
#include "measure/measurement_devices.h"
#include "measure/slow_measurement.h"
#include "measure/yt_recorder.h"
#include "platform/text_encoding.h"
#include "platform/virtual_keys.h"
#include "table/column_name.h"
#include "table/editor_fixture.h"
#include "table/point_transfer.h"
#include "temp_dir.h"

namespace zepo {
namespace {

using test::EditorFixture;
using test::FakeDialog;
using test::slowMeasurement;
using test::typeAndReturn;
using test::ytTransfer;

// Starts at the root of the fixtures, unlike test::fixture, which adds "/files/". Names here
// therefore carry their folder, as in "dat/MESS1.DAT".
std::string fixture(const std::string& name) {
    return std::string(ZEPO_FIXTURES_DIR) + "/" + name;
}

TEST(UnsavedTable, EveryChangeOfTheTableSetsTheFlag) {
    struct Case {
        // More than a label: the words "changes nothing" in it turn the expectation round, so
        // renaming a case can change what it tests.
        const char* name;
        std::function<void(EditorFixture&)> act;
    };
    const std::vector<Case> cases = {
        {"typing a value", [](EditorFixture& f) { typeAndReturn(f, "7"); }},
        {"typing the value that is there already changes nothing",
         [](EditorFixture& f) { typeAndReturn(f, "1"); }},
        {"cutting a column", [](EditorFixture& f) { dispatchCommand(f.app, CmdCut); }},
        {"pasting a column",
         [](EditorFixture& f) {
             // Copied from column 0, where the cursor starts, and pasted into column 2. Pasting
             // back into column 0 would leave the table as it was.
             dispatchCommand(f.app, CmdCopy);
             f.place(0, 0, 0, 2);
             dispatchCommand(f.app, CmdPaste);
         }},
        {"generating X",
         [](EditorFixture& f) {
             f.t.desktop.dialogScripts.push_back([](FakeDialog& d) { d.click(IDOK); });
             dispatchCommand(f.app, CmdGenerate);
         }},
        {"renaming a column",
         [](EditorFixture& f) {
             f.t.desktop.dialogScripts.push_back([](FakeDialog& d) {
                 d.type(ColumnNameDialog::kNameField, "Zeit");
                 d.click(IDOK);
             });
             editColumnName(f.app, 0);
         }},
        {"marking a column for the diagram",
         [](EditorFixture& f) {
             // A click into the heading of the second Y column (B).
             const EditorView& v = f.view;
             // Past the left part of the grid and one whole Y column, then two cells into the
             // next, which is B. The height below is the middle of the second text line.
             const int x = v.client.left + (kGridLeftCells + kYColumnCells + 2) * f.cw;
             editorMouse(f.app, x, v.client.top + f.lh + f.lh / 2, Click::Single);
         }},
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
             (*f.app.table)[0].values[0] = 500;
             // 500 in the first row puts X out of order, so sorting has something to do. The
             // change is then noted and marked as saved; otherwise the flag would be set already
             // and the sort would prove nothing.
             tableToPoints(f.app);
             noteTableChanges(f.app);
             markTableSaved(f.app);
             dispatchCommand(f.app, CmdSortX);
         }},
        {"importing measured values",
         [](EditorFixture& f) {
             f.t.desktop.fileAnswers.push_back(fixture("dat/MESS1.DAT"));
             dispatchCommand(f.app, CmdImport);
         }},
        {"a slow measurement", slowMeasurement},
        {"a Y-t recorder transfer", ytTransfer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.place(0, 0, 0, 0);
        // A flag already set at the start would make each case that expects a change pass without
        // one.
        ASSERT_FALSE(tableModified(f.app));
        // A full copy, so that sameTable can tell whether the action really changed the table. The
        // flag must agree with that comparison and not just with the expected answer.
        const DataTable before = *f.app.table;
        c.act(f);
        const bool unchanged = std::string(c.name).find("changes nothing") != std::string::npos;
        EXPECT_EQ(sameTable(before, *f.app.table), unchanged);
        EXPECT_EQ(tableModified(f.app), !unchanged);
    }
}

TEST(UnsavedTable, SaveLoadAndNewClearTheFlag) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::function<void(EditorFixture&)> act;
    };
    const std::vector<Case> cases = {
        {"Sichern als",
         [&](EditorFixture& f) {
             f.t.desktop.fileAnswers.push_back(dir.file("a.txt"));
             dispatchCommand(f.app, CmdSaveAs);
         }},
        {"Laden, after discarding",
         [&](EditorFixture& f) {
             // IDNO answers the question about unsaved data; the file dialog follows and takes the
             // next file answer.
             f.t.desktop.messageAnswers = {IDNO};
             f.t.desktop.fileAnswers.push_back(fixture("files/pairs_space.txt"));
             dispatchCommand(f.app, CmdLoad);
         }},
        {"Neu, after discarding",
         [&](EditorFixture& f) {
             // Two questions in this order: IDNO discards the changes, then IDOK confirms the
             // warning that "Neu" gives by itself.
             f.t.desktop.messageAnswers = {IDNO, IDOK};
             dispatchCommand(f.app, CmdNew);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.place(0, 0, 0, 1);
        typeAndReturn(f, "42");
        // Makes sure that there is a flag to clear before the action runs.
        ASSERT_TRUE(tableModified(f.app));
        c.act(f);
        EXPECT_FALSE(tableModified(f.app));
    }
}

TEST(UnsavedTable, TheQuestionComesOnlyWithChanges) {
    test::TempDir dir;
    struct Case {
        const char* name;
        int command;
        const char* question;
    };
    const std::vector<Case> cases = {
        {"Neu", CmdNew, "Vor dem Leeren der Tabelle sichern?"},
        {"Laden", CmdLoad, "Vor dem Laden sichern?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unchanged: exactly as before, no question of ours.
        {
            EditorFixture f;
            // "Neu" still shows its own warning on an unchanged table, and this answer cancels it.
            // So the loop below looks for the word "ungesicherte" instead of expecting no message
            // at all.
            f.t.desktop.messageAnswers = {IDCANCEL};
            dispatchCommand(f.app, c.command);
            for (const auto& m : f.t.desktop.messages)
                EXPECT_EQ(m.text.find(cp1252("ungesicherte")), std::string::npos);
        }
        // Changed: asked first; cancel leaves the table and asks nothing more.
        EditorFixture f;
        f.place(0, 0, 0, 1);
        typeAndReturn(f, "42");
        f.t.desktop.messageAnswers = {IDCANCEL};
        dispatchCommand(f.app, c.command);
        // Exactly one message: after the cancel, "Neu" must not go on to its own warning, nor
        // "Laden" to its file dialog.
        ASSERT_EQ(f.t.desktop.messages.size(), 1u);
        const test::ShownMessage& m = f.t.desktop.messages[0];
        EXPECT_EQ(m.text, cp1252("Die Tabelle enthält ungesicherte Änderungen.\n\n") +
                              cp1252(Utf8View(c.question)));
        EXPECT_EQ(m.caption, "ZEPO");
        EXPECT_EQ(m.flags, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_TRUE(f.t.desktop.fileRequests.empty());
        EXPECT_EQ((*f.app.table)[1].values[0], 42);
        EXPECT_TRUE(tableModified(f.app));
    }
}

TEST(UnsavedTable, YesSavesFirstAndGoesOnOnlyWhenSaved) {
    test::TempDir dir;
    // No current file: "Sichern als ..." is asked; cancelling it cancels "Neu".
    EditorFixture f;
    f.place(0, 0, 0, 1);
    typeAndReturn(f, "42");
    f.t.desktop.messageAnswers = {IDYES};
    // An empty optional stands for a cancelled file dialog.
    f.t.desktop.fileAnswers.push_back(std::nullopt);
    dispatchCommand(f.app, CmdNew);
    // The warning of "Neu" would be a second message, so one message shows that the command
    // stopped at the cancelled save. The value and the flag remain, and the same table is used for
    // the second attempt below.
    EXPECT_EQ(f.t.desktop.messages.size(), 1u);
    EXPECT_EQ((*f.app.table)[1].values[0], 42);
    EXPECT_TRUE(tableModified(f.app));

    // Saved: then "Neu" asks its own question as before and empties the table.
    f.t.desktop.messages.clear();
    // IDYES starts the save, which takes the file name queued below; IDOK then confirms the
    // warning of "Neu".
    f.t.desktop.messageAnswers = {IDYES, IDOK};
    f.t.desktop.fileAnswers.push_back(dir.file("gesichert.txt"));
    dispatchCommand(f.app, CmdNew);
    ASSERT_EQ(f.t.desktop.messages.size(), 2u);
    EXPECT_EQ(f.t.desktop.messages[1].text,
              "Alle Einsstellungen, sowie die Editordaten gehen verloren!");
    EXPECT_EQ((*f.app.table)[1].count, 0);
    EXPECT_FALSE(tableModified(f.app));
    // Read back after the table was emptied. The values can be in the file only if the save came
    // before the clearing.
    const FileBytes saved = readWholeFile(dir.file("gesichert.txt"));
    ASSERT_EQ(saved.failure, ReadFailure::None);
    EXPECT_NE(saved.bytes.find("42"), std::string::npos);
}

}  // namespace
}  // namespace zepo
