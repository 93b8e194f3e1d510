/*
 * Checks what the table editor paints and which cell it shows after repaints, jumps to a row and
 * changes of size. Tests set up f.view and the columns directly, call a painting or sizing
 * function, and read the result from the canvas calls and the view. The later tests deal with text
 * typed but not yet committed: it belongs to the current cell, so a repaint or resize may keep it
 * only while the cursor can stay on that cell. Return at the end of such a test shows that the
 * text still reaches the right row and column.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "table/editor_fixture.h"

namespace zepo {
namespace {

using test::EditorFixture;
constexpr int cw = EditorFixture::cw;
constexpr int lh = EditorFixture::lh;

TEST(EditorPaint, FullPaintDrawsGridHeadingsRowNumbersAndValues) {
    EditorFixture f;
    f.column(2).plotMarker() = '#';
    // Only A and B fit at this width, so the values of C must not bring a third column into the
    // picture.
    f.column(3).count = 5;  // beyond the visible B: not drawn
    repaintEditor(f.app);
    EXPECT_EQ(f.textAt(5 * cw + 2, lh + 2), " X-Achse ");
    EXPECT_EQ(f.textAt(20 * cw + 2, lh + 2), "#A       ");
    EXPECT_EQ(f.textAt(32 * cw + 2, lh + 2), "#B       ");
    EXPECT_EQ(f.textAt(2, 2 * lh + 2), "   0");
    EXPECT_EQ(f.textAt(2, 19 * lh + 2), "  17");
    EXPECT_EQ(f.textAt(5 * cw + 2, 2 * lh + 2), "     1.000");   // X row 0
    EXPECT_EQ(f.textAt(20 * cw + 2, 3 * lh + 2), "     4.000");  // A row 1
    EXPECT_EQ(f.textAt(32 * cw + 2, 2 * lh + 2), "");            // B is empty
    EXPECT_EQ(f.textAt(2, 2), "1.000");                          // the input line: X row 0
    // The double line at the right of the X column, down to the last grid row.
    bool doubleLine = false;
    // The line one pixel left of the column boundary at 20 * cw makes it look double. It is
    // searched for by its ends, so the order in which the grid is drawn does not matter.
    for (const auto& c : f.canvas.callsOf("line"))
        if (c.args == std::vector<int>{20 * cw - 1, 2 * lh, 20 * cw - 1, 20 * lh})
            doubleLine = true;
    EXPECT_TRUE(doubleLine);
    // The cursor is the last drawing: the X cell of row 0, inverted.
    const auto inverts = f.canvas.callsOf("invert");
    ASSERT_FALSE(inverts.empty());
    // The right edge works out as 5 + 15 = 20 cells less one pixel, which stops the inversion at
    // the double line.
    EXPECT_EQ(inverts.back().args,
              (std::vector<int>{5 * cw + 1, 2 * lh + 1, 5 * cw + 1 + 15 * cw - 2, 3 * lh}));
    EXPECT_GT(f.host.editorUpdates, 0);
}

TEST(EditorPaint, NothingOutsideTheSizeRule) {
    EditorFixture f;
    // The smallest usable width is 32 cells: 5 for the strip, 15 for X and 12 for one Y column. At
    // 31 nothing is painted, not even the input line.
    f.view.client.width = 31 * cw;
    repaintEditor(f.app);
    EXPECT_TRUE(f.canvas.callsOf("text").empty());
    EXPECT_TRUE(f.canvas.callsOf("line").empty());
}

TEST(EditorPaint, CellsAtOrBeyondTheCountAreBlankButTheInputLineShowsStaleValues) {
    EditorFixture f;
    // Lowering the count hides the later values without erasing them. The grid goes by the count,
    // but the input line reads the stored value, so row 1 is blank in the grid and 4.000 in the
    // line.
    f.column(1).count = 1;  // A keeps 4, 9, ... in memory beyond its count
    repaintEditor(f.app);
    EXPECT_EQ(f.textAt(20 * cw + 2, 2 * lh + 2), "     1.000");
    EXPECT_EQ(f.textAt(20 * cw + 2, 3 * lh + 2), "");
    f.clickCell(1, 1);
    EXPECT_EQ(f.view.inputLine, "4.000");
    f.clickCell(2, 2);  // B: stored 0.0
    EXPECT_EQ(f.view.inputLine, "");
}

TEST(EditorPaint, InfinitiesAndNaNShowAsTexts) {
    EditorFixture f;
    f.column(1).values[0] = std::numeric_limits<double>::infinity();
    f.column(1).values[1] = -std::numeric_limits<double>::infinity();
    f.column(1).values[2] = std::nan("");
    // The values were written straight into the column, so the column has to be drawn explicitly.
    drawColumn(f.app, 1);
    EXPECT_EQ(f.textAt(20 * cw + 2, 2 * lh + 2), " inf");
    EXPECT_EQ(f.textAt(20 * cw + 2, 3 * lh + 2), " -inf");
    // The C library decides how NaN is written, perhaps with a sign or a suffix, so just the
    // common part is searched for.
    EXPECT_NE(f.textAt(20 * cw + 2, 4 * lh + 2).find("nan"), std::string::npos);
    f.clickCell(0, 1);
    EXPECT_EQ(f.view.inputLine, "inf");
}

TEST(EditorPaint, ShowRowInEditorCentresTheRow) {
    struct Case {
        const char* name;
        int row, firstRow, cursorRow;
    };
    // The row goes 9 rows below the top, half of 18: 500 - 9 = 491. Near either end the offset is
    // held within 0 to 982 and the cursor takes up the difference, as with 999 - 982 = 17.
    const Case cases[] = {
        {"middle", 500, 491, 9},
        {"near the top", 3, 0, 3},
        {"last row", 999, 982, 17},
        {"out of range is clamped", 5000, 982, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        // Start away from X, so that the return to column 0 and sideways offset 0 can be seen.
        f.view.firstYColumn = 1;
        f.view.cursorColumn = 2;
        showRowInEditor(f.app, c.row);
        EXPECT_EQ(f.view.firstRow, c.firstRow);
        EXPECT_EQ(f.view.cursorRow, c.cursorRow);
        EXPECT_EQ(f.view.currentRow, std::min(c.row, 999));
        EXPECT_EQ(f.view.cursorColumn, 0);
        EXPECT_EQ(f.view.firstYColumn, 0);
        EXPECT_EQ(f.view.currentColumn, 0);
    }
}

TEST(EditorPaint, RefreshEditorReturnsToTheTopLeftCell) {
    EditorFixture f;
    f.view.firstRow = 40;
    f.view.cursorRow = 3;
    f.view.cursorColumn = 2;
    refreshEditor(f.app);
    EXPECT_EQ(f.view.firstRow, 0);
    EXPECT_EQ(f.view.cursorRow, 0);
    EXPECT_EQ(f.view.cursorColumn, 0);
    EXPECT_EQ(f.view.inputLine, "1.000");
    EXPECT_FALSE(f.canvas.callsOf("fill").empty());
}

// Drawing needs a surface, but the current cell and the input line must follow the keys without
// one, or a later repaint would show old state.
TEST(EditorPaint, WithoutASurfaceTheViewStateStillFollows) {
    EditorFixture f;
    f.app.editorSurface = nullptr;
    // The fixture's own setup may have counted updates, so the counter is reset before the key.
    f.host.editorUpdates = 0;
    editorKeyDown(f.app, 0x28);  // Down
    EXPECT_EQ(f.view.currentRow, 1);
    EXPECT_EQ(f.view.inputLine, "2.000");
    EXPECT_EQ(f.host.editorUpdates, 0);
}

// [SECTION] A line typed and not committed, through repaints and resizes

TEST(EditorPaint, AWindowRepaintKeepsTheLineTypedIntoTheCellUnderTheCursor) {
    struct Case {
        const char* name;
        const char* typed;  ///< after Escape; nullptr: nothing typed
        bool cursorMovedUnseen;
        TypedLine paint;
        const char* line;
        bool edited;
    };
    // Keep holds on to the text only if the cursor is still on the cell it was typed into. A line
    // emptied with Escape counts as edited and stays empty; otherwise the cell's value is loaded,
    // 9 for row 2 or 16 for row 3.
    const Case cases[] = {
        {"typed, shown again", "4,0007", false, TypedLine::Keep, "4,0007", true},
        {"typed, table or cursor changed", "4,0007", false, TypedLine::Replace, "9.000", false},
        {"emptied with Escape, shown again", "", false, TypedLine::Keep, "", true},
        {"nothing typed, shown again", nullptr, false, TypedLine::Keep, "9.000", false},
        {"typed, the cursor now on another cell", "4,0007", true, TypedLine::Keep, "16.000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.clickCell(2, 1);  // A, row 2: 9
        if (c.typed) f.type(std::string("\x1b") + c.typed);
        // Moves the cursor behind the editor's back: the current cell still names row 2 until the
        // repaint compares the two.
        if (c.cursorMovedUnseen) f.view.cursorRow = 3;
        f.canvas.clearCalls();
        repaintEditor(f.app, c.paint);
        EXPECT_EQ(f.view.inputLine, c.line);
        EXPECT_EQ(f.view.inputEdited, c.edited);
        EXPECT_EQ(f.textAt(2, 2), c.line);
        // The caret at the end of the line, the cursor on the cell.
        const auto lines = f.canvas.callsOf("line");
        ASSERT_FALSE(lines.empty());
        f.canvas.setFont(editorFont());
        const int caretX = 2 + f.canvas.textWidth(Cp1252View(c.line));
        EXPECT_EQ(lines.back().args, (std::vector<int>{caretX, 2, caretX, lh - 3}));
        // For grid row 2 the inversion runs from 4 * lh + 1 to 5 * lh. Unlike X, a Y column has no
        // double line at its right, so it reaches up to 32 * cw.
        EXPECT_EQ(f.canvas.callsOf("invert").back().args,
                  (std::vector<int>{20 * cw + 1, (2 + f.view.cursorRow) * lh + 1, 32 * cw,
                                    (3 + f.view.cursorRow) * lh}));
    }
}

TEST(EditorSize, ALineTypedAndNotCommittedKeepsItsCellThroughTheSizeRule) {
    struct Case {
        const char* name;
        bool typed;
        int width, height;  ///< the proposed client size in cells and lines
        int firstRow;       ///< afterwards
        int cursorRow, cursorColumn;
    };
    // Typed (or not) into C, row 43: first row 40, first Y column B, cursor in grid row 3.
    const Case cases[] = {
        {"nothing typed: the top-left cell", false, 56, 30, 0, 0, 0},
        {"typed, larger: the view as it was", true, 56, 30, 40, 3, 2},
        {"typed, as large: the view as it was", true, 44, 20, 40, 3, 2},
        {"typed, the row cut off: the row comes into the middle", true, 44, 5, 42, 1, 2},
        {"typed, the column cut off: C comes in as the one column", true, 32, 20, 40, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.column(3).values[43] = 7.5;
        f.place(40, 1, 3, 2);
        ASSERT_EQ(f.view.currentRow, 43);
        ASSERT_EQ(f.view.currentColumn, 3);
        if (c.typed)
            f.type(
                "\x1b"
                "4,0007");
        sizeEditor(f.app, c.width * cw, c.height * lh);
        EXPECT_EQ(f.view.firstRow, c.firstRow);
        EXPECT_EQ(f.view.cursorRow, c.cursorRow);
        EXPECT_EQ(f.view.cursorColumn, c.cursorColumn);
        EXPECT_EQ(f.view.currentRow, c.typed ? 43 : 0);
        EXPECT_EQ(f.view.currentColumn, c.typed ? 3 : 0);
        // The cursor's place and the remembered cell are kept separately, and if they disagreed,
        // Return could store the text in another cell.
        EXPECT_EQ(rowUnderCursor(f.view), f.view.currentRow);
        EXPECT_EQ(columnUnderCursor(f.view), f.view.currentColumn);
        repaintEditor(f.app, TypedLine::Keep);
        EXPECT_EQ(f.view.inputLine, c.typed ? "4,0007" : "1.000");
        // Return stores 4.0007 in row 43 of C. With nothing typed the cursor has moved away, and
        // 7.5 stays as it was.
        editorKeyDown(f.app, 0x0D);  // Return
        EXPECT_EQ(f.column(3).values[43], c.typed ? 4.0007 : 7.5);
    }
}

TEST(EditorSize, ALinePutBackFromTheJournalKeepsItsCellThroughTheSizeRule) {
    EditorFixture f;
    PendingInput input;
    input.column = 2;
    input.row = 300;
    input.text = "4,0007";
    // A restored line follows the same rule as a typed one, though no key was pressed: its cell,
    // row 300 of B, stays current with just 8 grid rows.
    putBackInputLine(f.app, input);
    sizeEditor(f.app, 56 * cw, 10 * lh);
    repaintEditor(f.app, TypedLine::Keep);
    EXPECT_EQ(f.view.currentRow, 300);
    EXPECT_EQ(f.view.currentColumn, 2);
    EXPECT_EQ(f.textAt(2, 2), "4,0007");
    editorKeyDown(f.app, 0x0D);  // Return
    EXPECT_EQ(f.column(2).values[300], 4.0007);
}

TEST(EditorSize, AMinimisedEditorKeepsItsCursorWhetherTypedOrNot) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "nothing typed");
        EditorFixture f;
        f.place(40, 1, 3, 2);
        if (typed)
            f.type(
                "\x1b"
                "4,0007");
        // The flag has to be set before the call: a size of 0 by 0 then leaves the view alone,
        // where an ordinary resize with nothing typed would go back to the top left.
        f.view.minimised = true;
        sizeEditor(f.app, 0, 0);
        EXPECT_EQ(f.view.firstRow, 40);
        EXPECT_EQ(f.view.cursorRow, 3);
        EXPECT_EQ(f.view.currentColumn, 3);
    }
}

}  // namespace
}  // namespace zepo
