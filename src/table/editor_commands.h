#pragma once

namespace zepo {

struct AppState;

/// Column commands 201-206, forwarded by the frame to the editor: the editor is brought forward
/// first and the command works on its current column. 205 and 206 are served elsewhere.
void editorCommand(AppState& app, int id);

}  // namespace zepo
