#pragma once

// The whole diagram, drawn afresh on every paint and every printout: texts, frame, divisions,
// markers with error bars, the connecting line, curves and the further columns B to F.

#include "diagram/diagram_state.h"

namespace zepo {

struct AppState;
class Canvas;

/// Draws the whole diagram into canvas within the rectangle at (x, y); returns scaleOk.
bool drawDiagram(AppState& app, Canvas& canvas, int x, int y, int width, int height);

/// The marker pass: fills pointPixels, and draws the markers when drawMarkers is set.
void placePoints(AppState& app, bool drawMarkers);
/// One marker of shape code (1..12) with its error bars of the given pixel extents; nothing
/// when the bars would leave the plot area.
void drawMarker(const DiagramState& state, Canvas& dc, int px, int py, int left, int right, int up,
                int down, int code);
/// The straight connection, as polylines of at most 500 points overlapping by 250.
void drawDirectLine(Canvas& dc, int count, const PixelPoint* points);

}  // namespace zepo
