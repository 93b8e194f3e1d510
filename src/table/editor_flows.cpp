#include "table/editor_flows.h"

#include <algorithm>

#include "platform/device_coordinate.h"
#include "state/app_state.h"
#include "table/editor_layout.h"
#include "table/editor_painting.h"

namespace zepo {

// Rebuilds the editor view after a jump, either from a reset cursor or around a given row. The
// layout is recomputed before the repaint.
void refreshEditor(AppState& app) {
    resetEditorCursor(app.editor);
    recomputeLayout(app.editor);
    repaintEditor(app);
}

namespace {

/// The first row that puts table row i in the middle of the visible rows.
int16_t firstRowCentring(const EditorView& v, int i) {
    const int rows = std::max<int>(v.visibleRows, 1);
    return clampToInt16(std::clamp(i - v.visibleRows / 2, 0, kMaxRows - rows));
}

/// The first Y column that shows Y column c first.
int16_t firstYColumnLeading(const EditorView& v, int c) {
    const int shown = std::max<int>(v.visibleYColumns, 1);
    const int lastFirst = std::max(kColumnCount - 1 - shown, 0);
    return clampToInt16(std::clamp(c - 1, 0, lastFirst));
}

/// The cursor onto table row and column as the view now stands; recomputes the layout.
void cursorOnto(EditorView& v, int row, int column) {
    const int i = std::clamp(row, 0, kMaxRows - 1);
    v.cursorRow = clampToInt16(i - v.firstRow);
    v.currentRow = clampToInt16(i);
    if (column > 0) {
        v.cursorColumn = clampToInt16(column - v.firstYColumn);
        v.currentColumn = clampToInt16(std::min(column, kColumnCount - 1));
    }
    recomputeLayout(v);
}

/// The cursor on table row and column, the row in the middle of the visible rows.
void placeCursor(EditorView& v, int row, int column) {
    resetEditorCursor(v);
    v.firstRow = firstRowCentring(v, std::clamp(row, 0, kMaxRows - 1));
    if (column > 0) v.firstYColumn = firstYColumnLeading(v, column);
    cursorOnto(v, row, column);
}

/// The cursor back on the cell it stood on before the size rule, the view as it was where the
/// cell still shows; a row cut off comes into the middle, a column cut off comes first.
void keepCursorCell(EditorView& v, const EditorView& before) {
    const int row = before.currentRow, column = before.currentColumn;
    v.firstRow = before.firstRow;
    v.firstYColumn = before.firstYColumn;
    recomputeLayout(v);
    if (row < v.firstRow || row >= v.firstRow + v.visibleRows)
        v.firstRow = firstRowCentring(v, row);
    const int k = column - v.firstYColumn;
    if (column > 0 && (k < 1 || k > v.visibleYColumns))
        v.firstYColumn = firstYColumnLeading(v, column);
    cursorOnto(v, row, column);
}

}  // namespace

ClientSize sizeEditor(AppState& app, int width, int height) {
    EditorView& v = app.editor;
    const EditorView before = v;
    const ClientSize size = applySizeRule(v, width, height);
    // The typed text belongs to its cell: Return must store it there, not in X row 0.
    if (!v.minimised && before.inputEdited) keepCursorCell(v, before);
    return size;
}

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
