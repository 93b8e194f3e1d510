#pragma once

// Editor flows that other subsystems start: the whole editor anew, or a row brought into view.

namespace zepo {

struct AppState;

/// The whole editor anew from the top-left cell (Home, table reloads).
void refreshEditor(AppState& app);
/// Scrolls the editor so that table row stands in the middle of the visible rows, in column X.
void showRowInEditor(AppState& app, int row);

}  // namespace zepo
