#pragma once

namespace zepo {

struct AppState;

/// Graph commands 301-303 (option dialogs), 310-316 (fonts), 320-325 (colours).
void diagramCommand(AppState& app, int id);

}  // namespace zepo
