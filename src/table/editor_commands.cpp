/*
 * Activates the editor window if there is a table to edit.
 */
#include "table/editor_commands.h"

#include "state/app_state.h"

namespace zepo {

bool bringEditorForward(AppState& app) {
    if (!app.table) return false;
    app.windows().activateEditor();
    return true;
}

}  // namespace zepo
