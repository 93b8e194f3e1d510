#include "measure/measure_commands.h"

namespace zepo {

void measureCommand(AppState&, int) {}

}  // namespace zepo
