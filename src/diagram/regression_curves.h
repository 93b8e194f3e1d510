#pragma once

// The regression and function curves of the diagram, sampled over the x range of the data
// (not of the axes), drawn with the pen and the clip the diagram has set.

#include <string_view>

#include "stats/regression.h"

namespace zepo {

struct AppState;
struct DiagramPainter;

/// Computes the fit from currentPoints; if it succeeds, draws its curve and sets the curve
/// caption to "R= ... %" and its equation (when at least two columns were sampled).
void drawRegressionCurve(AppState& app, DiagramPainter& p, RegressionKind kind);
/// Draws f(x) of formula, evaluated at every sampled column including the last.
void drawFunctionCurve(AppState& app, DiagramPainter& p, std::string_view formula);

}  // namespace zepo
