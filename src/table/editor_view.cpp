#include "table/editor_view.h"

#include "app/app_state.h"

namespace zepo {

void resetEditorView(EditorView& view) {
    view.cursorRow = 0;
    view.cursorColumn = 0;
    view.currentRow = 0;
    view.currentColumn = 0;
    view.firstRow = 0;
    view.firstYColumn = 0;
    view.inputLine = "";
}

void refreshEditor(AppState& app) {
    app.windows().updateEditor();
}

void showRowInEditor(AppState&, int) {}

}  // namespace zepo
