#include "table/editor_commands.h"

namespace zepo {

void editorCommand(AppState&, int) {}

}  // namespace zepo
