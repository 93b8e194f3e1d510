/*
 * Covers the editor view from size to screen: snapping the client area, deriving scroll positions,
 * formatting numbers, painting cells and moving the cursor. The sizing tests build a bare TestApp
 * and set the cell metrics by hand, while most painting tests use a fixture with 18 visible rows
 * and two Y columns and read back the calls recorded on its canvas. The view holds the shared
 * state: layout calls limit firstRow and firstYColumn, cursor moves update the current cell, and
 * the input line follows that cell. Painting depends on a client area that meets the size rule and
 * on a surface being set.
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

TEST(EditorSize, SizeRuleSnapsToWholeColumnsAndLines) {
    struct Case {
        const char* name;
        int width, height;
        // hScroll is in thousandths of the scrollable range, and it is 1000 when all six Y columns
        // are visible and nothing is left to scroll. The rows are two fewer than the lines, for
        // the input line and the headings.
        int snappedWidth, snappedHeight, yColumns, rows, hScroll;
    };
    // With 8-pixel cells and 16-pixel lines, 200 cells would leave room for 15 Y columns after the
    // first 20 cells, but six is the limit, so the width becomes 20 + 72 = 92. Height rounds to
    // the nearest line: 121 / 16 is 7.56 and gives 8, while 118 / 16 is 7.375 and gives 7. The
    // huge height keeps its 1875 lines; the cap applies to the row count alone.
    const Case cases[] = {
        {"45 cells give two Y columns", 45 * cw, 10 * lh, 44 * cw, 10 * lh, 2, 8, 0},
        {"200 cells give six Y columns", 200 * cw, 10 * lh, 92 * cw, 10 * lh, 6, 8, 1000},
        {"zero width widens to one Y column", 0, 10 * lh, 32 * cw, 10 * lh, 1, 8, 0},
        {"3.4 lines round up to the minimum of 4", 32 * cw, 54, 32 * cw, 4 * lh, 1, 2, 0},
        {"7.6 lines round to 8", 32 * cw, 121, 32 * cw, 8 * lh, 1, 6, 0},
        {"7.4 lines round to 7", 32 * cw, 118, 32 * cw, 7 * lh, 1, 5, 0},
        {"a huge height is cut to 1000 rows", 32 * cw, 30000, 32 * cw, 30000 / lh * lh, 1, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        t.app.editor.cellWidth = cw;
        t.app.editor.lineHeight = lh;
        // The scroll origin and cursor start away from zero so that the reset made by the size
        // rule is visible.
        t.app.editor.firstRow = 50;
        t.app.editor.cursorRow = 3;
        const ClientSize s = applySizeRule(t.app, c.width, c.height);
        EXPECT_EQ(s, (ClientSize{c.snappedWidth, c.snappedHeight}));
        EXPECT_EQ(t.app.editor.client.width, c.snappedWidth);
        EXPECT_EQ(t.app.editor.visibleYColumns, c.yColumns);
        EXPECT_EQ(t.app.editor.visibleRows, c.rows);
        EXPECT_EQ(t.app.editor.horizontalScrollPosition, c.hScroll);
        EXPECT_EQ(t.app.editor.firstRow, 0);
        EXPECT_EQ(t.app.editor.cursorRow, 0);
        // Snapping is stable: the window's next size message changes nothing.
        EXPECT_EQ(applySizeRule(t.app, s.width, s.height), s);
    }
}

TEST(EditorSize, MinimisedEditorIgnoresTheSizeRule) {
    test::TestApp t;
    t.app.editor.minimised = true;
    t.app.editor.firstRow = 7;
    // The minimum of 32 cells by 4 lines is not enforced while minimised, so restoring the window
    // later finds the old scroll origin intact.
    EXPECT_EQ(applySizeRule(t.app, 10, 10), (ClientSize{10, 10}));
    EXPECT_EQ(t.app.editor.firstRow, 7);
}

TEST(EditorSize, FreshEditorShowsStripXAndOneYColumnInWholeLines) {
    test::TestApp t;
    t.app.editor.cellWidth = cw;
    t.app.editor.lineHeight = lh;
    const ClientSize first = initialEditorSize(t.app.editor, 600);
    // 256 pixels are 32 cells of 8: 5 for the row numbers, 15 for X and 12 for one Y column.
    EXPECT_EQ(first.width, 256);
    const ClientSize snapped = applySizeRule(t.app, first.width, first.height);
    // Integer division drops the partial line: 600 / 16 is 37, and one line less leaves 36, or 576
    // pixels.
    EXPECT_EQ(snapped, (ClientSize{256, 600 / lh * lh - lh}));
    EXPECT_EQ(t.app.editor.visibleYColumns, 1);
    EXPECT_EQ(t.app.editor.horizontalScrollPosition, 0);
    // A very tall frame still gives at most 1000 grid rows.
    const ClientSize tall = initialEditorSize(t.app.editor, 100000);
    applySizeRule(t.app, tall.width, tall.height);
    // applySizeRule by itself would allow 1000 rows here, so the lower figure comes from the
    // height that initialEditorSize chose: 1001 lines less the two above the grid.
    EXPECT_EQ(t.app.editor.visibleRows, 999);
}

TEST(EditorSize, CreateEditorMeasuresTheFontItDraws) {
    test::TestApp t;
    test::RecordingCanvas canvas;
    createEditor(t.app, canvas, 600);
    // textMetrics answers for the font selected at that moment, so select the editor font before
    // comparing.
    canvas.setFont(editorFont());
    const TextMetrics m = canvas.textMetrics();
    EXPECT_EQ(t.app.editor.cellWidth, m.tmAveCharWidth);
    // The line height includes two extra pixels between the lines.
    EXPECT_EQ(t.app.editor.lineHeight, m.tmHeight + 2);
    EXPECT_EQ(t.app.editor.client.width, 32 * m.tmAveCharWidth);
    EXPECT_EQ(t.app.editor.firstRow, 0);
    EXPECT_EQ(t.app.editor.currentColumn, 0);
}

TEST(EditorSize, ScrollPositionsFollowTheFirstRowAndColumn) {
    EditorFixture f;  // 18 rows, 2 Y columns
    f.view.firstRow = 500;
    f.view.firstYColumn = 2;
    recomputeLayout(f.view);
    EXPECT_EQ(f.view.verticalScrollPosition, 509);  // 500 * 1000 / 982, truncated
    // The range is the six Y columns minus the two visible, so column 2 of 4 is halfway.
    EXPECT_EQ(f.view.horizontalScrollPosition, 500);
    f.view.firstRow = 2000;
    f.view.firstYColumn = 9;
    // recomputeLayout corrects the origins themselves, not just the scroll positions: 2000 becomes
    // 1000 - 18 = 982 and 9 becomes 6 - 2 = 4, so the last page stays full.
    recomputeLayout(f.view);
    EXPECT_EQ(f.view.firstRow, 982);
    EXPECT_EQ(f.view.firstYColumn, 4);
    EXPECT_EQ(f.view.verticalScrollPosition, 1000);
    EXPECT_EQ(f.view.horizontalScrollPosition, 1000);
}

TEST(EditorSize, FullSizeToggleRemembersAndRestoresThePosition) {
    EditorView view;
    const EditorRect before{30, 40, 300, 200};
    const EditorRect full = toggleFullSize(view, before, 1000, 700);
    EXPECT_TRUE(view.fullSize);
    EXPECT_EQ(full.left, 0);
    EXPECT_EQ(full.width, 1000);
    EXPECT_EQ(full.height, 700);
    // This call restores what the first one stored in the view, so the result depends on the
    // view's state and not on the rectangle passed in.
    const EditorRect back = toggleFullSize(view, full, 1000, 700);
    EXPECT_FALSE(view.fullSize);
    EXPECT_EQ(back.left, 30);
    EXPECT_EQ(back.top, 40);
    EXPECT_EQ(back.width, 300);
    EXPECT_EQ(back.height, 200);
}

TEST(FormatCell, Cases) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double value;
        const char* expected;
    };
    // Two formats meet here. Zero and magnitudes between 1e-5 and 1e5 are right-aligned in ten
    // characters with three decimals; the rest get one leading space and two significant digits,
    // so 123456 becomes 1.2e+05. Zero needs its own case, since by magnitude alone it would count
    // as tiny. 5e-324 prints as 4.9e-324 because the nearest double is about 4.94e-324.
    const Case cases[] = {
        {"pi to three places", 3.14159, "     3.142"},
        {"a half", 0.5, "     0.500"},
        {"zero", 0.0, "     0.000"},
        {"negative", -2.5, "    -2.500"},
        {"just below 1e5 keeps the fixed format", 99999.0, " 99999.000"},
        {"1e5 and more take two digits", 123456.0, " 1.2e+05"},
        {"exactly 1e5", 100000.0, " 1e+05"},
        {"1e-5 and less take two digits", 0.000001, " 1e-06"},
        {"negative large", -250000.0, " -2.5e+05"},
        {"huge", 1e300, " 1e+300"},
        {"smallest subnormal", 5e-324, " 4.9e-324"},
        {"plus infinity", inf, " inf"},
        {"minus infinity", -inf, " -inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatCell(c.value), c.expected);
    }
    // NaN fails the magnitude test and goes through "%10.3lf": ten characters ending in nan.
    const std::string nan = formatCell(std::nan(""));
    // The padding shows which format was used: the short one would give a single leading space, as
    // it does for infinity.
    EXPECT_EQ(nan.size(), 10u);
    EXPECT_EQ(nan.substr(7), "nan");
}

TEST(EditorPaint, FullPaintDrawsGridHeadingsRowNumbersAndValues) {
    EditorFixture f;
    // Column 0 is X, 1 is A and 2 is B; the marker becomes the first character of the heading.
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
    // Left, top, right, bottom: with these metrics 41, 33, 159 and 48, which leaves the grid lines
    // around the cell uninverted.
    EXPECT_EQ(inverts.back().args,
              (std::vector<int>{5 * cw + 1, 2 * lh + 1, 5 * cw + 1 + 15 * cw - 2, 3 * lh}));
    EXPECT_GT(f.host.editorUpdates, 0);
}

TEST(EditorPaint, NothingOutsideTheSizeRule) {
    EditorFixture f;
    // One cell short of the minimum. Writing the field directly bypasses applySizeRule, which
    // would have widened it.
    f.view.client.width = 31 * cw;
    repaintEditor(f.app);
    EXPECT_TRUE(f.canvas.callsOf("text").empty());
    EXPECT_TRUE(f.canvas.callsOf("line").empty());
}

TEST(EditorPaint, CellsAtOrBeyondTheCountAreBlankButTheInputLineShowsStaleValues) {
    EditorFixture f;
    // Lowering the count hides the later values without erasing them.
    f.column(1).count = 1;  // A keeps 4, 9, ... in memory beyond its count
    repaintEditor(f.app);
    EXPECT_EQ(f.textAt(20 * cw + 2, 2 * lh + 2), "     1.000");
    EXPECT_EQ(f.textAt(20 * cw + 2, 3 * lh + 2), "");
    // Row 1 is past the count, so its cell is blank, but the input line still shows what is
    // stored.
    f.clickCell(1, 1);
    EXPECT_EQ(f.view.inputLine, "4.000");
    // Zero is shown as empty in the input line, although formatCell would write it as 0.000.
    f.clickCell(2, 2);  // B: stored 0.0
    EXPECT_EQ(f.view.inputLine, "");
}

TEST(EditorPaint, InfinitiesAndNaNShowAsTexts) {
    EditorFixture f;
    f.column(1).values[0] = std::numeric_limits<double>::infinity();
    f.column(1).values[1] = -std::numeric_limits<double>::infinity();
    f.column(1).values[2] = std::nan("");
    // Draws column A by itself, without a full repaint.
    drawColumn(f.app, 1);
    EXPECT_EQ(f.textAt(20 * cw + 2, 2 * lh + 2), " inf");
    EXPECT_EQ(f.textAt(20 * cw + 2, 3 * lh + 2), " -inf");
    EXPECT_NE(f.textAt(20 * cw + 2, 4 * lh + 2).find("nan"), std::string::npos);
    f.clickCell(0, 1);
    // The input line has no leading space, unlike the cell text.
    EXPECT_EQ(f.view.inputLine, "inf");
}

TEST(EditorPaint, ShowRowInEditorCentresTheRow) {
    struct Case {
        const char* name;
        int row, firstRow, cursorRow;
    };
    // Centring puts the target 18 / 2 = 9 rows below the first: 500 - 9 = 491. Near the ends the
    // first row stops at 0 or 982 and the cursor moves instead, so row 3 keeps cursor 3. 5000 is
    // treated as row 999.
    const Case cases[] = {
        {"middle", 500, 491, 9},
        {"near the top", 3, 0, 3},
        {"last row", 999, 982, 17},
        {"out of range is clamped", 5000, 982, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        // Starts off the X column to show that jumping to a row also returns the cursor and the
        // horizontal origin to it.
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
    // The input line is refilled from X row 0, so it agrees with the reset cursor.
    EXPECT_EQ(f.view.inputLine, "1.000");
    EXPECT_FALSE(f.canvas.callsOf("fill").empty());
}

TEST(EditorPaint, WithoutASurfaceTheViewStateStillFollows) {
    EditorFixture f;
    // A null surface must suppress drawing and host updates, while the cursor and the input line
    // still move on to X row 1.
    f.app.editorSurface = nullptr;
    f.host.editorUpdates = 0;
    editorKeyDown(f.app, 0x28);  // Down
    EXPECT_EQ(f.view.currentRow, 1);
    EXPECT_EQ(f.view.inputLine, "2.000");
    EXPECT_EQ(f.host.editorUpdates, 0);
}

}  // namespace
}  // namespace zepo
