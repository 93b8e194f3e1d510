#include "diagram/diagram_rendering.h"

namespace zepo {

bool drawDiagram(AppState&, Canvas&, int, int, int, int) {
    return false;
}

}  // namespace zepo
