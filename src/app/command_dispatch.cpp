#include "app/command_dispatch.h"

#include "app/about_box.h"
#include "diagram/diagram_commands.h"
#include "diagram/picture_export.h"
#include "diagram/printing.h"
#include "files/file_commands.h"
#include "files/table_export.h"
#include "files/unsaved_table.h"
#include "formula/formula_commands.h"
#include "measure/measure_commands.h"
#include "platform/text_encoding.h"
#include "state/app_state.h"
#include "stats/stats_commands.h"
#include "table/editor_commands.h"
#include "table/editor_flows.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"

namespace zepo {
namespace {

/// Commands that read or change the table, the point lists or the document windows.
bool needsData(int id) {
    switch (id) {
        case CmdAbout:
        case CmdExit:
        case CmdNothing306:
        case CmdWindow24338:
        case CmdStartUp:
            return false;
        default:
            return true;
    }
}

void newDocument(AppState& app) {
    if (!mayLeaveTable(app, Leaving::ForNew)) return;
    const int answer =
        app.desktop.showMessage("Alle Einsstellungen, sowie die Editordaten gehen verloren!",
                                "ZEPO", MB_OKCANCEL | MB_ICONSTOP);
    if (answer != IDOK) return;
    resetTable(app, WithParabola::No);
    markTableSaved(app);
    restoreProfileDefaults(app);
    app.windows().repaintPlotter();
    refreshEditor(app);
}

void sortX(AppState& app) {
    const int answer = app.desktop.showMessage("ZEPO sortiert die X-Achse aufsteigend.", "ZEPO",
                                               MB_OKCANCEL | MB_ICONINFORMATION);
    if (answer != IDOK) return;
    sortPointsByX(app);
    pointsToTable(app);
    app.windows().repaintPlotter();
}

void runCommand(AppState& app, int id) {
    WindowHost& w = app.windows();
    if (id >= CmdFontFirst && id <= CmdColourLast) {
        diagramCommand(app, id);
        return;
    }
    switch (id) {
        case CmdAbout:
            runAboutBox(app);
            break;
        case CmdNew:
            newDocument(app);
            break;
        case CmdLoad:
        case CmdSave:
        case CmdSaveAs:
        case CmdDelete:
            fileCommand(app, id);
            break;
        case CmdExportTable:
            exportTableAsCsv(app);
            break;
        case CmdExit:
            w.closeFrame();
            break;
        case CmdCut:
        case CmdCopy:
        case CmdPaste:
        case CmdGenerate:
        case CmdExport:
        case CmdImport:
            editorCommand(app, id);
            break;
        case CmdDiagram:
        case CmdXAxis:
        case CmdYAxis:
            diagramCommand(app, id);
            break;
        case CmdSortX:
            sortX(app);
            break;
        case CmdRegressions:
        case CmdMeans:
            statsCommand(app, id);
            break;
        case CmdLinkAxes:
        case CmdTransformX:
        case CmdTransformY:
        case CmdCalculator:
        case CmdFunction:
            formulaCommand(app, id);
            break;
        case CmdScreen:
            w.openFullScreen();
            break;
        case CmdPrint:
            printDiagram(app);
            break;
        case CmdPageSetup:
            pageSetup(app);
            break;
        case CmdSavePicture:
            saveDiagramPicture(app);
            break;
        case CmdParameters:
        case CmdStart:
        case CmdHameg:
        case CmdYtRecorder:
        case CmdXyRecorder:
            measureCommand(app, id);
            break;
        case CmdWindowEditor:
        case CmdWindowPlotter:
            w.windowMenuEntry(id);
            break;
        case CmdArrangeIcons:
            w.arrangeIcons();
            break;
        case CmdSideBySide:
            w.sideBySide();
            break;
        case CmdCascade:
            w.cascadeChildren();
            break;
        case SC_MINIMIZE:
        case SC_CLOSE:
        case SC_NEXTWINDOW:
        case SC_RESTORE:
            w.systemCommand(id);
            break;
        default:
            break;  // 306, 24338 and the commands of subsystems still to come
    }
}

}  // namespace

int menuTitlePosition(int id) {
    if (id == CmdAbout) return 0;
    if (id >= 101 && id <= 107) return 1;
    if (id >= 201 && id <= 206) return 2;
    if (id >= 301 && id <= 325) return 3;
    if (id >= 401 && id <= 407) return 4;
    if (id >= 501 && id <= 505) return 5;
    if (id == 0 || id == 1 || (id >= 24335 && id <= 24338)) return 6;
    if (id >= 701 && id <= 705) return 7;
    return -1;
}

void dispatchCommand(AppState& app, int id) {
    if (id == CmdStartUp) return;  // handled by the frame, which creates the windows
    // Without the table there are no document windows; only the commands that need neither run.
    if (needsData(id) && !app.dataReady()) return;
    const int position = menuTitlePosition(id);
    if (position >= 0) app.windows().highlightMenuTitle(position, true);
    runCommand(app, id);
    if (position >= 0) app.windows().highlightMenuTitle(position, false);
    noteTableChanges(app);
    reportRecoveryOff(app);
}

bool startUpData(AppState& app) {
    if (!allocateTable(app)) return false;
    markTableSaved(app);  // the start-up parabola is no change
    return true;
}

}  // namespace zepo
