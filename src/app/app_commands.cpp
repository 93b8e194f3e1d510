/*
 * Handlers that the command table calls with the AppState alone. Two of them ask first, then
 * change the data and repaint. The window commands only forward to app.windows(), so this code
 * needs no window class.
 */
#include "app/app_commands.h"

#include "files/file_commands.h"
#include "files/unsaved_table.h"
#include "state/app_state.h"
#include "table/editor_flows.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"

namespace zepo {

void newDocument(AppState& app) {
    // Both questions stand before resetTable, so a refusal at either one ends the command with the
    // reset not begun.
    if (!mayLeaveTable(app, Leaving::ForNew)) return;
    const int answer =
        app.desktop.showMessage("Alle Einsstellungen, sowie die Editordaten gehen verloren!",
                                "ZEPO", MB_OKCANCEL | MB_ICONSTOP);
    if (answer != IDOK) return;
    resetTable(app, WithParabola::No);
    matchPointsToTable(app);  // the diagram and a save see the empty table, not the old curve
    // Marked after the reset, so that the empty table counts as the saved state and not as a
    // change.
    markTableSaved(app);
    restoreProfileDefaults(app);
    app.windows().repaintPlotter();
    refreshEditor(app);
}

void sortX(AppState& app) {
    const int answer = app.desktop.showMessage("ZEPO sortiert die X-Achse aufsteigend.", "ZEPO",
                                               MB_OKCANCEL | MB_ICONINFORMATION);
    if (answer != IDOK) return;
    // The sort works on the point lists; without the copy back the table would keep its old order.
    sortPointsByX(app);
    pointsToTable(app);
    app.windows().repaintPlotter();
}

void closeFrame(AppState& app) {
    app.windows().closeFrame();
}

void openFullScreen(AppState& app) {
    app.windows().openFullScreen();
}

void editorWindowEntry(AppState& app) {
    app.windows().windowMenuEntry(CmdWindowEditor);
}

void plotterWindowEntry(AppState& app) {
    app.windows().windowMenuEntry(CmdWindowPlotter);
}

void arrangeIcons(AppState& app) {
    app.windows().arrangeIcons();
}

void sideBySide(AppState& app) {
    app.windows().sideBySide();
}

void cascadeChildren(AppState& app) {
    app.windows().cascadeChildren();
}

void doNothing(AppState&) {}

void childSystemCommand(AppState& app, int command) {
    app.windows().systemCommand(command);
}

}  // namespace zepo
