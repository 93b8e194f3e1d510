#pragma once

// The whole diagram, drawn afresh on every paint and every printout: texts, frame, divisions,
// markers with error bars, the connecting line, curves and the further columns B to F.

#include "model/diagram_state.h"

namespace zepo {

struct AppState;
class Canvas;
class MathErrorHandler;
struct PointList;

/// Draws the whole diagram into canvas within the rectangle at (x, y); returns scaleOk.
bool drawDiagram(AppState& app, Canvas& canvas, int x, int y, int width, int height);

/// The marker pass: fills pointPixels from points, and draws the markers on markers unless it
/// is null.
void placePoints(DiagramState& state, const PointList& points, MathErrorHandler* errors,
                 Canvas* markers);
/// The error bars' pixel extents of a point on a linear axis: half a bar across, half up.
struct LinearErrorBars {
    int across = 0;
    int up = 0;
};
LinearErrorBars linearErrorBars(const DiagramState& state, double x, double y);

/// One marker of shape code (1..12) with its error bars of the given pixel extents; nothing
/// when the bars would leave the plot area.
void drawMarker(const DiagramState& state, Canvas& dc, int px, int py, int left, int right, int up,
                int down, int code);
/// The straight connection, as polylines of at most 500 points overlapping by 250.
void drawDirectLine(Canvas& dc, int count, const PixelPoint* points);

}  // namespace zepo
