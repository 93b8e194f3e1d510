// Undo and redo through the real frame: each command that changes the table or the point list
// goes back and comes again to the bit, the menu greys what it cannot do, and the modified
// flag follows back to the saved state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/frame_window.h"
#include "files/unsaved_table.h"
#include "platform/qt_dialog_builder.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
#include "support/bitwise_state.h"
#include "support/qt_frame.h"
#include "support/qt_modal.h"
#include "table/point_transfer.h"
#include "table/undo_commands.h"

namespace zepo {
namespace {

using test::nanWithPayload;
using test::TableAndPoints;
using test::whenModalAppears;

// Arms the answer to a message box that opens later, so it has to be called before the key that
// opens the box. The button is found by its exact text. Without a match the box is rejected,
// because an open modal box would keep the test from going on.
void answerBox(const QString& button) {
    whenModalAppears<QMessageBox>([button](QMessageBox& box) {
        for (auto* b : box.findChildren<QPushButton*>())
            if (b->text() == button) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << button.toStdString();
        box.reject();
    });
}

// The references are bound to members of program, which therefore has to be declared before them.
struct UndoFrame : ::testing::Test {
    test::QtFrameApp program;
    AppState& app = program.app;
    FrameWindow& frame = program.frame;
    QWidget* editor = nullptr;

