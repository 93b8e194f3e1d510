#pragma once

// An editor on a recording surface with cw = 8 and lh = 16, two Y columns and 18 grid rows, and
// a window host that counts what the editor asks of the frame.

#include <string>

#include "model/editor_view.h"
#include "platform/window_host.h"
#include "support/recording_canvas.h"
#include "support/test_support.h"
#include "table/cell_format.h"
#include "table/editor_flows.h"
#include "table/editor_input.h"
#include "table/editor_layout.h"
#include "table/editor_painting.h"

namespace zepo::test {

struct HostSpy : WindowHost {
    int editorUpdates = 0;
    int plotterRepaints = 0;
    int plotterActivations = 0;
    int editorActivations = 0;
    void updateEditor() override { ++editorUpdates; }
    void repaintPlotter() override { ++plotterRepaints; }
    void activatePlotter() override { ++plotterActivations; }
    void activateEditor() override { ++editorActivations; }
};

struct EditorFixture {
    static constexpr int cw = 8;
    static constexpr int lh = 16;

    TestApp t;
    AppState& app = t.app;
    EditorView& view = t.app.editor;
    RecordingCanvas canvas{92 * cw, 40 * lh};
    HostSpy host;

    explicit EditorFixture(int width = 44 * cw, int height = 20 * lh) {
        app.setWindowHost(&host);
        app.editorSurface = &canvas;
        view.cellWidth = cw;
        view.lineHeight = lh;
        applySizeRule(app.editor, width, height);
        repaintEditor(app);
        canvas.clearCalls();
    }

    /// The view scrolled to firstRow and firstYColumn with the cursor at (cursorRow,
    /// cursorColumn), painted, with the drawing calls cleared.
    void place(int firstRow, int firstYColumn, int cursorRow, int cursorColumn) {
        view.firstRow = static_cast<int16_t>(firstRow);
        view.firstYColumn = static_cast<int16_t>(firstYColumn);
        view.cursorRow = static_cast<int16_t>(cursorRow);
        view.cursorColumn = static_cast<int16_t>(cursorColumn);
        recomputeLayout(view);
        repaintEditor(app);
        canvas.clearCalls();
    }
    void type(const std::string& text) {
        for (unsigned char ch : text)
            editorCharacter(app, ch);
    }
    void enter(const std::string& text) {
        type(text);
        editorKeyDown(app, 0x0D);
    }
    /// Cursor to grid row r of visible column k with a click in the middle of the cell.
    void clickCell(int r, int k) {
        const int x = k == 0 ? 12 * cw : 20 * cw + 12 * cw * (k - 1) + 6 * cw;
        editorMouse(app, x, (2 + r) * lh + lh / 2, Click::Single);
    }
    /// The texts drawn at (x, y).
    std::string textAt(int x, int y) const {
        std::string s;
        for (const auto& c : canvas.callsOf("text"))
            if (c.args[0] == x && c.args[1] == y) s = c.text;
        return s;
    }
    Column& column(int i) { return (*app.table)[i]; }
};

}  // namespace zepo::test
