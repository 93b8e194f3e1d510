/*
 * Passes a column command to the function that carries it out, after bringing the editor window
 * forward. Without a table nothing happens; an id that matches no case still brings the editor
 * forward but leaves the table alone.
 */
#include "table/editor_commands.h"

#include "files/measured_value_file.h"
#include "resources/command_ids.h"
#include "state/app_state.h"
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
        case CmdExport:
            exportColumn(app);
            break;
        case CmdImport:
            importColumn(app);
            break;
        default:
            break;
    }
}

}  // namespace zepo
