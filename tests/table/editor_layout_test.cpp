/*
 * Exercises the editor's sizing arithmetic: a requested client area is snapped to whole character
 * cells and text lines, and from it come the visible row and column counts and the scroll
 * positions, which run from 0 to 1000. The snapping tests set cellWidth and lineHeight before
 * calling applySizeRule, because the rule measures in those units; createEditor takes them from
 * the canvas font instead. The last two tests cover clamping of the scroll origin and the
 * full-size toggle.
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
        // Accepted widths are 20 + 12 * n cells with n from 1 to 6: of 45 cells, 25 remain after
        // the first 20, which hold two Y columns, so 44 are kept. Rows are the lines minus two,
        // capped at 1000.
        int snappedWidth, snappedHeight, yColumns, rows, hScroll;
    };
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
        // Non-zero start values prove that applying the rule takes the view back to its top row.
        t.app.editor.firstRow = 50;
        t.app.editor.cursorRow = 3;
        const ClientSize s = applySizeRule(t.app.editor, c.width, c.height);
        EXPECT_EQ(s, (ClientSize{c.snappedWidth, c.snappedHeight}));
        EXPECT_EQ(t.app.editor.client.width, c.snappedWidth);
        EXPECT_EQ(t.app.editor.visibleYColumns, c.yColumns);
        EXPECT_EQ(t.app.editor.visibleRows, c.rows);
        EXPECT_EQ(t.app.editor.horizontalScrollPosition, c.hScroll);
        EXPECT_EQ(t.app.editor.firstRow, 0);
        EXPECT_EQ(t.app.editor.cursorRow, 0);
        // Snapping is stable: the window's next size message changes nothing.
        EXPECT_EQ(applySizeRule(t.app.editor, s.width, s.height), s);
    }
}

TEST(EditorSize, MinimisedEditorIgnoresTheSizeRule) {
    test::TestApp t;
    t.app.editor.minimised = true;
    t.app.editor.firstRow = 7;
    // 10 x 10 is far below the minimum size, yet a minimised view hands it back unchanged and
    // keeps its scroll origin.
    EXPECT_EQ(applySizeRule(t.app.editor, 10, 10), (ClientSize{10, 10}));
    EXPECT_EQ(t.app.editor.firstRow, 7);
}

TEST(EditorSize, FreshEditorShowsStripXAndOneYColumnInWholeLines) {
    test::TestApp t;
    t.app.editor.cellWidth = cw;
    t.app.editor.lineHeight = lh;
    const ClientSize first = initialEditorSize(t.app.editor, 600);
    EXPECT_EQ(first.width, 256);
    const ClientSize snapped = applySizeRule(t.app.editor, first.width, first.height);
    // 600 pixels hold 37 whole lines of 16, less one line: 576 pixels.
    EXPECT_EQ(snapped, (ClientSize{256, 600 / lh * lh - lh}));
    EXPECT_EQ(t.app.editor.visibleYColumns, 1);
    EXPECT_EQ(t.app.editor.horizontalScrollPosition, 0);
    // A very tall frame still gives at most 1000 grid rows.
    const ClientSize tall = initialEditorSize(t.app.editor, 100000);
    applySizeRule(t.app.editor, tall.width, tall.height);
    EXPECT_EQ(t.app.editor.visibleRows, 999);
}

TEST(EditorSize, CreateEditorMeasuresTheFontItDraws) {
    test::TestApp t;
    test::RecordingCanvas canvas;
    createEditor(t.app.editor, canvas, 600);
    canvas.setFont(editorFont());
    // Metrics describe the selected font, so the editor font has to be selected before they are
    // compared.
    const TextMetrics m = canvas.textMetrics();
    EXPECT_EQ(t.app.editor.cellWidth, m.tmAveCharWidth);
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
    // Six Y columns with two visible leave four scroll steps: 2 * 1000 / 4.
    EXPECT_EQ(f.view.horizontalScrollPosition, 500);
    f.view.firstRow = 2000;
    f.view.firstYColumn = 9;
    // Origins past the end are pulled back to the last full page: 1000 - 18 rows and 6 - 2
    // columns.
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
    // The saved rectangle lives in the view, so both calls need the same view; the full-size
    // rectangle passed here is not what comes back.
    const EditorRect back = toggleFullSize(view, full, 1000, 700);
    EXPECT_FALSE(view.fullSize);
    EXPECT_EQ(back.left, 30);
    EXPECT_EQ(back.top, 40);
    EXPECT_EQ(back.width, 300);
    EXPECT_EQ(back.height, 200);
}

}  // namespace
}  // namespace zepo
