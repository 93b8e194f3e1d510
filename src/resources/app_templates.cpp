/*
 * Holds the About box as constant data and hands it out as a one-entry list for the lookup by
 * template number. The picture button sits 4 units inside its shade on every side: 12 + 4 = 16 and
 * 62 - 8 = 54 across, 18 + 4 = 22 and 102 - 8 = 94 down.
 */
#include "platform/desktop.h"
#include "platform/dialog_template.h"
#include "resources/about_dialog.h"

namespace zepo {
namespace {

namespace about = about_dialog;

// 20: the About box.
constexpr ControlTemplate kAbout[] = {
    {ControlKind::Shade, -1, "", 12, 18, 62, 102},
    {ControlKind::OwnerDrawButton, about::kPicture, "", 16, 22, 54, 94},
    {ControlKind::DefPushButton, IDOK, "OK", 24, 122, 38, 22, kTabStop | kGroup},
    {ControlKind::Shade, -1, "", 82, 10, 120, 106},
    {ControlKind::CenteredText, -1, "ZEPO für Windows.", 86, 16, 112, 10},
    {ControlKind::CenteredText, -1,
     "Ein Programm zum Messen, Editieren, Eingeben, Erzeugen, Darstellen, Umrechnen, "
     "Auswerten, Analysieren von Meßwerten.",
     86, 32, 112, 66},
    {ControlKind::Shade, -1, "", 82, 122, 120, 34},
    {ControlKind::CenteredText, -1, "Für das Schullabor, mit Dank an alle Tester.", 86, 126, 112,
     16},
    {ControlKind::CenteredText, -1, "Version 1.0", 86, 144, 112, 9},
};

constexpr DialogTemplate kTemplates[] = {
    {about::kTemplate, "Über ZEPO", 66, 48, 211, 164, "helv", 8, kAbout},
};

}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const DialogTemplate> appDialogTemplates() {
    return kTemplates;
}

}  // namespace zepo
