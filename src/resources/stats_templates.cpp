/*
 * Describes the two statistics dialogs, regressions and mean values, as constant control lists
 * that are laid out at compile time. The regression list is written out by hand, whereas the
 * mean-value list is assembled from one group function called once per axis, with an OK button
 * added at the end. Both lists are then entered in a single template table, which is all that
 * callers see.
 */
#include "platform/desktop.h"
#include "platform/dialog_template.h"
#include "resources/mean_values_dialog.h"
#include "resources/regressions_dialog.h"

#include <array>

namespace zepo {
namespace {

namespace reg = regressions_dialog;
namespace mean = mean_values_dialog;

using K = ControlKind;

// 8: "Regressionen", one line per fit.
constexpr ControlTemplate kRegressions[] = {
    {K::Text, -1, "Aus den Meßwerten ergeben sich die folgenden Gleichungen:", 8, 6, 244, 9},
    {K::Shade, -1, "", 6, 17, 248, 54},
    {K::Text, reg::kLinearLine, "LIN:", 10, 21, 240, 10},
    {K::Text, reg::kPowerLine, "POT:", 10, 33, 240, 10},
    {K::Text, reg::kExponentialLine, "EXP:", 10, 45, 240, 10},
    {K::Text, reg::kLogarithmicLine, "LOG:", 10, 57, 240, 10},
    {K::Shade, -1, "", 6, 75, 248, 16},
    {K::Text, -1, "R gibt an, wie gut die Gleichung den Meßwerten entspricht.", 10, 79, 240, 9},
    {K::DefPushButton, IDOK, "OK", 112, 97, 36, 22, kTabStop | kGroup},
};

// 9: "Mittelwerte", x on the left, y on the right: a heading, a shade and four labelled
// value fields per axis.
constexpr std::array<ControlTemplate, 10> meanValueGroup(const char* heading, int16_t left,
                                                         int firstId) {
    // The four fields get consecutive ids from firstId on, in the order mean, variance, standard
    // deviation, standard error, so reordering rows changes which id shows which value. Rows are
    // 13 units apart. The int16_t casts are needed because left + 4 is an int, and narrowing it
    // inside braces would not compile.
    return {{
        {K::Text, -1, heading, left, 5, 60, 8},
        {K::Shade, -1, "", left, 14, 124, 58},
        {K::Text, -1, "Mittelwert:", int16_t(left + 4), 19, 72, 9},
        {K::Edit, firstId, "", int16_t(left + 76), 17, 44, 12, kBorder | kReadOnly, 31},
        {K::Text, -1, "Varianz:", int16_t(left + 4), 32, 72, 9},
        {K::Edit, firstId + 1, "", int16_t(left + 76), 30, 44, 12, kBorder | kReadOnly, 31},
        {K::Text, -1, "Standardabweichung:", int16_t(left + 4), 45, 72, 9},
        {K::Edit, firstId + 2, "", int16_t(left + 76), 43, 44, 12, kBorder | kReadOnly, 31},
        {K::Text, -1, "Standardfehler:", int16_t(left + 4), 58, 72, 9},
        {K::Edit, firstId + 3, "", int16_t(left + 76), 56, 44, 12, kBorder | kReadOnly, 31},
    }};
}

// The shade is 124 wide, so this group covers 6 to 130 and the one starting at 136 ends at 260,
// leaving 6 units to the edge of the 266-wide dialog.
constexpr auto kXGroup = meanValueGroup(" X-Achse:", 6, mean::kFirstXValue);
constexpr auto kYGroup = meanValueGroup(" Y-Achse:", 136, mean::kFirstYValue);

// The size 21 is two groups of ten plus the button. A row added to meanValueGroup changes this
// number and the button's index 20 as well.
constexpr std::array<ControlTemplate, 21> meanValuesTemplate() {
    std::array<ControlTemplate, 21> all{};
    for (std::size_t i = 0; i < kXGroup.size(); ++i) {
        all[i] = kXGroup[i];
        // The y group follows the whole x group, at indices 10 to 19, so the controls are not
        // interleaved by row.
        all[kXGroup.size() + i] = kYGroup[i];
    }
    // Centred: 115 plus half of 36 is 133, half the dialog width.
    all[20] = {K::DefPushButton, IDOK, "OK", 115, 78, 36, 22, kTabStop | kGroup};
    return all;
}

constexpr auto kMeanValues = meanValuesTemplate();

constexpr DialogTemplate kTemplates[] = {
    {reg::kTemplate, "Regressionen", 40, 40, 260, 124, "helv", 8, kRegressions},
    {mean::kTemplate, "Mittelwerte", 40, 40, 266, 105, "helv", 8, kMeanValues},
};

}  // namespace

std::span<const DialogTemplate> statsDialogTemplates() {
    return kTemplates;
}

}  // namespace zepo
