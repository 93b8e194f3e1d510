#include "resources/dialog_template.h"

namespace zepo {
namespace {

using K = ControlKind;

// 8: "Regressionen", one line per fit.
constexpr ControlTemplate kRegressions[] = {
    {K::Text, -1, "Aus den Meßwerten ergeben sich die folgenden Gleichungen:", 8, 6, 244, 9},
    {K::Shade, -1, "", 6, 17, 248, 54},
    {K::Text, 105, "LIN:", 10, 21, 240, 10},
    {K::Text, 106, "POT:", 10, 33, 240, 10},
    {K::Text, 107, "EXP:", 10, 45, 240, 10},
    {K::Text, 108, "LOG:", 10, 57, 240, 10},
    {K::Shade, -1, "", 6, 75, 248, 16},
    {K::Text, -1, "R gibt an, wie gut die Gleichung den Meßwerten entspricht.", 10, 79, 240, 9},
    {K::DefPushButton, 1, "OK", 112, 97, 36, 22, kTabStop | kGroup},
};

// 9: "Mittelwerte", x on the left, y on the right.
constexpr ControlTemplate kMeanValues[] = {
    {K::Text, -1, " X-Achse:", 6, 5, 60, 8},
    {K::Shade, -1, "", 6, 14, 124, 58},
    {K::Text, -1, "Mittelwert:", 10, 19, 72, 9},
    {K::Edit, 110, "", 82, 17, 44, 12, kBorder | kReadOnly},
    {K::Text, -1, "Varianz:", 10, 32, 72, 9},
    {K::Edit, 111, "", 82, 30, 44, 12, kBorder | kReadOnly},
    {K::Text, -1, "Standardabweichung:", 10, 45, 72, 9},
    {K::Edit, 112, "", 82, 43, 44, 12, kBorder | kReadOnly},
    {K::Text, -1, "Standardfehler:", 10, 58, 72, 9},
    {K::Edit, 113, "", 82, 56, 44, 12, kBorder | kReadOnly},
    {K::Text, -1, " Y-Achse:", 136, 5, 60, 8},
    {K::Shade, -1, "", 136, 14, 124, 58},
    {K::Text, -1, "Mittelwert:", 140, 19, 72, 9},
    {K::Edit, 114, "", 212, 17, 44, 12, kBorder | kReadOnly},
    {K::Text, -1, "Varianz:", 140, 32, 72, 9},
    {K::Edit, 115, "", 212, 30, 44, 12, kBorder | kReadOnly},
    {K::Text, -1, "Standardabweichung:", 140, 45, 72, 9},
    {K::Edit, 116, "", 212, 43, 44, 12, kBorder | kReadOnly},
    {K::Text, -1, "Standardfehler:", 140, 58, 72, 9},
    {K::Edit, 117, "", 212, 56, 44, 12, kBorder | kReadOnly},
    {K::DefPushButton, 1, "OK", 115, 78, 36, 22, kTabStop | kGroup},
};

constexpr DialogTemplate kTemplates[] = {
    {8, "Regressionen", 40, 40, 260, 124, "helv", 8, kRegressions},
    {9, "Mittelwerte", 40, 40, 266, 105, "helv", 8, kMeanValues},
};

}  // namespace

std::span<const DialogTemplate> statsDialogTemplates() {
    return kTemplates;
}

}  // namespace zepo
