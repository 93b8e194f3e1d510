/*
 * Ties each command id to the function that runs it, to the menu-bar title lit meanwhile and to
 * whether the table must exist first. The dispatcher looks an id up with findCommand and calls the
 * handler with the AppState. Functions of another shape are fitted to that signature by templates,
 * which take the column command, the font, the colour or the system command as their argument. The
 * table is constant, so looking something up changes no state.
 */
#include "app/command_table.h"

#include "app/about_box.h"
#include "app/app_commands.h"
#include "diagram/axis_options.h"
#include "diagram/diagram_commands.h"
#include "diagram/diagram_options.h"
#include "diagram/picture_export.h"
#include "diagram/printing.h"
#include "files/file_commands.h"
#include "files/measured_value_file.h"
#include "files/table_export.h"
#include "formula/formula_commands.h"
#include "measure/measure_commands.h"
#include "measure/parameter_procedure.h"
#include "measure/port_chooser_procedure.h"
#include "measure/scanner_procedure.h"
#include "measure/xy_recorder.h"
#include "measure/yt_recorder.h"
#include "model/diagram_settings.h"
#include "stats/stats_commands.h"
#include "table/column_operations.h"
#include "table/editor_commands.h"
#include "table/undo_commands.h"

namespace zepo {
namespace {

// The table holds plain void (*)(AppState&) pointers, and a function that returns a value does not
// convert to one. This wrapper makes a fitting function for a Command known at compile time and
// drops the result, as for saveAsChosenFile.
template <auto Command>
void ignoringResult(AppState& app) {
    (void)Command(app);
}

// Marks the exceptions: a line that leaves the last field out gets NeedsData::Yes, so a new
// command waits for the table unless its line says otherwise.
constexpr NeedsData NoData = NeedsData::No;

// An id must stand here once, since the search stops at its first line and a second would never
// run. CmdExit carries NoData so that the menu can still close the frame when the table could not
// be allocated; dispatchCommand would otherwise return before the handler.
constexpr CommandEntry kCommands[] = {
    {CmdAbout, runAboutBox, TitleZepo, NoData},

    {CmdNew, newDocument, TitleDatei},
    {CmdLoad, loadChosenFile, TitleDatei},
    {CmdSave, saveCommand, TitleDatei},
    {CmdSaveAs, ignoringResult<saveAsChosenFile>, TitleDatei},
    {CmdExportTable, exportTableAsCsv, TitleDatei},
    {CmdDelete, deleteChosenFile, TitleDatei},
    {CmdExit, closeFrame, TitleDatei, NoData},

    {CmdUndo, undoLastStep, TitleSpalte},
    {CmdRedo, redoNextStep, TitleSpalte},
    {CmdCut, onEditorColumn<cutColumn>, TitleSpalte},
    {CmdCopy, onEditorColumn<copyColumn>, TitleSpalte},
    {CmdPaste, onEditorColumn<pasteColumn>, TitleSpalte},
    {CmdGenerate, onEditorColumn<generateColumn>, TitleSpalte},
    {CmdExport, onEditorColumn<exportColumn>, TitleSpalte},
    {CmdImport, onEditorColumn<importColumn>, TitleSpalte},

    {CmdDiagram, runDiagramOptions, TitleGraph},
    {CmdXAxis, runXAxisOptions, TitleGraph},
    {CmdYAxis, runYAxisOptions, TitleGraph},
    {CmdSortX, sortX, TitleGraph},
    {CmdAltFNoAction, doNothing, TitleGraph, NoData},
    {CmdFontTitle, chooseFontCommand<&DiagramFonts::Titel>, TitleGraph},
    {CmdFontXCaption, chooseFontCommand<&DiagramFonts::Xachse>, TitleGraph},
    {CmdFontXValues, chooseFontCommand<&DiagramFonts::Xnum>, TitleGraph},
    {CmdFontYCaption, chooseFontCommand<&DiagramFonts::Yachse>, TitleGraph},
    {CmdFontYValues, chooseFontCommand<&DiagramFonts::Ynum>, TitleGraph},
    {CmdFontFunction, chooseFontCommand<&DiagramFonts::Formel>, TitleGraph},
    {CmdFontNote, chooseFontCommand<&DiagramFonts::Notiz>, TitleGraph},
    {CmdColourFrame, chooseColourCommand<&DiagramColours::Rahmen>, TitleGraph},
    {CmdColourXDivisions, chooseColourCommand<&DiagramColours::Xachse>, TitleGraph},
    {CmdColourYDivisions, chooseColourCommand<&DiagramColours::Yachse>, TitleGraph},
    {CmdColourPoints, chooseColourCommand<&DiagramColours::Punkte>, TitleGraph},
    {CmdColourConnection, chooseColourCommand<&DiagramColours::Verbinde>, TitleGraph},
    {CmdColourFunction, chooseColourCommand<&DiagramColours::Funktion>, TitleGraph},

    {CmdLinkAxes, linkAxesCommand, TitleRechnen},
    {CmdTransformX, transformXCommand, TitleRechnen},
    {CmdTransformY, transformYCommand, TitleRechnen},
    {CmdRegressions, runRegressions, TitleRechnen},
    {CmdFunction, functionCommand, TitleRechnen},
    {CmdMeans, runMeanValues, TitleRechnen},
    {CmdCalculator, calculatorCommand, TitleRechnen},

    {CmdScreen, openFullScreen, TitleAusgabe},
    {CmdPrint, printDiagram, TitleAusgabe},
    {CmdPageSetup, pageSetup, TitleAusgabe},
    {CmdSavePicture, saveDiagramPicture, TitleAusgabe},

    {CmdWindowEditor, editorWindowEntry, TitleFenster},
    {CmdWindowPlotter, plotterWindowEntry, TitleFenster},
    {CmdCascade, cascadeChildren, TitleFenster},
    {CmdSideBySide, sideBySide, TitleFenster},
    {CmdArrangeIcons, arrangeIcons, TitleFenster},
    {CmdWindowNoAction, doNothing, TitleFenster, NoData},

    {CmdParameters, openMeasurementParameters, TitleMessen},
    {CmdPortChooser, openPortChooser, TitleMessen},
    {CmdStart, startSlowMeasurement, TitleMessen},
    {CmdHameg, openScanner, TitleMessen},
    {CmdYtRecorder, openYtRecorder, TitleMessen},
    {CmdXyRecorder, openXyRecorder, TitleMessen},

    {SC_MINIMIZE, childSystemCommand<SC_MINIMIZE>, TitleNone},
    {SC_CLOSE, childSystemCommand<SC_CLOSE>, TitleNone},
    {SC_NEXTWINDOW, childSystemCommand<SC_NEXTWINDOW>, TitleNone},
    {SC_RESTORE, childSystemCommand<SC_RESTORE>, TitleNone},
};

}  // namespace

// The span refers to static storage and stays valid for the whole run.
std::span<const CommandEntry> commandTable() {
    return kCommands;
}

// Searches from the top and returns a pointer into the static table, which callers may keep but
// must not free. They have to test it for null before they use the handler.
const CommandEntry* findCommand(int id) {
    for (const CommandEntry& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace zepo
