/*
 * Lays out the diagram options dialog and the two axis dialogs as compile-time tables and hands
 * them out as one list. The options dialog is written out in full, while the axis dialogs come
 * from one function that takes what differs between them. Controls with id -1 are labels and
 * shades that no code needs to address. In the options dialog the order on screen is not the order
 * of the ids: the point button (109) stands before the circle button (108), so an id cannot be
 * worked out from a position.
 */
#include "platform/desktop.h"
#include "platform/dialog_template.h"
#include "resources/axis_options_dialog.h"
#include "resources/diagram_options_dialog.h"

#include <array>

namespace zepo {
namespace {

namespace axis = axis_options_dialog;
namespace opt = diagram_options_dialog;

using K = ControlKind;

// 4: "Darstellungs-Optionen".
constexpr ControlTemplate kDiagramOptions[] = {
    {K::Shade, -1, "", 6, 8, 222, 72},
    {K::Text, -1, " Titel:", 9, 15, 22, 9},
    {K::Edit, opt::kTitel, "", 46, 13, 176, 12, kTabStop | kBorder | kGroup, 79},
    {K::Text, -1, "X-Achse:", 12, 33, 31, 8},
    {K::Edit, opt::kXachse, "", 46, 31, 176, 12, kTabStop | kBorder, 79},
    {K::Text, -1, "Y-Achse:", 12, 50, 31, 8},
    {K::Edit, opt::kYachse, "", 46, 48, 177, 12, kTabStop | kBorder, 79},
    {K::CheckBox, opt::kRahmen, "&Rahmen", 9, 64, 38, 10, kTabStop},
    {K::Text, -1, "Notiz:", 63, 66, 24, 8},
    {K::Edit, opt::kNotiz, "", 84, 64, 139, 12, kTabStop | kBorder, 127},
    {K::Shade, -1, "", 6, 93, 71, 17},
    {K::Shade, -1, "", 6, 112, 71, 51},
    {K::Shade, -1, "", 6, 165, 71, 17},
    {K::Shade, -1, "", 82, 93, 71, 17},
    {K::Shade, -1, "", 82, 112, 71, 70},
    {K::Shade, -1, "", 157, 93, 71, 17},
    {K::Shade, -1, "", 157, 112, 71, 70},
    {K::Shade, -1, "", 234, 1, 1, 187},
    {K::Text, -1, " Meßpunkte", 7, 85, 70, 8},
    {K::RadioButton, opt::kNoMarker, "&Keine", 9, 96, 65, 10, kTabStop | kGroup},
    {K::RadioButton, opt::kPunkt, "&Punkt", 9, 118, 65, 10},
    {K::RadioButton, opt::kKreis, "Krei&s", 9, 128, 65, 10},
    {K::RadioButton, opt::kRaute, "&Raute", 9, 138, 65, 10},
    {K::RadioButton, opt::kKreuz, "Kreu&z", 9, 148, 65, 10},
    {K::Text, -1, "Radius/mm", 10, 169, 38, 8},
    {K::Edit, opt::kRadius, "", 51, 168, 22, 11, kTabStop | kBorder, 255},
    {K::Text, -1, " Verbindung", 83, 85, 69, 8},
    {K::RadioButton, opt::kNoLine, "&Keine", 85, 96, 65, 10, kTabStop | kGroup},
    {K::RadioButton, opt::kDirekt, "&Direkt", 85, 119, 65, 10},
    {K::RadioButton, opt::kBezier, "Fast &Bezier", 85, 129, 65, 10},
    {K::RadioButton, opt::kSpline, "Fast &Spline", 85, 139, 65, 10},
    {K::Text, -1, " Regressionen", 158, 85, 69, 8},
    {K::RadioButton, opt::kNoCurve, "&Keine", 160, 96, 65, 10, kTabStop | kGroup},
    {K::RadioButton, opt::kRlin, "&Linear", 160, 119, 65, 10},
    {K::RadioButton, opt::kRpot, "&Potentiell", 160, 129, 65, 10},
    {K::RadioButton, opt::kRexp, "&Exponentiell", 160, 139, 65, 10},
    {K::RadioButton, opt::kRlog, "L&ogarithmisch", 160, 149, 65, 10},
    {K::RadioButton, opt::kRfunk, "&Funktion", 160, 159, 65, 10},
    {K::PushButton, IDCANCEL, "Cancel", 241, 116, 36, 24, kTabStop | kGroup},
    {K::DefPushButton, IDOK, "OK", 241, 157, 36, 24, kTabStop},
};

// 6 and 7 differ only in two labels and the buttons' places. The radio buttons of each
// group stand together here so that the edits between them do not split the group.
constexpr std::array<ControlTemplate, 30> axisTemplate(const char* lowLabel, const char* highLabel,
                                                       int16_t okX, int16_t okY, int16_t cancelX,
                                                       int16_t cancelY) {
    // The outer braces are for std::array, the inner ones for the array it wraps. The size 30 in
    // the return type must follow the list: a further entry does not compile, but a missing one
    // leaves an empty control at the end without a message. kGroup opens a group that runs to the
    // next control with kGroup, as in Windows dialogs. So kNoError, kAbsolute and kRelative
    // exclude each other, and the flag on kAbsText ends their group.
    return {{
        {K::Text, -1, " Skala", 5, 9, 68, 8},
        {K::Shade, axis::kScaleShade, "", 5, 18, 69, 84},
        {K::CheckBox, axis::kMajor, "&Hauptteilung", 8, 20, 61, 10, kTabStop | kGroup},
        {K::CheckBox, axis::kMinor, "&Unterteilung", 8, 30, 61, 10, kTabStop},
        {K::CheckBox, axis::kValue, "&Werte", 8, 40, 61, 10, kTabStop},
        {K::CheckBox, axis::kMajgrid, "Haupt&gitter", 8, 50, 61, 10, kTabStop},
        {K::CheckBox, axis::kMingrid, "&Untergitter", 8, 60, 61, 10, kTabStop},
        {K::CheckBox, axis::kLog, "&Logarithmisch", 8, 85, 61, 10, kTabStop},
        {K::Text, -1, " Fehler", 80, 9, 81, 8},
        {K::Shade, -1, "", 80, 18, 82, 84},
        {K::RadioButton, axis::kNoError, "&Keine", 83, 20, 39, 10, kTabStop | kGroup},
        {K::RadioButton, axis::kAbsolute, "&Absolut", 83, 30, 39, 10},
        {K::RadioButton, axis::kRelative, "&Relativ", 83, 40, 39, 10},
        {K::Edit, axis::kAbsText, "0", 123, 29, 31, 11, kTabStop | kBorder | kGroup, 9},
        {K::Edit, axis::kRelText, "5", 123, 41, 19, 11, kTabStop | kBorder, 9},
        {K::Text, -1, "%", 145, 43, 8, 9},
        {K::Text, -1, " Skalierung", 168, 9, 83, 8},
        {K::Shade, -1, "", 168, 18, 83, 84},
        {K::RadioButton, axis::kAuto, "&Automatisch", 170, 20, 78, 10, kTabStop | kGroup},
        {K::RadioButton, axis::kManual, "&Manuell:", 170, 37, 78, 10},
        {K::Shade, -1, "", 168, 33, 83, 2},
        {K::Text, -1, lowLabel, 171, 51, 24, 10},
        {K::Edit, axis::kLow, "", 202, 49, 43, 12, kTabStop | kBorder | kGroup, 255},
        {K::Text, -1, highLabel, 171, 63, 24, 10},
        {K::Edit, axis::kHigh, "", 202, 62, 43, 12, kTabStop | kBorder, 255},
        {K::Text, -1, "Teilung", 171, 76, 24, 10},
        {K::Edit, axis::kStep, "", 202, 75, 43, 12, kTabStop | kBorder, 255},
        {K::Shade, axis::kButtonLine, "", 0, 110, 258, 4},
        {K::DefPushButton, IDOK, "OK", okX, okY, 36, 24, kTabStop | kGroup},
        {K::PushButton, IDCANCEL, "Cancel", cancelX, cancelY, 36, 24, kTabStop},
    }};
}

// The low end of the X scale is on the left, so kLow is labelled "Links:" and kHigh "Rechts:". The
// four numbers are the places of OK and then Cancel, each as x, y.
constexpr auto kXAxis = axisTemplate("Links:", "Rechts:", 57, 121, 174, 120);
// The controls carry the same ids as in kXAxis, so code can address them alike in both dialogs;
// only the template number tells the two apart.
constexpr auto kYAxis = axisTemplate("Unten:", "Oben:", 63, 121, 164, 121);

// Each row gives number, title, place, size, font and control list; the lists must be defined
// above it. The axis dialogs are 155 units high, and their OK button ends at 121 + 24 = 145. When
// controls move or are added, the size here has to be kept in step by hand.
constexpr DialogTemplate kTemplates[] = {
    {opt::kTemplate, "Darstellungs-Optionen", 37, 36, 285, 189, "helv", 8, kDiagramOptions},
    {axis::kXTemplate, "X-Achse", 26, 47, 259, 155, "helv", 8, kXAxis},
    {axis::kYTemplate, "Y-Achse", 26, 47, 259, 155, "helv", 8, kYAxis},
};

}  // namespace

// One of the lists findDialogTemplate searches. The tables are constants with static storage, so
// the span and pointers to its entries stay valid for the whole run.
std::span<const DialogTemplate> diagramDialogTemplates() {
    // The span takes its length from the array, so a new row in kTemplates is found without a
    // change here.
    return kTemplates;
}

}  // namespace zepo
