#include "table/undo_commands.h"

#include "files/unsaved_table.h"
#include "state/app_state.h"
#include "table/editor_flows.h"

namespace zepo {
namespace {

/// Another command is waiting (a dialog, a measurement, a recorder's run): nothing moves.
/// The undo command itself counts as one when it runs through the command table.
bool otherCommandRunning(const AppState& app) {
    return app.commandsRunning > 1;
}

/// The flag and the journal follow as for any change; the windows show the restored table.
void showRestoredTable(AppState& app) {
    if (app.undo.atSaved())
        markTableSaved(app);
    else
        noteTableChanges(app);
    refreshEditor(app);
    app.windows().repaintPlotter();
}

}  // namespace

void startUndoHistory(AppState& app) {
    if (app.dataReady()) app.undo.reset(*app.table, *app.currentPoints);
}

void recordUndoStep(AppState& app) {
    if (app.commandsRunning > 0 || !app.dataReady()) return;
    app.undo.record(*app.table, *app.currentPoints);
}

bool undoAvailable(const AppState& app) {
    return app.dataReady() && app.commandsRunning == 0 && app.undo.canUndo();
}

bool redoAvailable(const AppState& app) {
    return app.dataReady() && app.commandsRunning == 0 && app.undo.canRedo();
}

void undoLastStep(AppState& app) {
    if (!app.dataReady() || otherCommandRunning(app)) return;
    if (app.undo.undo(*app.table, *app.currentPoints)) showRestoredTable(app);
}

void redoNextStep(AppState& app) {
    if (!app.dataReady() || otherCommandRunning(app)) return;
    if (app.undo.redo(*app.table, *app.currentPoints)) showRestoredTable(app);
}

}  // namespace zepo
