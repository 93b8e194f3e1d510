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
    CmdUndo = 207,  ///< beyond the original menu: the last change of the table taken back
    CmdRedo = 208,  ///< beyond the original menu: the change taken back made again
    CmdDiagram = 301,
    CmdXAxis = 302,
    CmdYAxis = 303,
    CmdSortX = 304,
    CmdAltFNoAction = 306,  ///< sent by Alt+F, which has no menu item: only the title flashes
    CmdFontTitle = 310,
    CmdFontXCaption = 311,
    CmdFontXValues = 312,
    CmdFontYCaption = 313,
    CmdFontYValues = 314,
    CmdFontFunction = 315,
    CmdFontNote = 316,
    CmdColourFrame = 320,
    CmdColourXDivisions = 321,
    CmdColourYDivisions = 322,
    CmdColourPoints = 323,
    CmdColourConnection = 324,
    CmdColourFunction = 325,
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
    CmdPortChooser = 706,  ///< beyond the original menu: which device is COM1..COM4
    CmdWindowEditor = 0,
    CmdWindowPlotter = 1,
    CmdArrangeIcons = 24335,
    CmdSideBySide = 24336,
    CmdCascade = 24337,
    CmdWindowNoAction = 24338,  ///< the window group's fourth id, which does nothing
    CmdStartUp = 24339,         ///< posted once at start-up; not in the menu
};

// System commands of a maximised child, as they arrive through the menu bar.
constexpr int SC_MINIMIZE = 0xF020;
constexpr int SC_CLOSE = 0xF060;
constexpr int SC_NEXTWINDOW = 0xF040;
constexpr int SC_RESTORE = 0xF120;

}  // namespace zepo
