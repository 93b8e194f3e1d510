#include "app/command_dispatch.h"

#include "app/command_table.h"
#include "files/unsaved_table.h"
#include "state/app_state.h"
#include "table/table_allocation.h"
#include "table/undo_commands.h"

namespace zepo {

int menuTitlePosition(int id) {
    const CommandEntry* entry = findCommand(id);
    return entry ? entry->title : TitleNone;
}

void runCommand(AppState& app, int id) {
    if (const CommandEntry* entry = findCommand(id)) entry->handler(app);
}

void dispatchCommand(AppState& app, int id) {
    if (id == CmdStartUp) return;  // handled by the frame, which creates the windows
    const CommandEntry* entry = findCommand(id);
    // Without the table there are no document windows; only the commands that need neither run.
    const bool needsData = !entry || entry->needsData == NeedsData::Yes;
    if (needsData && !app.dataReady()) return;
    const int position = entry ? entry->title : TitleNone;
    if (position >= 0) app.windows().highlightMenuTitle(position, true);
    if (entry) {
        ++app.commandsRunning;
        entry->handler(app);
        --app.commandsRunning;
    }
    if (position >= 0) app.windows().highlightMenuTitle(position, false);
    recordUndoStep(app);  // whatever the command changed, from its start to its end, is one step
    noteTableChanges(app);
    reportRecoveryOff(app);
}

bool startUpData(AppState& app) {
    if (!allocateTable(app)) return false;
    markTableSaved(app);  // the start-up parabola is no change
    return true;
}

}  // namespace zepo
