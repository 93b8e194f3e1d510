#pragma once

// The application's point lists and its table: the points from X and A and back, their
// extents and their order.

namespace zepo {

struct AppState;
struct PointList;

/// X and A into currentPoints (nothing when X is empty), then computeExtents.
void tableToPoints(AppState& app);
/// currentPoints as the editor shows X and A, where they differ: as tableToPoints, and empty
/// when X is. True when the point list changed.
bool matchPointsToTable(AppState& app);
/// currentPoints back into X and A (both counts become the point count), then refreshEditor.
void pointsToTable(AppState& app);
/// Extents over the valid points (element 0 alone for count 0 or 1), also handed to the
/// automatic scaling.
void computeExtents(AppState& app, PointList& list);
/// Sorts x ascending, carrying y along; saves backupPoints first. False when no temporary
/// memory could be had (nothing changed then).
bool sortPointsByX(AppState& app);

}  // namespace zepo
