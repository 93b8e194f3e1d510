#include "table/editor_commands.h"

#include "app/app_state.h"
#include "app/command_dispatch.h"
#include "table/column_operations.h"

namespace zepo {

void editorCommand(AppState& app, int id) {
    if (!app.table) return;
    // The commands act on the editor's current column, so the editor comes forward first.
    app.windows().activateEditor();
    switch (id) {
        case CmdCut:
            cutColumn(app);
            break;
        case CmdCopy:
            copyColumn(app);
            break;
        case CmdPaste:
            pasteColumn(app);
            break;
        case CmdGenerate:
            generateColumn(app);
            break;
        default:
            break;  // 205 and 206, export and import, are served by the file subsystem
    }
}

}  // namespace zepo
