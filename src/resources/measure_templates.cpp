/*
 * Lays out the dialogs for measuring as constant tables: oscilloscope scanner, interface and
 * timing, the two recorders and the port chooser. Many ids are written as a first id plus an
 * offset, so those ids must run on without gaps. In the port chooser, for example, the row of COM3
 * uses offset 2 for its device text, its assign button and its default button. The order of the
 * entries matters as well: kGroup starts a new group, and radio buttons exclude each other only
 * within one group, so a control moved or a flag dropped can join two choices into one.
 */
#include "platform/desktop.h"
#include "platform/dialog_template.h"
#include "resources/parameter_dialog.h"
#include "resources/port_chooser_dialog.h"
#include "resources/scanner_dialog.h"
#include "resources/xy_recorder_dialog.h"
#include "resources/yt_recorder_dialog.h"

namespace zepo {
namespace {

// ---- 30: the oscilloscope scanner -----------------------------------------------------
// The channel buttons, then their lists beside them; the lists are drop-down lists whose
// height is that of the closed box.
constexpr ControlTemplate kScanner[] = {
    {ControlKind::GroupBox, -1, " HAMEG-SCANNER", 4, 2, 212, 170},
    {ControlKind::OwnerDrawButton, kScopeScreen, "", 10, 14, 200, 150},
    {ControlKind::GroupBox, -1, " SCAN", 222, 2, 50, 52},
    {ControlKind::RadioButton, kCh1Button, "CH. &1", 228, 14, 40, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, kCh2Button, "CH. &2", 228, 27, 40, 10},
    {ControlKind::RadioButton, kDualButton, "DU&AL", 228, 40, 40, 10},
    {ControlKind::GroupBox, -1, " V/TIME/DIV", 274, 2, 54, 52},
    {ControlKind::ComboBox, kCh1VoltList, "", 278, 13, 46, 12, kGroup | kTabStop, 0, "V/DIV CH. 1"},
    {ControlKind::ComboBox, kCh2VoltList, "", 278, 26, 46, 12, kGroup | kTabStop, 0, "V/DIV CH. 2"},
    {ControlKind::ComboBox, kTimeDivList, "", 278, 39, 46, 12, kGroup | kTabStop, 0, "TIME/DIV"},
    {ControlKind::GroupBox, -1, " Single Sweep:", 222, 58, 106, 40},
    {ControlKind::CheckBox, kSingleButton, "&Single", 228, 70, 50, 10, kGroup | kTabStop},
    {ControlKind::CheckBox, kAutoResetBox, "Auto&Reset", 228, 83, 56, 10, kTabStop},
    {ControlKind::CheckBox, kStatusBox, "", 312, 70, 10, 10, kDisabled},
    {ControlKind::PushButton, kTransferButton, "Daten zum &Plotter", 222, 102, 106, 16,
     kGroup | kTabStop},
    {ControlKind::CheckBox, kGridBox, "&Gitter", 222, 124, 60, 10, kGroup | kTabStop},
    {ControlKind::CheckBox, kDotsBox, "&Dots J", 222, 138, 60, 10, kTabStop},
    {ControlKind::CheckBox, kBackgroundBox, "&Hintergrund", 222, 152, 60, 10, kTabStop},
    {ControlKind::DefPushButton, IDOK, "OK", 286, 148, 42, 16, kGroup | kTabStop},
};
// ---- end of 30 -------------------------------------------------------------------------

// 15: "Interface und Zeitwahl". The mode texts follow the radio buttons so that each group of
// radio buttons stays one run of controls.
constexpr ControlTemplate kInterfaceAndTiming[] = {
    {ControlKind::GroupBox, -1, " Interface", 6, 4, 112, 90},
    {ControlKind::RadioButton, kIdInterfaceFirst, "RS-BOX *", 12, 16, 50, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, kIdInterfaceFirst + 1, "RS-BOX *", 12, 28, 50, 10},
    {ControlKind::RadioButton, kIdInterfaceFirst + 2, "COMPACT", 12, 40, 50, 10},
    {ControlKind::RadioButton, kIdInterfaceFirst + 3, "COMPACT", 12, 52, 50, 10},
    {ControlKind::RadioButton, kIdInterfaceFirst + 4, "PORBE *", 12, 64, 50, 10},
    {ControlKind::RadioButton, kIdInterfaceLast, "PORBE *", 12, 76, 50, 10},
    {ControlKind::Text, -1, "E1=f(t)", 66, 17, 48, 8},
    {ControlKind::Text, -1, "E2=f(E1)", 66, 29, 48, 8},
    {ControlKind::Text, -1, "E1=f(t)", 66, 41, 48, 8},
    {ControlKind::Text, -1, "E2=f(E1)", 66, 53, 48, 8},
    {ControlKind::Text, -1, "E2=f(E1)", 66, 65, 48, 8},
    {ControlKind::Text, -1, "E1-E4=f(t)", 66, 77, 48, 8},
    {ControlKind::GroupBox, -1, " Seriell *", 124, 4, 104, 38},
    {ControlKind::RadioButton, kIdComFirst, "COM&1", 130, 16, 44, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, kIdComFirst + 1, "COM&2", 178, 16, 44, 10},
    {ControlKind::RadioButton, kIdComFirst + 2, "COM&3", 130, 28, 44, 10},
    {ControlKind::RadioButton, kIdComLast, "COM&4", 178, 28, 44, 10},
    {ControlKind::GroupBox, -1, " Steckkarte", 124, 46, 104, 48},
    {ControlKind::Text, -1, "Portadresse dezimal oder hexadezimal ($)", 130, 56, 94, 18},
    {ControlKind::Edit, kIdPortAddress, "", 130, 76, 60, 12, kGroup | kTabStop | kBorder, 79},
    {ControlKind::GroupBox, -1, " Meßintervall Langsammessung", 6, 98, 150, 44},
    {ControlKind::Edit, kIdInterval, "", 12, 111, 70, 12, kGroup | kTabStop | kBorder, 19},
    {ControlKind::Text, -1, "Sekunden", 12, 127, 70, 8},
    {ControlKind::DefPushButton, IDOK, "OK", 166, 102, 62, 18, kGroup | kTabStop},
    {ControlKind::PushButton, IDCANCEL, "Abbrechen", 166, 124, 62, 18, kTabStop},
};

// 22: the Y-t recorder. The plot area is 334 x 160 units (about 500 pixels wide); the time
// labels 500-504 stand under 20 % .. 100 % of its width.
constexpr ControlTemplate kYtRecorder[] = {
    {ControlKind::RightText, -1, "5 V", 0, 6, 16, 8},
    {ControlKind::RightText, -1, "0", 0, 160, 16, 8},
    {ControlKind::OwnerDrawButton, YtPlot, "", 18, 6, 334, 160},
    {ControlKind::RightText, YtFirstTimeLabel, "", 72, 168, 30, 8},
    {ControlKind::RightText, YtFirstTimeLabel + 1, "", 139, 168, 30, 8},
    {ControlKind::RightText, YtFirstTimeLabel + 2, "", 205, 168, 30, 8},
    {ControlKind::RightText, YtFirstTimeLabel + 3, "", 272, 168, 30, 8},
    {ControlKind::RightText, YtFirstTimeLabel + 4, "", 322, 168, 30, 8},
    {ControlKind::Text, -1, "s", 354, 168, 8, 8},
    {ControlKind::GroupBox, -1, " Lauf:", 364, 2, 76, 34},
    {ControlKind::RadioButton, YtStop, "&Stop", 370, 12, 64, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, YtStart, "St&art", 370, 23, 64, 10},
    {ControlKind::GroupBox, -1, "", 364, 36, 76, 30},
    {ControlKind::RadioButton, YtSingleRun, "&Einfachlauf", 370, 42, 64, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, YtContinuous, "&Dauerlauf", 370, 53, 64, 10},
    {ControlKind::GroupBox, -1, " Darstellung:", 364, 66, 76, 62},
    {ControlKind::CheckBox, YtInput1, "Eingang &1 (A)", 370, 76, 66, 10, kGroup | kTabStop},
    {ControlKind::CheckBox, YtInput2, "Eingang &2 (B)", 370, 87, 66, 10, kTabStop},
    {ControlKind::RadioButton, YtLinear, "Y-&Linear", 370, 101, 64, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, YtLog, "Y-L&og", 370, 112, 64, 10},
    {ControlKind::GroupBox, -1, "Meßintervall/ms", 14, 178, 300, 26},
    {ControlKind::RadioButton, YtFirstInterval, "5000", 20, 190, 34, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, YtFirstInterval + 1, "2000", 56, 190, 34, 10},
    {ControlKind::RadioButton, YtFirstInterval + 2, "1000", 92, 190, 34, 10},
    {ControlKind::RadioButton, YtFirstInterval + 3, "  500", 128, 190, 34, 10},
    {ControlKind::RadioButton, YtFirstInterval + 4, "200", 164, 190, 34, 10},
    {ControlKind::RadioButton, YtFirstInterval + 5, "100", 200, 190, 34, 10},
    {ControlKind::RadioButton, YtFirstInterval + 6, "  50", 236, 190, 34, 10},
    {ControlKind::RadioButton, YtLastInterval, "  10", 272, 190, 34, 10},
    {ControlKind::GroupBox, -1, " Echtzeit:", 318, 178, 62, 26},
    {ControlKind::Text, YtRunTime, "Taste", 324, 190, 36, 10},
    {ControlKind::PushButton, YtReadInterval, "T", 362, 188, 14, 12, kTabStop},
    {ControlKind::DefPushButton, IDOK, "&Plotter", 386, 136, 54, 16, kGroup | kTabStop},
    {ControlKind::PushButton, IDCANCEL, "Abbrechen", 386, 156, 54, 16, kTabStop},
};

// 23: the XY recorder. The sheet is 200 x 200 units; the two new-sheet controls act as
// buttons.
constexpr ControlTemplate kXyRecorder[] = {
    {ControlKind::OwnerDrawButton, XySheet, "", 6, 6, 200, 200},
    {ControlKind::GroupBox, -1, " Stift", 212, 2, 80, 32},
    {ControlKind::RadioButton, XyPenDown, "&Unten", 218, 12, 66, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, XyPenUp, "&Oben", 218, 22, 66, 10},
    {ControlKind::GroupBox, -1, " Neues Blatt", 212, 36, 80, 34},
    {ControlKind::PushButton, XyGridSheet, "&mit Gitter", 218, 45, 68, 11, kGroup | kTabStop},
    {ControlKind::PushButton, XyEmptySheet, "&leer", 218, 57, 68, 11, kTabStop},
    {ControlKind::GroupBox, -1, " X/Y-Anzeige", 212, 72, 80, 32},
    {ControlKind::RadioButton, XyCrossHairOn, "&An", 218, 82, 66, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, XyCrossHairOff, "Au&s", 218, 92, 66, 10},
    {ControlKind::Text, -1, "X:", 212, 108, 14, 8},
    {ControlKind::Text, XyE1Volts, "000", 228, 108, 40, 8},
    {ControlKind::Text, -1, "Y:", 212, 118, 14, 8},
    {ControlKind::Text, XyE2Volts, "000", 228, 118, 40, 8},
    {ControlKind::Text, -1, "Punkt Nr:", 212, 128, 40, 8},
    {ControlKind::Text, XyPointCount, "000", 254, 128, 30, 8},
    {ControlKind::Text, -1, "Delay:", 212, 142, 28, 8},
    {ControlKind::Edit, XyDelay, "", 242, 140, 42, 12, kGroup | kTabStop | kBorder, 5},
    {ControlKind::PushButton, XyToPlotter, "Zum &Plotter", 212, 158, 80, 14, kGroup | kTabStop},
    {ControlKind::DefPushButton, IDOK, "OK", 212, 175, 80, 14, kTabStop},
    {ControlKind::PushButton, IDCANCEL, "Abbrechen", 212, 192, 80, 14, kTabStop},
};

// 31: the port chooser. The list of present ports on top, a row per COM port below it.
constexpr ControlTemplate kPortChooser[] = {
    {ControlKind::Text, -1, "Vorhandene Schnittstellen:", 6, 4, 200, 8},
    {ControlKind::ListBox, kIdPortList, "", 6, 14, 308, 70, kGroup | kTabStop | kBorder},
    {ControlKind::GroupBox, -1, " Zuordnung", 6, 88, 308, 72},
    {ControlKind::Text, -1, "COM1:", 12, 100, 24, 8},
    {ControlKind::Text, kIdComDeviceFirst, "", 38, 100, 150, 8},
    {ControlKind::PushButton, kIdAssignFirst, "Auswahl für COM&1", 190, 98, 74, 12,
     kGroup | kTabStop},
    {ControlKind::PushButton, kIdDefaultFirst, "Standard", 268, 98, 40, 12, kTabStop},
    {ControlKind::Text, -1, "COM2:", 12, 114, 24, 8},
    {ControlKind::Text, kIdComDeviceFirst + 1, "", 38, 114, 150, 8},
    {ControlKind::PushButton, kIdAssignFirst + 1, "Auswahl für COM&2", 190, 112, 74, 12, kTabStop},
    {ControlKind::PushButton, kIdDefaultFirst + 1, "Standard", 268, 112, 40, 12, kTabStop},
    {ControlKind::Text, -1, "COM3:", 12, 128, 24, 8},
    {ControlKind::Text, kIdComDeviceFirst + 2, "", 38, 128, 150, 8},
    {ControlKind::PushButton, kIdAssignFirst + 2, "Auswahl für COM&3", 190, 126, 74, 12, kTabStop},
    {ControlKind::PushButton, kIdDefaultFirst + 2, "Standard", 268, 126, 40, 12, kTabStop},
    {ControlKind::Text, -1, "COM4:", 12, 142, 24, 8},
    {ControlKind::Text, kIdComDeviceLast, "", 38, 142, 150, 8},
    {ControlKind::PushButton, kIdAssignLast, "Auswahl für COM&4", 190, 140, 74, 12, kTabStop},
    {ControlKind::PushButton, kIdDefaultLast, "Standard", 268, 140, 40, 12, kTabStop},
    {ControlKind::DefPushButton, IDOK, "OK", 196, 166, 56, 16, kGroup | kTabStop},
    {ControlKind::PushButton, IDCANCEL, "Abbrechen", 258, 166, 56, 16, kTabStop},
};

// Width and height are set by hand to fit the controls, with a margin of 6 units at the right and
// bottom, or 4 for the scanner. In the Y-t recorder the group boxes at the right end at 364 + 76 =
// 440 of 446, the lowest ones at 178 + 26 = 204 of 210. Its last time label ends at 322 + 30 =
// 352, just where the plot does (18 + 334), so plot and labels have to move together. That dialog
// also names another font and size than the rest; dialog units in Windows follow the font, so a
// change there rescales the whole dialog.
constexpr DialogTemplate kTemplates[] = {
    {kScannerDialog, "ZEPO & HAMEG HM205-3", 20, 20, 332, 176, "helv", 8, kScanner},  // the scanner
    {kParameterDialog, "Interface und Zeitwahl", 40, 30, 234, 148, "helv", 8, kInterfaceAndTiming},
    {kYtRecorderDialog, "ZEPO: YT-Schreiber mit CompactBox, RS-Box.", 10, 10, 446, 210, "system ",
     10, kYtRecorder},
    {kXyRecorderDialog, "ZEPO: XY-Schreiber mit Compact-Box, RS-Box.", 10, 10, 298, 212, "helv", 8,
     kXyRecorder},
    {kPortChooserDialog, "Serielle Schnittstellen", 30, 20, 320, 188, "helv", 8, kPortChooser},
};

}  // namespace

// findDialogTemplate asks for this list last, after those of the other five subsystems. A number
// already used in one of them would therefore hide the dialog here, so each template number must
// be unique across all the lists, not just within this one.
std::span<const DialogTemplate> measureDialogTemplates() {
    // The array turns into a span over its rows, with the length taken from the array, so a new
    // dialog needs only its control table and a row in kTemplates. Nothing is copied: the rows are
    // constants that live as long as the program, which is why the lookup may return a plain
    // pointer to one of them and callers have nothing to free.
    return kTemplates;
}

}  // namespace zepo
