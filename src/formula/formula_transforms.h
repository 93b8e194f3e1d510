#pragma once

// The column transforms behind the formula dialogs: they rewrite the diagram's points (with the
// undo copy made first) or fill a table column from a formula of X.

#include <string_view>

namespace zepo {

struct AppState;

/// x[i] = f(x[i]) for every point, with every "Y" and "y" of the formula read as X. A formula
/// that is empty or begins with "@" leaves the points as they are. Saves backupPoints first and
/// always ends with the extents, pointsToTable and a repaint of the plotter.
void transformX(AppState& app, std::string_view formula);
/// The same on the y values: y[i] = f(y[i]), the formula's "Y" and "y" read as X.
void transformY(AppState& app, std::string_view formula);
/// "Y=expr" or "X=expr" (either case; the second character is not looked at) sets y or x of
/// every point from expr with X and Y holding that point's x and y. Any other first character
/// computes and drops the results; a formula of at most two characters changes nothing. X and Y
/// keep the last point's values. Backup, extents, table and repaint as in transformX.
void linkAxes(AppState& app, std::string_view formula);
/// Fills table column (1..6) with f(X) for every row of column X, with the formula evaluated
/// with X set to that row's value, and sets its count. Nothing when the formula is empty or the
/// X column holds no rows (xCount <= 0); then false. Neither the points nor the marker change.
bool fillYColumn(AppState& app, int column, std::string_view formula, int xCount);

}  // namespace zepo
