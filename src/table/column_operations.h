#pragma once

// Whole-column operations on the editor's current column: cut, copy and paste through the
// column clipboard, and the generators.

namespace zepo {

struct AppState;
struct Column;

/// An exact copy of the current column into the clipboard, unless the column is empty.
void copyColumn(AppState& app);
/// Copy, then the current column emptied and given its default name (the marker stays).
void cutColumn(AppState& app);
/// The clipboard over the current column (count, name, marker, values), unless it is empty.
void pasteColumn(AppState& app);
/// Command 204: the X-column generator on column X, the Y-column formula on a Y column.
void generateColumn(AppState& app);

/// Fills column with the running sums start, start + step, ... that do not exceed end, at most
/// 1000 of them. Refuses (false, column unchanged) a step of 0 or less and (end - start) / step
/// of 1000 or more.
bool fillXColumn(Column& column, double start, double end, double step);

}  // namespace zepo
