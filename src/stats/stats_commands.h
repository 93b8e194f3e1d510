#pragma once

namespace zepo {

struct AppState;

/// Compute commands 404 "Regressionen" and 405 "Mittelwerte".
void statsCommand(AppState& app, int id);

}  // namespace zepo
