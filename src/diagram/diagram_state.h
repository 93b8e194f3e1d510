#pragma once

namespace zepo {

/// The value-to-pixel mapping of the last drawing.
struct DiagramState {};

/// The point list's extents, the inputs of the automatic scaling.
void setScalingInputs(DiagramState& state, double xMin, double xMax, double yMin, double yMax);

int toPixelX(const DiagramState& state, double x);
int toPixelY(const DiagramState& state, double y);
double fromPixelX(const DiagramState& state, int px);
double fromPixelY(const DiagramState& state, int py);

}  // namespace zepo
