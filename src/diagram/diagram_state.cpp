/*
 * Stores the four extents in the state exactly as given, neither ordering nor checking them, so an
 * xMin above xMax is kept as it comes.
 */
#include "diagram/diagram_state.h"

namespace zepo {

void setScalingInputs(DiagramState& state, double xMin, double xMax, double yMin, double yMax) {
    state.xMin = xMin;
    state.xMax = xMax;
    state.yMin = yMin;
    state.yMax = yMax;
}
int toPixelX(const DiagramState&, double) {
    return 0;
}
int toPixelY(const DiagramState&, double) {
    return 0;
}
double fromPixelX(const DiagramState&, int) {
    return 0;
}
double fromPixelY(const DiagramState&, int) {
    return 0;
}

}  // namespace zepo
