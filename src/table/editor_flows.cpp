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

void showRowInEditor(AppState& app, int row) {
    EditorView& v = app.editor;
    resetEditorCursor(v);
    const int i = std::clamp(row, 0, kMaxRows - 1);
    const int rows = std::max<int>(v.visibleRows, 1);
    // With 20 visible rows, row 500 gives firstRow 490 and cursorRow 10; row 3 gives 0 and 3.
    v.firstRow = clampToInt16(std::clamp(i - v.visibleRows / 2, 0, kMaxRows - rows));
    v.cursorRow = clampToInt16(i - v.firstRow);
    v.currentRow = clampToInt16(i);
    v.currentColumn = 0;
    recomputeLayout(v);
    repaintEditor(app);
}

}  // namespace zepo
