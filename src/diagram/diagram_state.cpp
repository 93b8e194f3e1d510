#include "diagram/diagram_state.h"

namespace zepo {

void setScalingInputs(DiagramState&, double, double, double, double) {}

}  // namespace zepo
