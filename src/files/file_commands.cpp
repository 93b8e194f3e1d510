#include "files/file_commands.h"

namespace zepo {

void fileCommand(AppState&, int) {}
void restoreProfileDefaults(AppState&) {}

}  // namespace zepo
