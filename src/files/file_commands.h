#pragma once

namespace zepo {

struct AppState;

/// File commands 101-104: load, save, save as, delete.
void fileCommand(AppState& app, int id);
/// Every diagram and formula setting back to its default (the profile of an empty name).
void restoreProfileDefaults(AppState& app);

}  // namespace zepo
