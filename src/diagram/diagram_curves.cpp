#include "diagram/diagram_curves.h"

namespace zepo {

void drawDiagramCurves(AppState&) {}

void drawCurveCaption(AppState&) {}

}  // namespace zepo
