/*
 * Builds the five formula dialogs and the calculator as constant tables and hands them out as one
 * list. The formula dialogs differ only in their texts and in the length of the formula, so one
 * function makes their controls, and the id of the formula field is the same in each. The
 * calculator has a layout of its own with separate fields for expression, variable and result.
 */
#include <array>

#include "platform/desktop.h"
#include "platform/dialog_template.h"
#include "resources/calculator_dialog.h"
#include "resources/formula_dialog.h"

namespace zepo {
namespace {

namespace calc = calculator_dialog;

// 10, 11, 12, 13 and 17 (CRE2_PROC): one formula in the multi-line field 101. The text in
// field 101 is always replaced by the stored formula before the dialog shows. Dialog 12 has no
// label before the field.
constexpr std::array<ControlTemplate, 7> formulaControls(const char* explanation, const char* label,
                                                         const char* formula, const char* example,
                                                         int16_t limit = 255) {
    // The size 7 in the return type has to match this list. A dialog without a label passes an
    // empty text rather than dropping the control, which keeps the count the same for all five.
    // The first four parameters are all plain texts, so two of them swapped would still compile
    // and only show on screen.
    return {{
        {ControlKind::Shade, -1, "", 6, 6, 188, 66},
        {ControlKind::CenteredText, -1, explanation, 12, 11, 176, 18},
        {ControlKind::Text, -1, label, 12, 35, 16, 8},
        {ControlKind::Edit, formula_dialog::kFormulaField, formula, 30, 33, 158, 24,
         kMultiLine | kBorder | kTabStop | kGroup, limit},
        {ControlKind::Text, -1, example, 12, 61, 176, 8},
        {ControlKind::DefPushButton, IDOK, "OK", 34, 80, 50, 18, kTabStop | kGroup},
        {ControlKind::PushButton, IDCANCEL, "Abbrechen", 116, 80, 50, 18, kTabStop},
    }};
}

// Expects a formula in x, as the example text shows; the "X=" is a label outside the field, not
// part of the formula.
constexpr auto kTransformX = formulaControls("Die Werte werden als Funktion der X-Werte erzeugt",
                                             "X=", "sin(x)", "Beispiel: X= x*x");
// The counterpart for the other axis: the example is written in y, not x.
constexpr auto kTransformY = formulaControls("Die Werte werden als Funktion der Y-Werte erzeugt",
                                             "Y=", "sin(y)", "Beispiel: Y= y-100");
// The formula names its own target, x= or y=, as both examples show, so no fixed label can stand
// before the field.
constexpr auto kLinkAxes = formulaControls("Die Achsen werden mit folgendem Ausdruck verknüpft", "",
                                           "y=x*y", "Beispiel: x=x*y  oder y=x^2+x");
// This function is for display in the diagram, as its explanation says, whereas the texts of the
// other four speak of producing or linking values.
constexpr auto kFunction =
    formulaControls("Die Funktion f(x) kann im Diagramm mit dargestellt werden:", "Y=", "x^2",
                    "Beispiel: Y=x*x  oder Y=x^2+x");
// The Y-column formula keeps 79 characters, the others 255.
constexpr auto kYColumn = formulaControls("Die Werte werden als Funktion der X-Werte erzeugt",
                                          "Y=", "sin(x)", "Beispiel: Y= x*x", 79);

// 18: "Rechner" (CALC_PROC). Button 1 computes and the dialog stays open.
constexpr ControlTemplate kCalculator[] = {
    {ControlKind::Shade, -1, "", 6, 6, 188, 50},
    {ControlKind::Text, -1, " f(x)=", 10, 9, 60, 8},
    {ControlKind::Edit, calc::kExpressionField, "", 12, 19, 176, 12, kBorder | kTabStop | kGroup,
     255},
    {ControlKind::Text, -1, "x=", 12, 38, 12, 8},
    {ControlKind::Edit, calc::kVariableField, "", 26, 36, 104, 12, kBorder | kTabStop, 79},
    {ControlKind::DefPushButton, IDOK, "&ENTER", 138, 34, 50, 16, kTabStop | kGroup},
    {ControlKind::Shade, -1, "", 6, 62, 188, 28},
    {ControlKind::Text, -1, " Ergebnis:", 10, 65, 60, 8},
    {ControlKind::CenteredText, calc::kResultField, "", 12, 76, 176, 10},
    {ControlKind::Shade, -1, "", 6, 96, 188, 44},
    {ControlKind::CenteredText, -1,
     "LN SIN COS TAN COT SQR EXP ATAN ASIN ACOS ACOT INT ABS FAK SGN DEG RAD RND", 12, 100, 176,
     18},
    {ControlKind::CenteredText, -1, "Zu berechnenden Ausdruck eingeben und die ENTER drücken.", 12,
     120, 176, 18},
    {ControlKind::PushButton, IDCANCEL, "Abbrechen", 75, 146, 50, 16, kTabStop},
};

// The five formula dialogs share place and size because their controls do: the buttons end at 80 +
// 18 = 98 of 106 units. The calculator is taller, its last button ending at 146 + 16 = 162 of 168.
constexpr DialogTemplate kTemplates[] = {
    {kTransformXDialog, "X-Achse umrechnen", 40, 40, 200, 106, "helv", 8, kTransformX},
    {kTransformYDialog, "Y-Achse umrechnen", 40, 40, 200, 106, "helv", 8, kTransformY},
    {kLinkAxesDialog, "Achsen verknüpfen", 40, 40, 200, 106, "helv", 8, kLinkAxes},
    {kFunctionDialog, "Funktion", 40, 40, 200, 106, "helv", 8, kFunction},
    {kYColumnDialog, "Y-Spalte erzeugen", 40, 40, 200, 106, "helv", 8, kYColumn},
    {kCalculatorDialog, "Rechner", 60, 30, 200, 168, "helv", 8, kCalculator},
};

}  // namespace

// Part of what findDialogTemplate searches; the entries are static constants, so a pointer to one
// never dangles.
std::span<const DialogTemplate> formulaDialogTemplates() {
    return kTemplates;
}

}  // namespace zepo
