#pragma once

namespace zepo {

struct AppState;
struct DiagramPainter;

/// The regression and function curves, with the Funktion pen selected and the drawing clipped
/// to the plot area. Empties the painter's curve caption first; the last curve drawn leaves
/// its own.
void drawDiagramCurves(AppState& app, DiagramPainter& p);
/// The caption of the curve above the plot area's top-left corner (when Regress is set), in
/// the Formel font scaled to an output height pixels high.
void drawCurveCaption(AppState& app, DiagramPainter& p, int height);

}  // namespace zepo
