#pragma once

// Editor flows that other subsystems start: the whole editor anew, a row brought into view, or
// a typed value put back into the input line.

#include "model/pending_input.h"
#include "table/editor_layout.h"

namespace zepo {

struct AppState;

/// The whole editor anew from the top-left cell (Home, table reloads).
void refreshEditor(AppState& app);
/// Scrolls the editor so that table row stands in the middle of the visible rows, in column X.
void showRowInEditor(AppState& app, int row);
/// The size rule for a new client size (in pixels). The rule puts the cursor back on the
/// top-left cell; a line typed into and not committed keeps its cell instead, with the view as it
/// was when the cell still shows, else with the cell brought into view.
ClientSize sizeEditor(AppState& app, int width, int height);
/// Brings input's cell into view as the current cell and puts its text into the input line as
/// if just typed there, not yet in the table; nothing when input is empty.
void putBackInputLine(AppState& app, const PendingInput& input);

}  // namespace zepo
