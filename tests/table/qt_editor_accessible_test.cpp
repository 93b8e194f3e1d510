// The editor as a screen reader meets it: a table with headings whose cells say where they are
// and what they show, and the events that follow the cursor and the values typed.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <vector>

#include "app/frame_window.h"
#include "support/qt_accessibility_events.h"
#include "support/qt_frame.h"
#include "support/test_support.h"
#include "table/editor_window.h"

namespace zepo {
namespace {

// Starts a frame with the editor active and focused, then takes the accessible table that Qt gives
// out for the editor widget. Tests press keys on the widget, ask the table for its cells and read
// the events recorded on the way.
class EditorAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::startFrame(frame));
        auto* sub = dynamic_cast<EditorSubWindow*>(frame.editorWindow());
        ASSERT_TRUE(sub);
        editor = sub->editor();
        frame.mdiArea()->setActiveSubWindow(sub);
        editor->setFocus();
        // Let the events of start-up and focus run before the recorder is attached, and clear it
        // last, so that a test counts its own events alone.
        QApplication::processEvents();
        iface = QAccessible::queryAccessibleInterface(editor);
        ASSERT_TRUE(iface);
        table = iface->tableInterface();
        ASSERT_TRUE(table);
        events.attach(editor->accessibleEvents());
        events.clear();
    }
    void key(Qt::Key k) { QTest::keyClick(editor, k); }
    QAccessibleTableCellInterface* current() const {
        // None or several selected cells give null, so the callers' checks fail rather than pass
        // on a wrong cell.
        const QList<QAccessibleInterface*> cells = table->selectedCells();
        return cells.size() == 1 ? cells[0]->tableCellInterface() : nullptr;
    }
    QString nameAt(int row, int column) const {
        return table->cellAt(row, column)->text(QAccessible::Name);
    }

    test::AccessibilityEvents events;  // before the frame: its interfaces come from the factory
    test::TestApp t{false};
    FrameWindow frame{t.app};
    EditorWidget* editor = nullptr;
    QAccessibleInterface* iface = nullptr;
    QAccessibleTableInterface* table = nullptr;
};

