/*
 * Describes the two small dialogs of the table, the X-column generator and the column name prompt,
 * as constant control lists. Each list is tied to its template number, title, position and size in
 * one table, and callers receive a view of that table.
 */
#include "platform/desktop.h"
#include "platform/dialog_template.h"
#include "resources/column_name_dialog.h"
#include "resources/x_column_dialog.h"

namespace zepo {
namespace {

namespace name = column_name_dialog;
namespace xcol = x_column_dialog;

// 16: "X-Spalte erzeugen", the X-column generator (CREA_PROC).
constexpr ControlTemplate kCreateX[] = {
    {ControlKind::Shade, xcol::kFieldShade, "", 6, 6, 113, 58},
    {ControlKind::Text, -1, "Anfang:", 12, 14, 44, 8},
    {ControlKind::Edit, xcol::kStartField, "", 58, 12, 56, 12, kTabStop | kGroup | kBorder, 79},
    {ControlKind::Text, -1, "Ende:", 12, 30, 44, 8},
    {ControlKind::Edit, xcol::kEndField, "", 58, 28, 56, 12, kTabStop | kBorder, 79},
    {ControlKind::Text, -1, "Schrittweite", 12, 46, 44, 8},
    {ControlKind::Edit, xcol::kStepField, "", 58, 44, 56, 12, kTabStop | kBorder, 79},
    {ControlKind::DefPushButton, IDOK, "OK", 12, 72, 44, 18, kTabStop | kGroup},
    {ControlKind::PushButton, IDCANCEL, "Abbrechen", 69, 72, 44, 18, kTabStop},
};

// 21: "Spaltenname" (NAME_PROC). Only the edit field is visible; the default button lies outside
// the dialog, so Enter confirms and Escape cancels.
constexpr ControlTemplate kColumnName[] = {
    {ControlKind::Edit, name::kNameField, "", 1, 1, 67, 12, kTabStop | kGroup | kBorder, 7},
    {ControlKind::DefPushButton, IDOK, "&OK", 100, 56, 32, 14, kTabStop},
};

// The 69 by 14 size of "Spaltenname" leaves a one-unit margin around its 67 by 12 edit field. It
// also keeps the button at 100, 56 out of sight, so enlarging the dialog past that point would
// reveal it.
constexpr DialogTemplate kTemplates[] = {
    {xcol::kTemplate, "X-Spalte erzeugen", 2, 103, 125, 97, "helv", 8, kCreateX},
    {name::kTemplate, "Spaltenname", 146, 32, 69, 14, "helv", 8, kColumnName},
};

}  // namespace

// A view of static data, valid for the whole run.
std::span<const DialogTemplate> tableDialogTemplates() {
    return kTemplates;
}

}  // namespace zepo
