#pragma once

namespace zepo {

struct AppState;

/// Measure commands 701-705.
void measureCommand(AppState& app, int id);

}  // namespace zepo
