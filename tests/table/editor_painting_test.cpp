/*
 * Checks what the editor draws and how its cursor state moves, by reading back the calls recorded
 * on the fixture's canvas. The fixture shows 18 rows and two Y columns; positions are written in
 * cells and lines, with the row numbers in the first 5 cells, X in the next 15 and 12 for each Y
 * column. Grid row r sits on line r + 2, below the input line and the headings. Other tests read
 * the view directly, since firstRow, cursorRow and the input line have to stay in step with or
 * without a surface.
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
    for (const auto& c : f.canvas.callsOf("line"))
        if (c.args == std::vector<int>{20 * cw - 1, 2 * lh, 20 * cw - 1, 20 * lh})
            doubleLine = true;
    EXPECT_TRUE(doubleLine);
    // The cursor is the last drawing: the X cell of row 0, inverted.
    const auto inverts = f.canvas.callsOf("invert");
    ASSERT_FALSE(inverts.empty());
    // The arguments are left, top, right and bottom, kept inside the cell's grid lines.
    EXPECT_EQ(inverts.back().args,
              (std::vector<int>{5 * cw + 1, 2 * lh + 1, 5 * cw + 1 + 15 * cw - 2, 3 * lh}));
    EXPECT_GT(f.host.editorUpdates, 0);
}

TEST(EditorPaint, NothingOutsideTheSizeRule) {
    EditorFixture f;
    // Set directly on the view, because applySizeRule would widen it to the 32-cell minimum.
    f.view.client.width = 31 * cw;
    repaintEditor(f.app);
    EXPECT_TRUE(f.canvas.callsOf("text").empty());
    EXPECT_TRUE(f.canvas.callsOf("line").empty());
}

TEST(EditorPaint, CellsAtOrBeyondTheCountAreBlankButTheInputLineShowsStaleValues) {
    EditorFixture f;
    f.column(1).count = 1;  // A keeps 4, 9, ... in memory beyond its count
    repaintEditor(f.app);
    EXPECT_EQ(f.textAt(20 * cw + 2, 2 * lh + 2), "     1.000");
    EXPECT_EQ(f.textAt(20 * cw + 2, 3 * lh + 2), "");
    // clickCell takes the row first, then the column. The input line reads the stored value
    // whatever the count says.
    f.clickCell(1, 1);
    EXPECT_EQ(f.view.inputLine, "4.000");
    // A stored zero gives an empty input line, not "0.000".
    f.clickCell(2, 2);  // B: stored 0.0
    EXPECT_EQ(f.view.inputLine, "");
}

TEST(EditorPaint, InfinitiesAndNaNShowAsTexts) {
    EditorFixture f;
    f.column(1).values[0] = std::numeric_limits<double>::infinity();
    f.column(1).values[1] = -std::numeric_limits<double>::infinity();
    f.column(1).values[2] = std::nan("");
    drawColumn(f.app, 1);
    EXPECT_EQ(f.textAt(20 * cw + 2, 2 * lh + 2), " inf");
    EXPECT_EQ(f.textAt(20 * cw + 2, 3 * lh + 2), " -inf");
    // Searches for the text because a NaN is padded, unlike the infinities above.
    EXPECT_NE(f.textAt(20 * cw + 2, 4 * lh + 2).find("nan"), std::string::npos);
    f.clickCell(0, 1);
    EXPECT_EQ(f.view.inputLine, "inf");
}

TEST(EditorPaint, ShowRowInEditorCentresTheRow) {
    struct Case {
        const char* name;
        int row, firstRow, cursorRow;
    };
    // The first row is the target minus 9, half of 18, held between 0 and 982; the cursor takes up
    // the difference. Row 999 would start at 990, so it starts at 982 with the cursor on 17.
    const Case cases[] = {
        {"middle", 500, 491, 9},
        {"near the top", 3, 0, 3},
        {"last row", 999, 982, 17},
        {"out of range is clamped", 5000, 982, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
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

TEST(EditorPaint, WithoutASurfaceTheViewStateStillFollows) {
    EditorFixture f;
    f.app.editorSurface = nullptr;
    // Cleared so that updates counted during set-up cannot hide one caused by the key.
    f.host.editorUpdates = 0;
    editorKeyDown(f.app, 0x28);  // Down
    EXPECT_EQ(f.view.currentRow, 1);
    EXPECT_EQ(f.view.inputLine, "2.000");
    EXPECT_EQ(f.host.editorUpdates, 0);
}

}  // namespace
}  // namespace zepo