TEST_F(EditorAccessibleTest, IsATableOfTheGridWithItsHeadings) {
    EXPECT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(iface->text(QAccessible::Name), "EDITOR");
    EXPECT_EQ(table->rowCount(), 1000);
    EXPECT_EQ(table->columnCount(), 7);
    // The cells alone are children, 1000 rows of 7; the headings are given as descriptions and not
    // counted.
    EXPECT_EQ(iface->childCount(), 7000);
    const QStringList columns = {"X-Achse", "A", "B", "C", "D", "E", "F"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(table->columnDescription(c), columns[c]);
    EXPECT_EQ(table->rowDescription(0), "0");
    EXPECT_EQ(table->rowDescription(999), "999");
}

TEST_F(EditorAccessibleTest, CellsSayColumnRowAndTheValueAsShown) {
    // The start-up parabola: row r holds X = r + 1 and A = (r + 1)^2.
    struct Case {
        int row, column;
        const char* name;
        const char* value;
    };
    // Row 4 holds (4 + 1)^2 = 25. Rows 0 to 99 are filled, so row 100 is the first whose name ends
    // after the row and whose value is empty.
    const std::vector<Case> cases = {
        {4, 1, "A, Zeile 4, 25.000", "25.000"},
        {0, 0, "X-Achse, Zeile 0, 1.000", "1.000"},
        {99, 1, "A, Zeile 99, 10000.000", "10000.000"},
        {100, 1, "A, Zeile 100", ""},
        {3, 2, "B, Zeile 3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* cell = table->cellAt(c.row, c.column);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), c.name);
        EXPECT_EQ(cell->text(QAccessible::Value), c.value);
        QAccessibleTableCellInterface* tc = cell->tableCellInterface();
        ASSERT_TRUE(tc);
        EXPECT_EQ(tc->rowIndex(), c.row);
        EXPECT_EQ(tc->columnIndex(), c.column);
        // Index and child lead back to the same object, so a cell must not be made anew for each
        // question.
        EXPECT_EQ(iface->child(iface->indexOfChild(cell)), cell);
        EXPECT_EQ(cell->parent(), iface);
    }
    // One past the last row or column gives null.
    EXPECT_EQ(table->cellAt(1000, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, 7), nullptr);
    // A cell on the screen has its place there; one scrolled away has none.
    EXPECT_FALSE(table->cellAt(0, 1)->rect().isEmpty());
    // The cursor starts on X, row 0, so its neighbour is not selected.
    EXPECT_TRUE(table->cellAt(0, 1)->state().selected == false);
    EXPECT_TRUE(table->cellAt(900, 1)->state().offscreen);
}

TEST_F(EditorAccessibleTest, TheCurrentCellFollowsTheKeysAndGetsTheFocus) {
    struct Step {
        Qt::Key key;
        int row, column;
        const char* spoken;
    };
    // The steps form one walk from X, row 0: each key starts where the last one ended. Two Downs
    // in A reach row 2, which holds 3^2 = 9.
    const std::vector<Step> steps = {
        {Qt::Key_Right, 0, 1, "A, Zeile 0, 1.000"},
        {Qt::Key_Down, 1, 1, "A, Zeile 1, 4.000"},
        {Qt::Key_Down, 2, 1, "A, Zeile 2, 9.000"},
        {Qt::Key_Left, 2, 0, "X-Achse, Zeile 2, 3.000"},
        {Qt::Key_Up, 1, 0, "X-Achse, Zeile 1, 2.000"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.spoken);
        events.clear();
        key(s.key);
        QAccessibleTableCellInterface* cell = current();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->rowIndex(), s.row);
        EXPECT_EQ(cell->columnIndex(), s.column);
        EXPECT_EQ(iface->focusChild(), table->cellAt(s.row, s.column));
        EXPECT_TRUE(table->cellAt(s.row, s.column)->state().focused);
        // One event for one move, and it comes from the cell, not from the table around it.
        const auto focus = events.of(QAccessible::Focus);
        ASSERT_EQ(focus.size(), 1u);
        EXPECT_EQ(focus[0].role, QAccessible::Cell);
        EXPECT_EQ(focus[0].name, s.spoken);
    }
    // A key that does not move the cursor says nothing: X is the first column.
    events.clear();
    key(Qt::Key_Left);
    EXPECT_TRUE(events.of(QAccessible::Focus).empty());
}

TEST_F(EditorAccessibleTest, TheEditorGettingTheFocusTellsItsCurrentCellOnce) {
    // Away from the first cell, so that the name told on return shows the cursor was kept.
    key(Qt::Key_Right);
    frame.activatePlotter();
    QApplication::processEvents();
    // Cleared once the events of leaving are handled, or they would be counted with those of
    // coming back.
    events.clear();
    frame.activateEditor();
    QApplication::processEvents();
    const auto focus = events.of(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].name, "A, Zeile 0, 1.000");
}

TEST_F(EditorAccessibleTest, ACommittedValueIsAnnouncedOnItsCell) {
    key(Qt::Key_Right);
    // Down to row 4, where A holds 25.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Down);
    events.clear();
    key(Qt::Key_Escape);  // the input line showed the cell's value
    QTest::keyClicks(editor, "7.5");
    EXPECT_TRUE(events.of(QAccessible::ValueChanged).empty()) << "typing is not committing";
    key(Qt::Key_Return);

    const auto values = events.of(QAccessible::ValueChanged);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "A, Zeile 4, 7.500");
    EXPECT_EQ(values[0].value, "7.500");
    const auto changes = events.of(QAccessible::TableModelChanged);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].firstRow, 4);
    EXPECT_EQ(changes[0].firstColumn, 1);
    // The name contains the shown value, so a new value is a new name too.
    EXPECT_EQ(events.of(QAccessible::NameChanged).size(), 1u);
    // Return moved on: the next cell has the focus now, after the value.
    const auto focus = events.of(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u);
    // (5 + 1)^2 = 36, the value below the one just replaced.
    EXPECT_EQ(focus[0].name, "A, Zeile 5, 36.000");
}

TEST_F(EditorAccessibleTest, AChangeOfTheWholeTableIsOneChange) {
    key(Qt::Key_Down);  // the editor has told its state once
    events.clear();
    (*t.app.table)[3].count = 10;  // as a generated column arrives
    // The count was set in the table directly, so this call is what makes the editor look. One
    // event from the top-left cell on stands for the whole table, and no cell is announced singly.
    t.app.windows().updateEditor();
    const auto changes = events.of(QAccessible::TableModelChanged);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].firstRow, 0);
    EXPECT_EQ(changes[0].firstColumn, 0);
    EXPECT_TRUE(events.of(QAccessible::ValueChanged).empty());
}

}  // namespace
}  // namespace zepo
