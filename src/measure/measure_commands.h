#pragma once

namespace zepo {

struct AppState;

/// "&Start ..." of the menu "&Messen": the slow measurement, typed into the editor.
void startSlowMeasurement(AppState& app);

}  // namespace zepo
