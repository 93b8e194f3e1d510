#pragma once

namespace zepo {

struct AppState;

/// Command 501: the diagram over the whole screen (FWND_PROC); any key or click closes it.
void openFullScreenWindow(AppState& app);

}  // namespace zepo
