#pragma once

namespace zepo {

struct AppState;

/// The formula commands of the menu "&Rechnen": each opens its formula dialog and, on OK,
/// combines the axes, transforms X or Y, or keeps the function formula for the diagram.
void linkAxesCommand(AppState& app);
void transformXCommand(AppState& app);
void transformYCommand(AppState& app);
void functionCommand(AppState& app);
/// "&Rechner ...": the calculator dialog.
void calculatorCommand(AppState& app);

/// Command 204 on a Y column: dialog 17 and, on OK, the editor's current column (A to F)
/// filled from the Y-column formula of X, then redrawn.
void generateYColumn(AppState& app);

}  // namespace zepo
