#pragma once

namespace zepo {

struct AppState;

/// The formula commands of the menu "&Rechnen": 401 (axes combined), 402 (X transform), 403
/// (Y transform), 406 (calculator) and 407 (function formula).
void formulaCommand(AppState& app, int id);

/// Command 204 on a Y column: dialog 17 and, on OK, the editor's current column (A to F)
/// filled from the Y-column formula of X, then redrawn.
void generateYColumn(AppState& app);

}  // namespace zepo
