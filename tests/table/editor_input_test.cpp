/*
 * Drives the table editor through its keyboard, character, scroll bar and mouse entry points, then
 * checks the view state, the column data and the drawing calls recorded by the test canvas. A
 * fresh EditorFixture starts on X row 0, with 1, 2, 3 and so on in X, their squares in A, and B
 * empty. Input changes f.view and the columns, and the drawing it causes is appended to
 * f.canvas.calls, which keeps growing until clearCalls; a test that judges a later step alone
 * clears it first. Table-driven tests build a new fixture per case, so no state passes between
 * cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/point_list.h"
#include "platform/virtual_keys.h"
#include "table/editor_fixture.h"

namespace zepo {
namespace {

using test::EditorFixture;
// Positions are built from character cells and lines. The row-number strip takes 5 * cw, X runs
// from there to 20 * cw, and the two visible Y columns end at 32 * cw and 44 * cw. The input line
// is at the top, the headings start at lh, and grid row r starts at (2 + r) * lh, so the last row,
// 17, is at 19 * lh.
constexpr int cw = EditorFixture::cw;
constexpr int lh = EditorFixture::lh;

/// Whether a call draws into the grid (below the heading row).
bool inGrid(const test::CanvasCall& c) {
    // A vertical line may start in the headings and reach down into the grid, so its lower end
    // counts as well. One that ends exactly at 2 * lh still belongs to the headings.
    if (c.op == "line") return c.args[1] >= 2 * lh || c.args[3] > 2 * lh;
    if (c.op == "text") return c.args[1] >= 2 * lh;
    // For copyBlock, args[1] is the top of the destination; the source position comes after the
    // width and height.
    if (c.op == "fill" || c.op == "invert" || c.op == "copyBlock") return c.args[1] >= 2 * lh;
    // Operations not listed above count as outside the grid, so a new canvas operation has to be
    // added here before these tests can notice it.
    return false;
}

// Inverting a cell twice restores its pixels. A cursor move therefore needs one inversion to clear
// the old cell and one to mark the new, without drawing text or grid lines again.
TEST(EditorKeys, CursorMoveRedrawsOnlyTheTwoCellInteriors) {
    EditorFixture f;
    editorKeyDown(f.app, VK_DOWN);
    std::vector<test::CanvasCall> grid;
    for (const auto& c : f.canvas.calls)
        if (inGrid(c)) grid.push_back(c);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].op, "invert");
    // The rectangle begins one pixel inside the cell's left and top lines, and its right edge is
    // 20 * cw - 1, the position of the double line that closes the X column.
    EXPECT_EQ(grid[0].args, (std::vector<int>{5 * cw + 1, 2 * lh + 1, 20 * cw - 1, 3 * lh}));
    EXPECT_EQ(grid[1].op, "invert");
    EXPECT_EQ(grid[1].args, (std::vector<int>{5 * cw + 1, 3 * lh + 1, 20 * cw - 1, 4 * lh}));
    // The input line shows the new cell, with an inverted caret after its text.
    EXPECT_EQ(f.view.inputLine, "2.000");
    const auto lines = f.canvas.callsOf("line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rasterOp, RasterOp::Invert);
    // textWidth measures with the font set in the canvas, so the editor's font has to be selected
    // before the caret position is worked out.
    f.canvas.setFont(editorFont());
    const int x = f.canvas.textWidth("2.000") + 2;
    EXPECT_EQ(lines[0].args, (std::vector<int>{x, 2, x, lh - 3}));
}

TEST(EditorKeys, MovesAndTheirLimits) {
    // firstRow and firstYColumn are scroll offsets, while the cursor fields are positions within
    // the visible grid. Cursor column 0 is X, which stays in place when the Y columns scroll; 1
    // and 2 are the two visible Y columns.
    struct Case {
        const char* name;
        int firstRow, firstYColumn, cursorRow, cursorColumn;
        int key;
        int wantFirstRow, wantFirstYColumn, wantCursorRow, wantCursorColumn;
    };
    // The limits follow from 1000 rows with 18 visible: the last offset is 982, since 982 + 17 =
    // 999. Page down from 970 would reach 988 and is held at 982; page up from 10 would go below
    // zero and stops at 0. Sideways the last offset is 4, where cursor column 2 stands on column
    // 6, F.
    const Case cases[] = {
        {"down inside the grid", 0, 0, 3, 1, VK_DOWN, 0, 0, 4, 1},
        {"down on the last row scrolls", 0, 0, 17, 1, VK_DOWN, 1, 0, 17, 1},
        {"down at the last row of the table does nothing", 982, 0, 17, 1, VK_DOWN, 982, 0, 17, 1},
        {"up on the first row scrolls", 5, 0, 0, 0, VK_UP, 4, 0, 0, 0},
        {"up at the top does nothing", 0, 0, 0, 0, VK_UP, 0, 0, 0, 0},
        {"right from X goes to the first Y column", 0, 2, 0, 0, VK_RIGHT, 0, 2, 0, 1},
        {"tab moves right like Right", 0, 0, 0, 1, VK_TAB, 0, 0, 0, 2},
        {"right on the last visible column scrolls", 0, 0, 0, 2, VK_RIGHT, 0, 1, 0, 2},
        {"right with F visible does nothing", 0, 4, 0, 2, VK_RIGHT, 0, 4, 0, 2},
        {"left on the first Y column goes to X", 0, 0, 0, 1, VK_LEFT, 0, 0, 0, 0},
        {"left on the first Y column scrolls left", 0, 3, 0, 1, VK_LEFT, 0, 2, 0, 1},
        {"left on a later column", 0, 3, 0, 2, VK_LEFT, 0, 3, 0, 1},
        {"left on X does nothing", 0, 3, 0, 0, VK_LEFT, 0, 3, 0, 0},
        {"page down", 0, 0, 2, 1, VK_NEXT, 18, 0, 2, 1},
        {"page down stops at the last page", 970, 0, 2, 1, VK_NEXT, 982, 0, 2, 1},
        {"page up stops at 0", 10, 0, 2, 1, VK_PRIOR, 0, 0, 2, 1},
        {"home goes to the top left", 50, 3, 5, 2, VK_HOME, 0, 0, 0, 0},
        {"an unknown key is ignored", 50, 3, 5, 2, VK_F1_KEY, 50, 3, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.place(c.firstRow, c.firstYColumn, c.cursorRow, c.cursorColumn);
        editorKeyDown(f.app, c.key);
        EXPECT_EQ(f.view.firstRow, c.wantFirstRow);
        EXPECT_EQ(f.view.firstYColumn, c.wantFirstYColumn);
        EXPECT_EQ(f.view.cursorRow, c.wantCursorRow);
        EXPECT_EQ(f.view.cursorColumn, c.wantCursorColumn);
        // For the ignored key only the offsets and the cursor are compared; the handled keys must
        // also leave the current cell in step with them.
        if (c.key != VK_F1_KEY) {
            EXPECT_EQ(f.view.currentRow, c.wantFirstRow + c.wantCursorRow);
            // X is column 0 whatever the sideways offset is. Going right from X with offset 2
            // gives 2 + 1 = 3, which is C, whereas going left onto X gives 0 and not the offset.
            EXPECT_EQ(f.view.currentColumn,
                      c.wantCursorColumn ? c.wantFirstYColumn + c.wantCursorColumn : 0);
        }
    }
}

// When the offset is already at its limit, the key must not shift or rewrite the grid, even though
// the scrolling path was chosen.
TEST(EditorKeys, ScrollingAtTheLimitsDrawsNothingInTheGrid) {
    struct Case {
        const char* name;
        int firstRow, firstYColumn, cursorRow, cursorColumn, key;
    };
    const Case cases[] = {
        {"down at the end", 982, 0, 17, 0, VK_DOWN},
        {"up at the top", 0, 0, 0, 0, VK_UP},
        {"page down at the end", 982, 0, 4, 0, VK_NEXT},
        {"page up at the top", 0, 0, 4, 0, VK_PRIOR},
        {"right with F visible", 0, 4, 0, 2, VK_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.place(c.firstRow, c.firstYColumn, c.cursorRow, c.cursorColumn);
        editorKeyDown(f.app, c.key);
        // Only the cursor's own inversion back and again.
        for (const auto& call : f.canvas.calls)
            if (inGrid(call)) {
                EXPECT_EQ(call.op, "invert");
            }
        // A block copy would move the picture by a row while firstRow stayed the same, and the
        // rows shown would no longer match the view.
        EXPECT_EQ(f.canvas.callsOf("copyBlock").size(), 0u);
        EXPECT_TRUE(f.canvas.callsOf("text").size() <= 1u);  // the input line
    }
}

// Scrolling by one row reuses the 17 rows that stay visible and writes just the one that comes in.
// The cursor is put on the edge row first, because elsewhere the key would move the cursor instead
// of scrolling.
TEST(EditorKeys, LineDownCopiesTheGridAndDrawsTheNewLastRow) {
    EditorFixture f;
    f.view.cursorRow = 17;
    editorKeyDown(f.app, VK_DOWN);
    const auto copies = f.canvas.callsOf("copyBlock");
    ASSERT_EQ(copies.size(), 1u);
    // The width covers the strip, X and both visible Y columns: 5 + 15 + 12 + 12 = 44 cells. The
    // height spans the 17 rows that remain, less a few pixels so that the copy stays clear of the
    // lines at its edges.
    const int w = 44 * cw, h = 17 * lh - 3;
    // Destination first, then size, then source: the picture moves up by one line height, from 3 *
    // lh + 1 to 2 * lh + 1.
    EXPECT_EQ(copies[0].args, (std::vector<int>{0, 2 * lh + 1, w, h, 0, 3 * lh + 1}));
    // Grid row 17 now shows table row 18, where X holds 19 and A holds 19 * 19 = 361.
    EXPECT_EQ(f.textAt(2, 19 * lh + 2), "  18");
    EXPECT_EQ(f.textAt(5 * cw + 2, 19 * lh + 2), "    19.000");
    EXPECT_EQ(f.textAt(20 * cw + 2, 19 * lh + 2), "   361.000");
    // No grid lines are drawn again.
    for (const auto& c : f.canvas.callsOf("line"))
        EXPECT_EQ(c.rasterOp, RasterOp::Invert);

    // The first copy must be cleared away, or the count of one below would include it. The view is
    // at offset 1 now, so Up on grid row 0 scrolls back to offset 0.
    f.canvas.clearCalls();
    f.view.cursorRow = 0;
    editorKeyDown(f.app, VK_UP);
    const auto back = f.canvas.callsOf("copyBlock");
    ASSERT_EQ(back.size(), 1u);
    // Source and destination are exchanged compared with scrolling down, and the block has the
    // same size.
    EXPECT_EQ(back[0].args, (std::vector<int>{0, 3 * lh + 1, w, h, 0, 2 * lh + 1}));
    EXPECT_EQ(f.textAt(2, 2 * lh + 2), "   0");
}

// Changing the page or the columns replaces the values within an unchanged grid. Lines drawn with
// the Invert raster operation are the caret and are allowed.
TEST(EditorKeys, PageAndColumnScrollsRedrawValuesButNoGridLines) {
    EditorFixture f;
    editorKeyDown(f.app, VK_NEXT);
    EXPECT_EQ(f.textAt(2, 2 * lh + 2), "  18");
    for (const auto& c : f.canvas.callsOf("line"))
        EXPECT_EQ(c.rasterOp, RasterOp::Invert);
    f.canvas.clearCalls();
    editorScroll(f.app, ScrollBar::Horizontal, ScrollAction::PageDown);
    // A sideways page is two columns, as many as are visible. Offset 2 is half of the largest
    // offset, 4, and so the scroll bar stands at 500 of 1000.
    EXPECT_EQ(f.view.firstYColumn, 2);
    EXPECT_EQ(f.view.horizontalScrollPosition, 500);
    // With offset 2 the first visible Y column is column 3, C. The leading blank is the place of
    // its plot marker, which is not set.
    EXPECT_EQ(f.textAt(20 * cw + 2, lh + 2), " C       ");
    for (const auto& c : f.canvas.callsOf("line"))
        if (c.rasterOp != RasterOp::Invert) {
            // The headings change with the columns and may redraw their lines, but these have to
            // end at the top of the grid.
            EXPECT_LE(c.args[3], 2 * lh);
        }  // headings only
}

// The position argument matters for the thumb actions; the line and page cases pass 0 and move
// relative to the present offset.
TEST(EditorScroll, ThumbAndBarActions) {
    struct Case {
        const char* name;
        ScrollBar bar;
        ScrollAction action;
        int position;
        int wantFirstRow, wantFirstYColumn;
    };
    // Vertical thumb positions count rows from 1, so 500 puts row 499 at the top. Position 1000
    // would ask for row 999 and is held at 982, the last full page.
    const Case cases[] = {
        {"thumb 500 shows row 499 at the top", ScrollBar::Vertical, ScrollAction::ThumbPosition,
         500, 499, 0},
        {"thumb 1 shows row 0", ScrollBar::Vertical, ScrollAction::ThumbPosition, 1, 0, 0},
        {"thumb 1000 stops at the last page", ScrollBar::Vertical, ScrollAction::ThumbPosition,
         1000, 982, 0},
        {"line down", ScrollBar::Vertical, ScrollAction::LineDown, 0, 1, 0},
        {"page down", ScrollBar::Vertical, ScrollAction::PageDown, 0, 18, 0},
        {"column thumb 1000 stops at E", ScrollBar::Horizontal, ScrollAction::ThumbPosition, 1000,
         0, 4},
        {"column thumb 400", ScrollBar::Horizontal, ScrollAction::ThumbPosition, 400, 0, 2},
        {"column right", ScrollBar::Horizontal, ScrollAction::LineDown, 0, 0, 1},
        {"column left at A does nothing", ScrollBar::Horizontal, ScrollAction::LineUp, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        // The cursor starts on a Y column and not on X, so that the current column below is simply
        // offset plus cursor column.
        f.view.cursorRow = 2;
        f.view.cursorColumn = 2;
        editorScroll(f.app, c.bar, c.action, c.position);
        EXPECT_EQ(f.view.firstRow, c.wantFirstRow);
        EXPECT_EQ(f.view.firstYColumn, c.wantFirstYColumn);
        // The cell under the cursor is the current cell afterwards.
        const bool thumb = c.action == ScrollAction::ThumbPosition;
        EXPECT_EQ(f.view.currentRow, f.view.firstRow + f.view.cursorRow);
        EXPECT_EQ(f.view.currentColumn, f.view.firstYColumn + f.view.cursorColumn);
        // The other actions are held to a weaker rule: the current cell must match offset plus
        // cursor, but the cursor's place in the grid is not fixed here.
        if (thumb) {
            EXPECT_EQ(f.view.cursorRow, 2);
        }  // the cursor keeps its grid position
    }
}

// Follows a typed entry from the input line into the column and back onto the screen. A comma
// works as the decimal sign in plain numbers and within formulas alike.
TEST(EditorInput, TypedEntriesAreCommittedWithEnter) {
    struct Case {
        const char* name;
        std::string typed;
        double stored;
        const char* shown;
    };
    const Case cases[] = {
        {"a decimal comma", "1,5", 1.5, "     1.500"},
        {"a decimal point", "2.25", 2.25, "     2.250"},
        {"a large value", "123456", 123456.0, " 1.2e+05"},
        {"a formula", "2*pi", 6.283185307179586, "     6.283"},
        {"a formula with a decimal comma", "0,5*4", 2.0, "     2.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.clickCell(0, 2);  // B, row 0, empty
        // 0x1B is Escape, which empties the input line; typed characters are appended to whatever
        // the line holds, so entries start from an empty one.
        editorCharacter(f.app, 0x1B);
        f.enter(c.typed);
        // The stored value keeps full precision whatever the cell can show: 123456 is stored in
        // full while its cell reads 1.2e+05.
        EXPECT_DOUBLE_EQ(f.column(2).values[0], c.stored);
        // Storing a value in row 0 of an empty column raises its count from 0 to 1, and without
        // that the cell would stay blank.
        EXPECT_EQ(f.column(2).count, 1);
        EXPECT_EQ(f.textAt(32 * cw + 2, 2 * lh + 2), c.shown);
        EXPECT_EQ(f.view.cursorRow, 1);
        EXPECT_EQ(f.view.currentRow, 1);
        EXPECT_TRUE(f.t.desktop.messages.empty());
    }
}

// A zero entered into an empty column does not extend it, so the count stays 0 and the cell stays
// blank. The first nonzero value extends the column to its own row.
TEST(EditorInput, AllZeroColumnStaysEmpty) {
    EditorFixture f;
    f.clickCell(5, 2);
    f.canvas.clearCalls();
    f.enter("0");
    EXPECT_EQ(f.column(2).count, 0);
    // Text may still be drawn for the input line and the headings, both of which lie above 2 * lh.
    for (const auto& c : f.canvas.callsOf("text"))
        EXPECT_LT(c.args[1], 2 * lh) << c.text;
    // Typing a value into row 5 makes rows 0 to 4 part of the column, and they are shown.
    f.clickCell(5, 2);
    // Enter moved the cursor on, hence the second click. A value in row 5 makes the count 5 + 1 =
    // 6, and the rows above it now show their stored zeros.
    f.enter("7");
    EXPECT_EQ(f.column(2).count, 6);
    EXPECT_EQ(f.textAt(32 * cw + 2, 2 * lh + 2), "     0.000");
    EXPECT_EQ(f.textAt(32 * cw + 2, 7 * lh + 2), "     7.000");
}

TEST(EditorInput, TheInputLineShowsTheCellAndTypingAppends) {
    EditorFixture f;
    f.column(1).values[0] = 3.14159;
    // Tab moves from X to A, which loads the new cell's value into the input line, rounded to
    // three decimals.
    editorKeyDown(f.app, VK_TAB);
    EXPECT_EQ(f.view.inputLine, "3.142");  // no tab character
    // Typing adds to the displayed text and does not replace it, so a new value needs Escape
    // first.
    f.type("7");
    EXPECT_EQ(f.view.inputLine, "3.1427");
    editorCharacter(f.app, 0x08);
    editorCharacter(f.app, 0x08);
    EXPECT_EQ(f.view.inputLine, "3.14");
    // Return and Tab act as keys. Windows also delivers them as characters, and as such they must
    // leave the line alone.
    editorCharacter(f.app, '\r');
    editorCharacter(f.app, '\t');
    EXPECT_EQ(f.view.inputLine, "3.14");
    editorCharacter(f.app, 0x1B);
    EXPECT_EQ(f.view.inputLine, "");
    editorCharacter(f.app, 0x08);  // nothing left to remove
    EXPECT_EQ(f.view.inputLine, "");
    // Text not committed is dropped when the cursor moves.
    f.type("99");
    editorKeyDown(f.app, VK_DOWN);
    EXPECT_EQ(f.view.inputLine, "4.000");
    EXPECT_DOUBLE_EQ(f.column(1).values[0], 3.14159);
}

// The caret is drawn by inversion, so drawing it again at its old place erases it. The order
// matters: x = 2 is the caret of the empty line, and the new one follows the width of the text.
TEST(EditorInput, AppendingDrawsTheTextAndMovesTheCaret) {
    EditorFixture f;
    editorCharacter(f.app, 0x1B);
    f.canvas.clearCalls();
    f.type("4");
    const auto lines = f.canvas.callsOf("line");
    ASSERT_EQ(lines.size(), 2u);  // the old caret erased, the new one drawn
    EXPECT_EQ(lines[0].args[0], 2);
    f.canvas.setFont(editorFont());
    EXPECT_EQ(lines[1].args[0], f.canvas.textWidth("4") + 2);
    EXPECT_EQ(f.textAt(2, 2), "4");
}

TEST(EditorInput, EnterWithoutTypingKeepsTheStoredValue) {
    // The input line shows the value rounded for display; Enter alone must not store that.
    EditorFixture f;
    f.column(1).values[0] = 123456.789;
    f.clickCell(0, 1);
    EXPECT_EQ(f.view.inputLine, "1.2e+05");
    editorKeyDown(f.app, VK_RETURN);
    // Compared exactly: had the displayed text been read back, 1.2e+05 would have stored 120000.
    EXPECT_EQ(f.column(1).values[0], 123456.789);
    EXPECT_EQ(f.view.currentRow, 1);
    // Nor does it extend a column when pressed below its end.
    f.clickCell(5, 2);
    editorKeyDown(f.app, VK_RETURN);
    EXPECT_EQ(f.column(2).count, 0);
}

// The line holds at most 79 characters. Of the 85 typed, the last 6 are dropped without a message,
// and the number of 79 digits can still be committed.
TEST(EditorInput, TheInputLineRefusesAnEightiethCharacter) {
    EditorFixture f;
    editorCharacter(f.app, 0x1B);
    f.type(std::string(85, '1'));
    EXPECT_EQ(f.view.inputLine.size(), 79u);
    editorKeyDown(f.app, VK_RETURN);
    EXPECT_TRUE(f.t.desktop.messages.empty());
}

// Faulty syntax, overflow and division by zero must not interrupt entry with a message box. The
// cursor moves on as usual; which number results is left open, and so the count may be 0 or 1.
TEST(EditorInput, AnyTextBecomesANumberWithoutAMessage) {
    const char* texts[] = {"abc", ")(", "1e999", "-", "1,2,3", "\xe4\xf6\xfc", "1/0"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EditorFixture f;
        f.clickCell(0, 2);
        editorCharacter(f.app, 0x1B);
        f.enter(text);
        EXPECT_TRUE(f.t.desktop.messages.empty());
        EXPECT_EQ(f.view.currentRow, 1);
        EXPECT_LE(f.column(2).count, 1);
    }
}

TEST(EditorInput, InsertAndDelete) {
    EditorFixture f;
    // A reference into the fixture's table, so the checks below see the edits that the keys make.
    Column& b = f.column(2);
    b.count = 4;
    for (int i = 0; i < 4; ++i)
        b.values[i] = 10.0 * (i + 1);
    f.clickCell(2, 2);
    // Insert at row 2 moves 30 and 40 down, puts 0 into the gap and raises the count from 4 to 5.
    // Delete at the same row undoes exactly this.
    editorKeyDown(f.app, VK_INSERT);
    EXPECT_EQ(b.count, 5);
    EXPECT_EQ(std::vector<double>(b.values, b.values + 5),
              (std::vector<double>{10, 20, 0, 30, 40}));
    EXPECT_EQ(f.textAt(32 * cw + 2, 4 * lh + 2), "     0.000");
    EXPECT_EQ(f.textAt(32 * cw + 2, 6 * lh + 2), "    40.000");
    editorKeyDown(f.app, VK_DELETE);
    EXPECT_EQ(b.count, 4);
    EXPECT_EQ(std::vector<double>(b.values, b.values + 4), (std::vector<double>{10, 20, 30, 40}));

    // At or beyond the count nothing happens.
    b.count = 5;
    // With a count of 5 the column ends at row 4, so row 6 has nothing to remove or to push down.
    f.clickCell(6, 2);
    editorKeyDown(f.app, VK_DELETE);
    editorKeyDown(f.app, VK_INSERT);
    EXPECT_EQ(b.count, 5);
}

// The order of the steps matters here, since each one works on the values left by the step before.
TEST(EditorInput, InsertAndDeleteAtTheCapacity) {
    EditorFixture f;
    Column& b = f.column(2);
    for (int i = 0; i < kMaxRows; ++i)
        b.values[i] = i + 1;
    b.count = 999;
    f.clickCell(0, 2);
    editorKeyDown(f.app, VK_INSERT);  // 999 values: no room for one more
    EXPECT_EQ(b.count, 999);
    EXPECT_EQ(b.values[0], 1);
    // A count of 998 leaves room for one insertion, which takes it to 999, the largest count that
    // Insert produces.
    b.count = 998;
    editorKeyDown(f.app, VK_INSERT);
    EXPECT_EQ(b.count, 999);
    EXPECT_EQ(b.values[999], 999);  // the stale value at the old count moved down as well
    // Delete also works on a full column. It removes the zero inserted at row 0, moves the values
    // back up, so 1 stands first again, and fills the freed last row with 0.
    b.count = kMaxRows;
    editorKeyDown(f.app, VK_DELETE);
    EXPECT_EQ(b.count, 999);
    EXPECT_EQ(b.values[0], 1);
    EXPECT_EQ(b.values[998], 999);
    EXPECT_EQ(b.values[999], 0.0);
}

TEST(EditorInput, TextTypedInOneGoEndsAsItsCharactersWouldAndDrawsTheLineOnce) {
    struct Case {
        const char* name;
        std::string before;  ///< typed character by character first
        std::string text;
        std::size_t textsDrawn;  ///< by the text typed in one go
    };
    // Plain text is drawn once whatever its length, while an Escape or Backspace inside it splits
    // the drawing. The literals are split after the control character because a hexadecimal escape
    // takes in the hex digits that follow it.
    const Case cases[] = {
        {"into an empty line", "", "1.25", 1},
        {"after typed text", "12", "3e-05", 1},
        {"past the line's capacity", "", std::string(100, '7'), 1},
        {"with Escape inside", "9",
         "12\x1b"
         "34",
         2},
        {"with Backspace inside", "",
         "56\x08"
         "7",
         3},
        {"nothing", "5", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same text goes to two editors, one character at a time in the first and in a single
        // call in the second; the first gives the expected result.
        EditorFixture each, once;
        each.type(c.before);
        once.type(c.before);
        // Both lists are cleared after the common start, so that the comparison covers the drawing
        // of the second text alone.
        each.canvas.clearCalls();
        once.canvas.clearCalls();
        each.type(c.text);
        editorTypedText(once.app, c.text);
        EXPECT_EQ(once.view.inputLine.view(), each.view.inputLine.view());
        EXPECT_EQ(once.view.inputEdited, each.view.inputEdited);
        const auto onceTexts = once.canvas.callsOf("text");
        EXPECT_EQ(onceTexts.size(), c.textsDrawn);
        const auto eachTexts = each.canvas.callsOf("text");
        // With no text typed neither editor draws, and back() on an empty vector is undefined.
        if (!onceTexts.empty() && !eachTexts.empty()) {
            EXPECT_EQ(onceTexts.back().text, eachTexts.back().text);
            EXPECT_EQ(onceTexts.back().args, eachTexts.back().args);
        }
        // The caret ends where the characters left it.
        const auto onceLines = once.canvas.callsOf("line");
        const auto eachLines = each.canvas.callsOf("line");
        // Both must have drawn a caret or neither, which also makes the check below valid for the
        // second list.
        ASSERT_EQ(onceLines.empty(), eachLines.empty());
        if (!onceLines.empty()) {
            EXPECT_EQ(onceLines.back().args, eachLines.back().args);
        }
        // Committed, the same value stands in the cell.
        editorKeyDown(each.app, 0x0D);
        editorKeyDown(once.app, 0x0D);
        EXPECT_EQ(once.textAt(20 * cw + 2, 2 * lh + 2), each.textAt(20 * cw + 2, 2 * lh + 2));
        EXPECT_EQ(once.view.inputLine.view(), each.view.inputLine.view());
    }
}

TEST(EditorInput, AHeldInputLineIsDrawnOnceWhereTheKeysLeaveIt) {
    // A measurement's row: X, Return, Up, Right, the value, Return, Left.
    auto typeRow = [](EditorFixture& f) {
        editorCharacter(f.app, 0x1B);
        editorTypedText(f.app, "1.25");
        // Return stores the value and moves down, so Up is needed to get back to the row before
        // going right. The sequence ends on X, one row below where it began.
        editorKeyDown(f.app, 0x0D);
        editorKeyDown(f.app, VK_UP);
        editorKeyDown(f.app, VK_RIGHT);
        editorCharacter(f.app, 0x1B);
        editorTypedText(f.app, "3.5");
        editorKeyDown(f.app, 0x0D);
        editorKeyDown(f.app, VK_LEFT);
    };
    // Only the input line's own drawing: the top line of the client.
    auto inputLineCalls = [](const EditorFixture& f) {
        // Fills are also checked at their lower edge, so that a large one that starts at the top
        // but covers more than the input line is left out.
        std::vector<test::CanvasCall> calls;
        for (const auto& c : f.canvas.calls)
            if ((c.op == "text" || c.op == "fill" || c.op == "line") && c.args[1] < lh &&
                (c.op != "fill" || c.args[3] <= lh))
                calls.push_back(c);
        return calls;
    };
    EditorFixture shown, held;
    typeRow(shown);
    // The hold lasts as long as the object lives. Keeping it in an optional lets the test end it
    // with reset() and look at the state before and after.
    auto hold = std::make_optional<HeldInputLine>(held.app);
    typeRow(held);
    EXPECT_TRUE(inputLineCalls(held).empty());
    // The count is taken before the hold ends, since the keys may already have caused updates for
    // the grid.
    const int updatesHeld = held.host.editorUpdates;
    hold.reset();
    EXPECT_GT(held.host.editorUpdates, updatesHeld) << "the line drawn at the end is shown";
    EXPECT_EQ(held.view.inputLine.view(), shown.view.inputLine.view());
    EXPECT_EQ(held.view.currentRow, shown.view.currentRow);
    EXPECT_EQ(held.view.currentColumn, shown.view.currentColumn);
    EXPECT_EQ((*held.app.table)[0].values[0], (*shown.app.table)[0].values[0]);
    EXPECT_EQ((*held.app.table)[1].values[0], (*shown.app.table)[1].values[0]);
    // Drawn once, as the last drawing of the line without the hold draws it.
    const auto heldCalls = inputLineCalls(held);
    const auto shownCalls = inputLineCalls(shown);
    ASSERT_EQ(heldCalls.size(), 3u);  // white, text, caret
    ASSERT_GE(shownCalls.size(), 3u);
    // Without a hold the line is drawn repeatedly, so the single held drawing is compared with the
    // last three calls of the other editor.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(heldCalls[i].op, shownCalls[shownCalls.size() - 3 + i].op);
        EXPECT_EQ(heldCalls[i].args, shownCalls[shownCalls.size() - 3 + i].args);
        EXPECT_EQ(heldCalls[i].text, shownCalls[shownCalls.size() - 3 + i].text);
    }

    // A hold through which the line did not change draws nothing.
    held.canvas.clearCalls();
    { const HeldInputLine hold(held.app); }
    // Ending a hold draws only if the line has changed in the meantime, and it takes back the held
    // flag in either case.
    EXPECT_TRUE(held.canvas.calls.empty());
    EXPECT_FALSE(held.view.inputLineHeld);
}

TEST(EditorMouse, HeadingClicksToggleMarkers) {
    EditorFixture f;
    // The middle of the heading row, well away from the lines that bound it.
    const int y = lh + lh / 2;
    editorMouse(f.app, 33 * cw, y, Click::Single);  // B
    EXPECT_EQ(f.column(2).plotMarker(), '#');
    EXPECT_EQ(f.textAt(32 * cw + 2, lh + 2), "#B       ");
    editorMouse(f.app, 33 * cw, y, Click::Single);
    EXPECT_EQ(f.column(2).plotMarker(), ' ');
    editorMouse(f.app, 21 * cw, y, Click::Single);  // A stays marked
    EXPECT_EQ(f.column(1).plotMarker(), '#');
    f.canvas.clearCalls();
    // X supplies the abscissa and has no marker to toggle, so a click there must not even redraw.
    editorMouse(f.app, 10 * cw, y, Click::Single);  // over X: nothing
    EXPECT_TRUE(f.canvas.calls.empty());
    editorMouse(f.app, 33 * cw, lh, Click::Single);  // on the line itself: not the heading
    EXPECT_EQ(f.column(2).plotMarker(), ' ');
}

// Pixels are turned into grid positions by the layout: x = 40 * cw lies in the second Y column,
// and y = 5 * lh + 3 is grid row 5 - 2 = 3. A wanted row or column of -1 stands for an unchanged
// cursor.
TEST(EditorMouse, ClicksSelectCells) {
    struct Case {
        const char* name;
        int x, y;
        int wantRow, wantColumn;
    };
    const Case cases[] = {
        {"a Y cell", 40 * cw, 5 * lh + 3, 3, 2},
        {"an X cell", 6 * cw, 2 * lh + 1, 0, 0},
        {"the row-number strip selects nothing", 2 * cw, 5 * lh + 3, -1, -1},
        {"the input line selects nothing", 40 * cw, 3, -1, -1},
        {"on the X column's left line", 5 * cw, 5 * lh + 3, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        // The starting cell differs from every wanted one, so a click that selects nothing can be
        // told from one that does.
        f.view.cursorRow = 7;
        f.view.cursorColumn = 1;
        editorMouse(f.app, c.x, c.y, Click::Single);
        EXPECT_EQ(f.view.cursorRow, c.wantRow < 0 ? 7 : c.wantRow);
        EXPECT_EQ(f.view.cursorColumn, c.wantColumn < 0 ? 1 : c.wantColumn);
    }
}

TEST(EditorMouse, DoubleClickOnAHeadingTogglesOnceAndOpensTheNameDialog) {
    EditorFixture f;
    const int y = lh + lh / 2;
    // The script is queued before the click because it answers the dialog while the click is still
    // being handled.
    f.t.desktop.dialogScripts.push_back([](test::FakeDialog& d) {
        EXPECT_EQ(d.itemText(101), "B");
        d.type(101, "Weg");
        d.click(1);
    });
    // Windows reports the first press of a double click as a single click. That press has toggled
    // the marker already, so the second must open the dialog without toggling it back.
    editorMouse(f.app, 33 * cw, y, Click::Single);
    editorMouse(f.app, 33 * cw, y, Click::Double);
    EXPECT_EQ(f.t.desktop.dialogsRun, (std::vector<int>{21}));
    EXPECT_EQ(f.column(2).plotMarker(), '#');
    EXPECT_STREQ(f.column(2).name, "Weg");
    EXPECT_EQ(f.textAt(32 * cw + 2, lh + 2), "#Weg     ");
    // Over the row-number strip it names column X.
    f.t.desktop.dialogScripts.push_back([](test::FakeDialog& d) {
        EXPECT_EQ(d.itemText(101), "X-Achse");
        d.type(101, "t/s");
        d.click(1);
    });
    editorMouse(f.app, 2 * cw, y, Click::Double);
    EXPECT_STREQ(f.column(0).name, "t/s");
    EXPECT_EQ(f.textAt(5 * cw + 2, lh + 2), " t/s     ");
}

// A blank is a command and not input: it copies the table to the current points, brings up the
// plotter and repaints it once, and it must not reach the input line.
TEST(EditorPlotter, BlankSendsTheTableToThePlotter) {
    EditorFixture f;
    f.column(0).values[0] = -5;
    f.column(1).values[0] = 42;
    editorCharacter(f.app, ' ');
    EXPECT_EQ(f.app.currentPoints->x[0], -5);
    EXPECT_EQ(f.app.currentPoints->y[0], 42);
    EXPECT_EQ(f.host.plotterActivations, 1);
    EXPECT_EQ(f.host.plotterRepaints, 1);
    EXPECT_EQ(f.view.inputLine.view().find(' '), std::string_view::npos);
}

}  // namespace
}  // namespace zepo
