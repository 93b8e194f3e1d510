#include "resources/dialog_template.h"

namespace zepo {
namespace {

// ---- 30: the oscilloscope scanner -----------------------------------------------------
// The channel buttons, then their lists beside them; the lists are drop-down lists whose
// height is that of the closed box.
constexpr ControlTemplate kScanner[] = {
    {ControlKind::GroupBox, -1, " HAMEG-SCANNER", 4, 2, 212, 170},
    {ControlKind::OwnerDrawButton, 101, "", 10, 14, 200, 150},
    {ControlKind::GroupBox, -1, " SCAN", 222, 2, 50, 52},
    {ControlKind::RadioButton, 102, "CH. &1", 228, 14, 40, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, 103, "CH. &2", 228, 27, 40, 10},
    {ControlKind::RadioButton, 104, "DU&AL", 228, 40, 40, 10},
    {ControlKind::GroupBox, -1, " V/TIME/DIV", 274, 2, 54, 52},
    {ControlKind::ComboBox, 90, "", 278, 13, 46, 12, kGroup | kTabStop},
    {ControlKind::ComboBox, 91, "", 278, 26, 46, 12, kGroup | kTabStop},
    {ControlKind::ComboBox, 89, "", 278, 39, 46, 12, kGroup | kTabStop},
    {ControlKind::GroupBox, -1, " Single Sweep:", 222, 58, 106, 40},
    {ControlKind::CheckBox, 93, "&Single", 228, 70, 50, 10, kGroup | kTabStop},
    {ControlKind::CheckBox, 95, "Auto&Reset", 228, 83, 56, 10, kTabStop},
    {ControlKind::CheckBox, 94, "", 312, 70, 10, 10, kDisabled},
    {ControlKind::PushButton, 97, "Daten zum &Plotter", 222, 102, 106, 16, kGroup | kTabStop},
    {ControlKind::CheckBox, 105, "&Gitter", 222, 124, 60, 10, kGroup | kTabStop},
    {ControlKind::CheckBox, 108, "&Dots J", 222, 138, 60, 10, kTabStop},
    {ControlKind::CheckBox, 92, "&Hintergrund", 222, 152, 60, 10, kTabStop},
    {ControlKind::DefPushButton, 1, "OK", 286, 148, 42, 16, kGroup | kTabStop},
};
// ---- end of 30 -------------------------------------------------------------------------

// 15: "Interface und Zeitwahl". The mode texts follow the radio buttons so that each group of
// radio buttons stays one run of controls.
constexpr ControlTemplate kInterfaceAndTiming[] = {
    {ControlKind::GroupBox, -1, " Interface", 6, 4, 112, 90},
    {ControlKind::RadioButton, 101, "RS-BOX *", 12, 16, 50, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, 102, "RS-BOX *", 12, 28, 50, 10},
    {ControlKind::RadioButton, 103, "COMPACT", 12, 40, 50, 10},
    {ControlKind::RadioButton, 104, "COMPACT", 12, 52, 50, 10},
    {ControlKind::RadioButton, 105, "PORBE *", 12, 64, 50, 10},
    {ControlKind::RadioButton, 106, "PORBE *", 12, 76, 50, 10},
    {ControlKind::Text, -1, "E1=f(t)", 66, 17, 48, 8},
    {ControlKind::Text, -1, "E2=f(E1)", 66, 29, 48, 8},
    {ControlKind::Text, -1, "E1=f(t)", 66, 41, 48, 8},
    {ControlKind::Text, -1, "E2=f(E1)", 66, 53, 48, 8},
    {ControlKind::Text, -1, "E2=f(E1)", 66, 65, 48, 8},
    {ControlKind::Text, -1, "E1-E4=f(t)", 66, 77, 48, 8},
    {ControlKind::GroupBox, -1, " Seriell *", 124, 4, 104, 38},
    {ControlKind::RadioButton, 111, "COM&1", 130, 16, 44, 10, kGroup | kTabStop},
    {ControlKind::RadioButton, 112, "COM&2", 178, 16, 44, 10},
    {ControlKind::RadioButton, 113, "COM&3", 130, 28, 44, 10},
    {ControlKind::RadioButton, 114, "COM&4", 178, 28, 44, 10},
    {ControlKind::GroupBox, -1, " Steckkarte", 124, 46, 104, 48},
    {ControlKind::Text, -1, "Portadresse dezimal oder hexadezimal ($)", 130, 56, 94, 18},
    {ControlKind::Edit, 115, "", 130, 76, 60, 12, kGroup | kTabStop | kBorder},
    {ControlKind::GroupBox, -1, " Meßintervall Langsammessung", 6, 98, 150, 44},
    {ControlKind::Edit, 120, "", 12, 111, 70, 12, kGroup | kTabStop | kBorder},
    {ControlKind::Text, -1, "Sekunden", 12, 127, 70, 8},
    {ControlKind::DefPushButton, 1, "OK", 166, 102, 62, 18, kGroup | kTabStop},
    {ControlKind::PushButton, 2, "Abbrechen", 166, 124, 62, 18, kTabStop},
};

constexpr DialogTemplate kTemplates[] = {
    {30, "ZEPO & HAMEG HM205-3", 20, 20, 332, 176, "helv", 8, kScanner},  // the scanner
    {15, "Interface und Zeitwahl", 40, 30, 234, 148, "helv", 8, kInterfaceAndTiming},
};

}  // namespace

std::span<const DialogTemplate> measureDialogTemplates() {
    return kTemplates;
}

}  // namespace zepo
