#pragma once

namespace zepo {

struct AppState;

/// The regression and function curves, with the Funktion pen selected and the drawing clipped
/// to the plot area. They arrive with the regressions; until then nothing is drawn.
void drawDiagramCurves(AppState& app);
/// The caption of the curve above the plot area's top-left corner (when Regress is set).
void drawCurveCaption(AppState& app);

}  // namespace zepo
