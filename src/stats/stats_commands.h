#pragma once

namespace zepo {

struct AppState;

/// "Regressionen" and "&Mittelwerte" of the menu "&Rechnen".
void runRegressions(AppState& app);
void runMeanValues(AppState& app);

}  // namespace zepo
