#include "diagram/diagram_commands.h"

namespace zepo {

void diagramCommand(AppState&, int) {}

}  // namespace zepo
