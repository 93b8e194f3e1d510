/*
 * Creates, fills and releases the one DataTable held by AppState. allocateTable sets the formula
 * texts before it tries the allocation, so they are set even when it returns false, and then
 * leaves the content to resetTable.
 */
#include "table/table_allocation.h"

#include <cstring>
#include <new>

#include "state/app_state.h"

namespace zepo {

bool allocateTable(AppState& app) {
    app.formulaTexts.columnStart = "0";
    app.formulaTexts.columnEnd = "2*PI";
    app.formulaTexts.columnStep = "PI/50";
    app.formulaTexts.yColumnFormula = "SIN(X)";
    app.table.reset(new (std::nothrow) DataTable{});
    if (!app.table) return false;
    resetTable(app, WithParabola::Yes);
    return true;
}

void resetTable(AppState& app, WithParabola parabola) {
    if (!app.table) return;
    DataTable& t = *app.table;
    setColumnName(t[0], defaultColumnName(0));
    for (int i = 1; i < kColumnCount; ++i) {
        setColumnName(t[i], defaultColumnName(i));
        t[i].plotMarker() = ' ';
    }
    t[1].plotMarker() = '#';
    resetEditorView(app.editor);
    // Writes only the first two columns: rows 0 to 99 get 1 to 100 and their squares, so row 9
    // holds 10 and 100. The other branch empties each column.
    if (parabola == WithParabola::Yes) {
        t[0].count = 100;
        t[1].count = 100;
        for (int i = 0; i < 100; ++i) {
            t[0].values[i] = i + 1;
            t[1].values[i] = double(i + 1) * double(i + 1);
        }
    } else {
        for (Column& c : t.columns) {
            c.count = 0;
            std::memset(c.values, 0, sizeof c.values);
        }
    }
}

void freeTable(AppState& app) {
    app.table.reset();
}

}  // namespace zepo
