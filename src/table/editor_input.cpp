#include "table/editor_input.h"

namespace zepo {

void editorCharacter(AppState&, unsigned char) {}
void editorKeyDown(AppState&, int) {}

}  // namespace zepo
