#include "diagram/diagram_state.h"

namespace zepo {

void setScalingInputs(DiagramState&, double, double, double, double) {}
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
