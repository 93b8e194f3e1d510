#pragma once

namespace zepo {

struct AppState;

/// Column commands 201-206, forwarded by the frame to the editor.
void editorCommand(AppState& app, int id);

}  // namespace zepo
