#pragma once

namespace zepo {

/// Qt's accessibility learns the program's own interfaces: the editor as a table, the plotter
/// as a chart with its point cursor. Before the first window exists; a second call changes
/// nothing.
void installAccessibleInterfaces();

}  // namespace zepo
