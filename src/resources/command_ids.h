#pragma once

// The command ids of the menu, the accelerators and the system menu.

namespace zepo {

// Menu command ids.
enum CommandId : int {
    CmdAbout = 999,
    CmdLoad = 101,
    CmdSave = 102,
    CmdSaveAs = 103,
    CmdDelete = 104,
    CmdExit = 105,
    CmdNew = 106,
    CmdExportTable = 107,  ///< beyond the original menu: the table as CSV
    CmdCut = 201,
    CmdCopy = 202,
    CmdPaste = 203,
    CmdGenerate = 204,
    CmdExport = 205,
    CmdImport = 206,
    CmdDiagram = 301,
    CmdXAxis = 302,
    CmdYAxis = 303,
    CmdSortX = 304,
    CmdNothing306 = 306,
    CmdFontFirst = 310,
    CmdFontLast = 316,
    CmdColourFirst = 320,
    CmdColourLast = 325,
    CmdLinkAxes = 401,
    CmdTransformX = 402,
    CmdTransformY = 403,
    CmdRegressions = 404,
    CmdMeans = 405,
    CmdCalculator = 406,
    CmdFunction = 407,
    CmdScreen = 501,
    CmdPrint = 502,
    CmdPageSetup = 504,
    CmdSavePicture = 505,  ///< beyond the original menu: the diagram as PNG, SVG or PDF
    CmdParameters = 701,
    CmdStart = 702,
    CmdHameg = 703,
    CmdYtRecorder = 704,
    CmdXyRecorder = 705,
    CmdWindowEditor = 0,
    CmdWindowPlotter = 1,
    CmdArrangeIcons = 24335,
    CmdSideBySide = 24336,
    CmdCascade = 24337,
    CmdWindow24338 = 24338,
    CmdStartUp = 24339,
};

// System commands of a maximised child, as they arrive through the menu bar.
constexpr int SC_MINIMIZE = 0xF020;
constexpr int SC_CLOSE = 0xF060;
constexpr int SC_NEXTWINDOW = 0xF040;
constexpr int SC_RESTORE = 0xF120;

}  // namespace zepo