    void SetUp() override {
        ASSERT_TRUE(test::startFrame(frame));
        editor = frame.editorWindow()->widget();
        editor->setFocus();
    }
    void TearDown() override {
        // A test may have closed the frame itself. Otherwise the table is marked as saved first,
        // so that closing does not open a question that nobody answers.
        if (frame.isVisible()) {
            markTableSaved(app);
            frame.close();
        }
    }
    // Needed after a command, since some cases open a dialog and one sends its key to the plotter,
    // while the undo keys go to the editor.
    void reactivate() {
        frame.activateWindow();  // the offscreen platform does not hand activation back
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        editor->setFocus();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(editor, k, m); }
    void undoKey() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redoKey() { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    /// Types text into the cell right of the cursor's, as the user does.
    void typeRight(const char* text) {
        // From the first cell at the start this reaches column 1, row 0, which is why the tests
        // below look at (*app.table)[1].values[0].
        key(Qt::Key_Right);
        key(Qt::Key_Escape);  // the text replaces the cell's value
        QTest::keyClicks(editor, text);
        key(Qt::Key_Return);
    }
    /// A table with -0.0, NaN payloads, names and markers, and a point list of its own, put
    /// in place as one step.
    void seed() {
        // Column c, row r gets (c + 1) * 0.5 + r, for example 4.5 in column 2, row 3, so
        // neighbouring cells differ. Rows beyond the count of 6 are filled as well.
        DataTable& t = *app.table;
        for (int c = 0; c < kColumnCount; ++c) {
            Column& col = t[c];
            col.count = 6;
            for (int r = 0; r < kMaxRows; ++r)
                col.values[r] = (c + 1) * 0.5 + r;
            // -0.0 equals 0.0 and a NaN does not even equal itself, so only a comparison of the
            // bits shows whether these came back. The payload carries the column number: column 2
            // gets 0xBEEF02.
            col.values[1] = -0.0;
            col.values[2] = nanWithPayload(0xBEEF00u + static_cast<unsigned>(c));
        }
        setColumnName(t[2], "Weg");
        t[2].plotMarker() = '#';
        t[4].plotMarker() = '#';
        PointList& p = *app.currentPoints;
        p.count = 4;
        p.x[0] = -0.0;
        p.y[3] = nanWithPayload(0x77);
        p.xMax = 9;
        // Ends the step here, so that undoing the command under test stops at the seeded state
        // instead of taking the seeding back too.
        recordUndoStep(app);
    }
    // Taken before and after a command, and compared with the live table and points once undo or
    // redo has changed them.
    TableAndPoints now() const { return {*app.table, *app.currentPoints}; }
    // Finds the entry by its command number, passing over entries that open a submenu. An unknown
    // number is a failure, not just a greyed entry.
    bool menuEntryEnabled(int id) {
        for (QMenu* m : frame.menuBar()->findChildren<QMenu*>())
            for (QAction* a : m->actions())
                if (a->property("zepoCommand").toInt() == id && !a->menu()) {
                    // The menu is never really opened, so the signal is sent by hand to let the
                    // frame bring the entries up to date before the state is read.
                    emit m->aboutToShow();
                    return a->isEnabled();
                }
        ADD_FAILURE() << "no entry " << id;
        return false;
    }
};

// Selecting everything first makes the typed formula replace what the field holds; Return then
// confirms the dialog.
void typeFormula(QtDialog& d, const char* formula) {
    auto* field = qobject_cast<QPlainTextEdit*>(d.control(101));
    ASSERT_TRUE(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, formula);
    QTest::keyClick(field, Qt::Key_Return);
}

void chooseFile(QFileDialog& d, const QString& path) {
    // This is the object name inside Qt's own file dialog; a native dialog of the platform has no
    // such child.
    auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(edit);
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The cases share one frame and run one after the other, each on a freshly seeded table. A case
// that opens a dialog arms its answer before it sends the key, because the key call does not
// return until the dialog is closed.
TEST_F(UndoFrame, EveryCommandGoesBackAndComesAgainToTheBit) {
    const QString fixture = QString(ZEPO_FIXTURES_DIR) + "/files/five_columns.txt";
    struct Case {
        const char* name;
        std::function<void(UndoFrame&)> act;
    };
    const std::vector<Case> cases = {
        {"a typed cell", [](UndoFrame& f) { f.typeRight("-0"); }},
        {"a typed cell below the end",
         [](UndoFrame& f) {
             // The seeded columns hold six rows, so eight steps down lead past the last filled
             // one.
             for (int i = 0; i < 8; ++i)
                 f.key(Qt::Key_Down);
             f.typeRight("7,25");
         }},
        {"Delete",
         [](UndoFrame& f) {
             f.key(Qt::Key_Right);
             f.key(Qt::Key_Delete);
         }},
        {"Alt+D cuts X", [](UndoFrame& f) { f.key(Qt::Key_D, Qt::AltModifier); }},
        {"Alt+C, Alt+V",
         [](UndoFrame& f) {
             f.key(Qt::Key_Right);
             f.key(Qt::Key_C, Qt::AltModifier);
             f.key(Qt::Key_Right);
             f.key(Qt::Key_V, Qt::AltModifier);
         }},
        {"Alt+Z sorts",
         [](UndoFrame& f) {
             answerBox("OK");
             f.key(Qt::Key_Z, Qt::AltModifier);
         }},
        {"Ctrl+X transforms",
         [](UndoFrame& f) {
             whenModalAppears<QtDialog>([](QtDialog& d) { typeFormula(d, "x*2"); });
             f.key(Qt::Key_X, Qt::ControlModifier);
         }},
        {"the blank key", [](UndoFrame& f) { f.key(Qt::Key_Space); }},
        {"Escape in the plotter restores",
         [](UndoFrame& f) {
             // The backup has to differ from the seeded list, here in its count of 2 against 4, or
             // restoring it would change nothing.
             f.app.backupPoints->count = 2;
             f.app.backupPoints->y[1] = nanWithPayload(5);
             QTest::keyClick(f.frame.plotterWindow()->widget(), Qt::Key_Escape);
         }},
        {"Neu",
         [](UndoFrame& f) {
             markTableSaved(f.app);  // no question first
             answerBox("OK");
             f.key(Qt::Key_N, Qt::AltModifier);
         }},
        {"Laden",
         [fixture](UndoFrame& f) {
             markTableSaved(f.app);
             whenModalAppears<QFileDialog>([fixture](QFileDialog& d) { chooseFile(d, fixture); });
             f.key(Qt::Key_L, Qt::AltModifier);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the cursor anywhere.
        key(Qt::Key_Home);
        seed();
        const TableAndPoints before = now();
        c.act(*this);
        reactivate();
        const TableAndPoints after = now();
        // If the command changed nothing, the undo below could take back the seeding instead, and
        // its failure would point to the wrong place.
        ASSERT_FALSE(after.same(*before.table, *before.points)) << "the command changed nothing";
        undoKey();
        EXPECT_TRUE(before.same(*app.table, *app.currentPoints));
        redoKey();
        EXPECT_TRUE(after.same(*app.table, *app.currentPoints));
    }
}

// Starting the frame must not leave a step behind, so both entries are grey at first.
TEST_F(UndoFrame, TheEntriesAreGreyedWhenThereIsNothingToDo) {
    EXPECT_FALSE(menuEntryEnabled(CmdUndo));
    EXPECT_FALSE(menuEntryEnabled(CmdRedo));
    const TableAndPoints start = now();
    undoKey();  // nothing happens
    redoKey();
    EXPECT_TRUE(start.same(*app.table, *app.currentPoints));
    typeRight("42");
    EXPECT_TRUE(menuEntryEnabled(CmdUndo));
    EXPECT_FALSE(menuEntryEnabled(CmdRedo));
    frame.command(CmdUndo);  // the menu entry does what the key does
    EXPECT_TRUE(start.same(*app.table, *app.currentPoints));
    EXPECT_FALSE(menuEntryEnabled(CmdUndo));
    EXPECT_TRUE(menuEntryEnabled(CmdRedo));
    frame.command(CmdRedo);
    EXPECT_EQ((*app.table)[1].values[0], 42);
    // A new change drops the step that could be made again.
    undoKey();
    typeRight("5");
    EXPECT_FALSE(menuEntryEnabled(CmdRedo));
    redoKey();
    EXPECT_EQ((*app.table)[1].values[0], 5);
}

// The modified flag has to compare with the saved state and not just note that something happened:
// it goes on, off, on and off again here.
TEST_F(UndoFrame, UndoingBackToTheSavedTableAsksNothingAtTheEnd) {
    typeRight("42");
    EXPECT_TRUE(tableModified(app));
    undoKey();
    EXPECT_FALSE(tableModified(app));
    redoKey();
    EXPECT_TRUE(tableModified(app));
    undoKey();
    int boxes = 0;
    QTimer watch;
    // A question would block the key call below in its own event loop. The timer still fires
    // there, counts the box and rejects it, so an unwanted question gives a failed count and not a
    // hanging test.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            box->reject();
        }
    });
    watch.start(1);
    key(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(boxes, 0);
    EXPECT_FALSE(frame.isVisible());
}

// The counterpart of the test above: after the redo the table differs from the saved one again, so
// quitting has to ask. Cancelling keeps the frame open and the value in place, and TearDown closes
// the frame.
TEST_F(UndoFrame, RedoingAwayFromTheSavedTableAsksAtTheEnd) {
    typeRight("42");
    undoKey();
    redoKey();
    answerBox("Abbrechen");
    key(Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ((*app.table)[1].values[0], 42);
}

}  // namespace
}  // namespace zepo
