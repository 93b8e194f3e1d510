/*
 * Cuts, copies, pastes and generates whole columns, with app.columnClipboard as the store between
 * them. Each editor command works on app.editor.currentColumn, changes the table first and then
 * redraws what changed between two invertCursor calls.
 */
#include "table/column_operations.h"

#include <algorithm>

#include "formula/formula_commands.h"
#include "state/app_state.h"
#include "table/column_generator.h"
#include "table/editor_painting.h"

namespace zepo {

void copyColumn(AppState& app) {
    if (!app.table) return;
    const Column& col = (*app.table)[app.editor.currentColumn];
    // An empty column leaves the clipboard alone, so cutting one does not lose an earlier copy.
    if (col.count != 0) app.columnClipboard = col;
}

void cutColumn(AppState& app) {
    if (!app.table) return;
    copyColumn(app);
    const int index = app.editor.currentColumn;
    Column& col = (*app.table)[index];
    std::fill(std::begin(col.values), std::end(col.values), 0.0);
    col.count = 0;
    setColumnName(col, defaultColumnName(index));
    EditorPainter p(app);
    p.invertCursor();
    p.headings();
    p.xColumnFrame();
    p.column(index);
    p.invertCursor();
}

void pasteColumn(AppState& app) {
    if (!app.table || app.columnClipboard.count == 0) return;
    const int index = app.editor.currentColumn;
    (*app.table)[index] = app.columnClipboard;
    EditorPainter p(app);
    p.invertCursor();
    p.headings();
    if (index == 0) p.xColumnFrame();  // X's heading is drawn with its grid, not the row
    p.column(index);
    p.invertCursor();
}

void generateColumn(AppState& app) {
    if (!app.table) return;
    if (app.editor.currentColumn == 0)
        generateXColumn(app);
    else
        generateYColumn(app);
}

bool fillXColumn(Column& column, double start, double end, double step) {
    if (step <= 0.0) return false;
    // From 0 to 10 by 2.5 the quotient is 4 and five values result. An end below start gives a
    // negative quotient, passes, and leaves the column with count 0.
    if ((end - start) / step >= kMaxRows) return false;
    int i = 0;
    // Running sums of the step, as typed values would add up, not start + i * step.
    for (double v = start; v <= end && i < kMaxRows; v += step)
        column.values[i++] = v;
    column.count = static_cast<int16_t>(i);
    return true;
}

}  // namespace zepo
