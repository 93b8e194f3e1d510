/*
 * Drives the editor sub-window inside a started frame with mouse clicks, keys, window calls and
 * menu actions, then looks at the application state, the table and the pixels drawn. Clicks are
 * aimed in cell widths and line heights taken from the editor state, so the tests hold for the
 * font in use. Text in a cell is checked by drawing it again on a blank surface and comparing the
 * images. Dialogs are answered by scripts, which must be queued before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <numbers>

#include "app/frame_window.h"
#include "platform/qt_canvas.h"
#include "support/qt_frame.h"
#include "support/test_support.h"
#include "table/editor_layout.h"
#include "table/editor_window.h"

namespace zepo {
namespace {

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed start or a missing editor window ends the set-up before the pointers are used.
        // The focus comes last, once the editor's window is the active one.
        ASSERT_TRUE(test::startFrame(frame));
        sub = dynamic_cast<EditorSubWindow*>(frame.editorWindow());
        ASSERT_TRUE(sub);
        editor = sub->editor();
        frame.mdiArea()->setActiveSubWindow(sub);
        editor->setFocus();
    }
    int cw() const { return t.app.editor.cellWidth; }
    int lh() const { return t.app.editor.lineHeight; }
    /// The middle of grid row r in visible column k (0 = X).
    QPoint cell(int r, int k) const {
        // The part left of the Y columns, X included, takes 20 cell widths, each Y column 12. The
        // middle of column 1 is at 20 + 6 = 26 widths, that of column 2 at 20 + 12 + 6 = 38.
        const int x = k == 0 ? 12 * cw() : (20 + 12 * (k - 1) + 6) * cw();
        // Two lines stand above the grid, the input line and the headings, so row 3 has its middle
        // five and a half lines down.
        return {x, (2 + r) * lh() + lh() / 2};
    }
    QPoint heading(int k) const { return {(20 + 12 * (k - 1) + 6) * cw(), lh() + lh() / 2}; }
    void click(QPoint p) { QTest::mouseClick(editor, Qt::LeftButton, {}, p); }
    void type(const QString& text) { QTest::keyClicks(editor, text); }
    void key(Qt::Key k) { QTest::keyClick(editor, k); }
    Column& column(int i) { return (*t.app.table)[i]; }

    /// The pixels of a cell's interior as the editor drew them, against the same text drawn on
    /// a blank surface with the same font.
    bool cellShows(int row, int visibleColumn, const char* text) {
        // The comparison covers the inside of the cell alone, without the grid lines. The cell
        // under the cursor is drawn inverted, so move the cursor away before asking about a cell.
        const Rect r = cellInterior(t.app.editor, row, visibleColumn);
        QImage expected(editor->surface().size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QtCanvas canvas(expected, screenDeviceSize());
        canvas.setFont(editorFont());
        canvas.textOut(cellLeft(t.app.editor, visibleColumn) + 2, gridRowTop(t.app.editor, row) + 2,
                       Cp1252View(text));
        const QRect q(r.left, r.top, r.width(), r.height());
        return editor->surface().copy(q) == expected.copy(q);
    }

    test::TestApp t{false};
    FrameWindow frame{t.app};
    EditorSubWindow* sub = nullptr;
    EditorWidget* editor = nullptr;
};

TEST_F(EditorWindowTest, OpensInWholeCellsWithAnIBeam) {
    const QSize client = editor->clientSize();
    EXPECT_EQ(client.width(), 32 * cw());
    EXPECT_EQ(client.height() % lh(), 0);
    EXPECT_EQ(t.app.editor.visibleYColumns, 1);
    EXPECT_EQ(editor->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(sub->windowTitle(), "EDITOR");
    // The font measured is the font drawn: ten digits fill ten cells.
    QImage probe(1, 1, QImage::Format_RGB32);
    QtCanvas canvas(probe, screenDeviceSize());
    canvas.setFont(editorFont());
    EXPECT_EQ(canvas.textWidth("0123456789"), 10 * cw());
    EXPECT_EQ(canvas.textMetrics().tmHeight + 2, lh());
    // The cursor cell (X, row 0) is inverted: its background is black.
    const Rect r = cellInterior(t.app.editor, 0, 0);
    EXPECT_EQ(editor->surface().pixel(r.right - 2, r.top + 1), qRgb(0, 0, 0));
    if (qEnvironmentVariableIsSet("ZEPO_EDITOR_SNAPSHOT"))
        editor->surface().save(qEnvironmentVariable("ZEPO_EDITOR_SNAPSHOT"));
}

TEST_F(EditorWindowTest, TypingTwoPiAndEnterStoresAndShowsTheValue) {
    click(cell(0, 1));
    column(1).count = 0;  // an empty A
    for (double& v : column(1).values)
        v = 0.0;
    click(cell(0, 1));
    type("2*pi");
    key(Qt::Key_Return);
    EXPECT_NEAR(column(1).values[0], 2 * std::numbers::pi, 1e-12);
    EXPECT_EQ(column(1).count, 1);
    EXPECT_EQ(t.app.editor.currentRow, 1);
    // Ten characters, padded on the left as the cell shows them. Return has moved the cursor to
    // row 1, so this cell is no longer inverted.
    EXPECT_TRUE(cellShows(0, 1, "     6.283"));
    EXPECT_TRUE(t.desktop.messages.empty());
}

TEST_F(EditorWindowTest, DecimalCommaAndTabAndEscape) {
    click(cell(3, 1));
    // Escape clears the value that the click put into the input line, so that the line holds the
    // typed text alone.
    key(Qt::Key_Escape);
    type("1,5");
    EXPECT_EQ(t.app.editor.inputLine, "1,5");
    key(Qt::Key_Return);
    EXPECT_EQ(column(1).values[3], 1.5);
    // Tab moves the cursor, never the focus.
    key(Qt::Key_Up);
    // Up returns from row 4 to row 3, Left goes to X and Tab comes back to A, where the line shows
    // the stored 1.5 with three decimals.
    key(Qt::Key_Left);
    key(Qt::Key_Tab);
    EXPECT_EQ(t.app.editor.currentColumn, 1);
    EXPECT_EQ(t.app.editor.inputLine, "1.500");
    EXPECT_TRUE(editor->hasFocus());
    // A moved cursor leaves a clean cell behind: the old one is no longer inverted.
    key(Qt::Key_Down);
    EXPECT_TRUE(cellShows(3, 1, "     1.500"));
}

TEST_F(EditorWindowTest, HeadingClickTogglesTheMarker) {
    ASSERT_EQ(t.app.editor.visibleYColumns, 1);
    sub->resize(sub->size() + QSize(12 * cw(), 0));  // room for B
    ASSERT_EQ(t.app.editor.visibleYColumns, 2);
    click(heading(2));
    EXPECT_EQ(column(2).plotMarker(), '#');
    click(heading(2));
    EXPECT_EQ(column(2).plotMarker(), ' ');
    click(heading(1));
    EXPECT_EQ(column(1).plotMarker(), '#');
}

TEST_F(EditorWindowTest, DoubleClickOnAHeadingRenames) {
    t.desktop.dialogScripts.push_back([](test::FakeDialog& d) {
        d.type(101, "Weg/m");
        d.click(1);
    });
    QTest::mouseDClick(editor, Qt::LeftButton, {}, heading(1));
    EXPECT_EQ(t.desktop.dialogsRun, (std::vector<int>{21}));
    EXPECT_STREQ(column(1).name, "Weg/m");
    EXPECT_EQ(column(1).plotMarker(), '#');  // A keeps its mark whatever the clicks do
}

TEST_F(EditorWindowTest, DoubleClickOnAYHeadingTogglesItsMarkerOnce) {
    sub->resize(sub->size() + QSize(12 * cw(), 0));
    ASSERT_EQ(t.app.editor.visibleYColumns, 2);
    // The dialog is cancelled, so the marker is what is left to change. It starts blank: toggled
    // once it is '#', toggled by both clicks it would be blank again.
    t.desktop.dialogScripts.push_back([](test::FakeDialog& d) { d.click(2); });
    // Through the window, as the platform delivers it: press, release, press, double click.
    QWindow* window = frame.windowHandle();
    QTest::mouseDClick(window, Qt::LeftButton, {}, editor->mapTo(&frame, heading(2)));
    EXPECT_EQ(t.desktop.dialogsRun, (std::vector<int>{21}));
    EXPECT_EQ(column(2).plotMarker(), '#');
}

TEST_F(EditorWindowTest, SideBySideSnapsTheEditorToItsMinimum) {
    sub->resize(sub->size() + QSize(40 * cw(), 0));
    frame.sideBySide();
    EXPECT_EQ(editor->clientSize().width(), 32 * cw());
    EXPECT_EQ(frame.plotterWindow()->frameGeometry().left(), sub->frameGeometry().right() + 1);
}

TEST_F(EditorWindowTest, BlankSendsTheTableToThePlotter) {
    column(0).values[0] = 123;
    key(Qt::Key_Space);
    EXPECT_EQ(t.app.currentPoints->x[0], 123);
    EXPECT_EQ(frame.mdiArea()->activeSubWindow(), frame.plotterWindow());
}

TEST_F(EditorWindowTest, SystemMenuAndClose) {
    EXPECT_EQ(sub->plotterDataAction()->text(), "Daten zum &Plotter...");
    EXPECT_EQ(sub->plotterAction()->text(), "&Plotter");
    EXPECT_EQ(sub->fullSizeAction()->text(), "&Vollbild");
    column(0).values[0] = -7;
    sub->plotterDataAction()->trigger();
    EXPECT_EQ(t.app.currentPoints->x[0], -7);

    const QRect before = sub->geometry();
    sub->fullSizeAction()->trigger();
    EXPECT_TRUE(t.app.editor.fullSize);
    EXPECT_EQ(sub->fullSizeAction()->text(), QString::fromUtf8("&Vorige Größe"));
    EXPECT_EQ(sub->geometry().topLeft(), QPoint(0, 0));
    EXPECT_GT(t.app.editor.visibleYColumns, 1);
    EXPECT_EQ((editor->clientSize().width() - 20 * cw()) % (12 * cw()), 0);
    EXPECT_EQ(editor->clientSize().height() % lh(), 0);
    sub->fullSizeAction()->trigger();
    EXPECT_EQ(sub->geometry(), before);

    // Closing minimises the window and keeps it alive, so the sub pointer stays good for
    // showNormal().
    sub->close();
    EXPECT_TRUE(sub->isMinimized());
    EXPECT_TRUE(sub->isVisible());
    sub->showNormal();
    EXPECT_FALSE(t.app.editor.minimised);
}

TEST_F(EditorWindowTest, AColumnCommandOnTheMinimisedEditorWorksOnItsCurrentColumn) {
    click(cell(3, 1));
    sub->showMinimized();
    ASSERT_TRUE(t.app.editor.minimised);
    frame.command(202);  // Alt+C, copy
    // The command brings the editor back and copies the column of the cursor. Column A and row 3
    // show that the restoring did not reset the cursor.
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_STREQ(t.app.columnClipboard.name, "A");
    EXPECT_EQ(t.app.editor.currentRow, 3);
}

TEST_F(EditorWindowTest, MaximisingIsTheFullSizeToggle) {
    sub->showMaximized();
    QApplication::processEvents();
    // Maximised is not kept as a window state; it is turned into the editor's own full size flag,
    // which the menu action toggles too.
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_TRUE(t.app.editor.fullSize);
}

TEST_F(EditorWindowTest, ResizingSnapsToTheSizeRule) {
    // Five widths and a bit are less than a Y column of 12, so the width falls back to 32; the
    // height comes out in whole lines.
    sub->resize(sub->size() + QSize(5 * cw() + 3, 3 * lh() + lh() / 2 + 1));
    const QSize client = editor->clientSize();
    EXPECT_EQ(client.width(), 32 * cw());
    EXPECT_EQ(client.height() % lh(), 0);
    EXPECT_EQ(t.app.editor.client.height, client.height());
    // 32 + 20 = 52 widths hold 20 for the left part and two Y columns with 8 over, which gives 44.
    sub->resize(sub->size() + QSize(20 * cw(), 0));
    EXPECT_EQ(editor->clientSize().width(), 44 * cw());
}

TEST_F(EditorWindowTest, ScrollBarsScrollTheRows) {
    QScrollBar* bar = editor->verticalBar();
    // A click on the arrow at the bottom of the bar scrolls a line.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    EXPECT_EQ(t.app.editor.firstRow, 1);
    // Dropping the thumb at the end shows the last rows.
    bar->setSliderDown(true);
    bar->setSliderPosition(1000);
    bar->setSliderDown(false);
    EXPECT_EQ(t.app.editor.firstRow, 1000 - t.app.editor.visibleRows);
    // The position stays where it was dropped although the first row is smaller, and the repaint
    // below must not pull the bar back to that row.
    EXPECT_EQ(t.app.editor.verticalScrollPosition, 1000);
    editor->repaint();
    EXPECT_EQ(bar->value(), 1000);
}

}  // namespace
}  // namespace zepo
