#pragma once

namespace zepo {

struct DiagramState {};

/// The point list's extents, the inputs of the automatic scaling.
void setScalingInputs(DiagramState& state, double xMin, double xMax, double yMin, double yMax);

}  // namespace zepo
