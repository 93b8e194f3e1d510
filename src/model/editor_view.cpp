/*
 * Puts the editor's grid and cursor back to the origin; the full reset also clears the input line.
 */
#include "model/editor_view.h"

namespace zepo {

void resetEditorCursor(EditorView& view) {
    view.firstRow = 0;
    view.firstYColumn = 0;
    view.cursorRow = 0;
    view.cursorColumn = 0;
    view.currentRow = 0;
    view.currentColumn = 0;
}

void resetEditorView(EditorView& view) {
    resetEditorCursor(view);
    view.inputLine = "";
    view.inputEdited = false;
}

}  // namespace zepo
