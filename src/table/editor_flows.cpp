#include "table/editor_flows.h"

#include <algorithm>

#include "platform/device_coordinate.h"
#include "state/app_state.h"
#include "table/editor_layout.h"
#include "table/editor_painting.h"

namespace zepo {

void refreshEditor(AppState& app) {
    resetEditorCursor(app.editor);
    recomputeLayout(app.editor);
    repaintEditor(app);
}

namespace {

/// The cursor on table row and column, the row in the middle of the visible rows.
void placeCursor(EditorView& v, int row, int column) {
    resetEditorCursor(v);
    const int i = std::clamp(row, 0, kMaxRows - 1);
    const int rows = std::max<int>(v.visibleRows, 1);
    v.firstRow = clampToInt16(std::clamp(i - v.visibleRows / 2, 0, kMaxRows - rows));
    v.cursorRow = clampToInt16(i - v.firstRow);
    v.currentRow = clampToInt16(i);
    if (column > 0) {
        const int shown = std::max<int>(v.visibleYColumns, 1);
        const int lastFirst = std::max(kColumnCount - 1 - shown, 0);
        v.firstYColumn = clampToInt16(std::clamp(column - 1, 0, lastFirst));
        v.cursorColumn = clampToInt16(column - v.firstYColumn);
        v.currentColumn = clampToInt16(std::min(column, kColumnCount - 1));
    }
    recomputeLayout(v);
}

}  // namespace

void showRowInEditor(AppState& app, int row) {
    placeCursor(app.editor, row, 0);
    repaintEditor(app);
}

void putBackInputLine(AppState& app, const PendingInput& input) {
    if (input.empty() || !app.table) return;
    EditorView& v = app.editor;
    placeCursor(v, input.row, input.column);
    repaintEditor(app);  // shows the cell's stored value in the input line
    v.inputLine = input.text.view();
    v.inputEdited = true;
    EditorPainter(app).inputLine();
}

}  // namespace zepo
