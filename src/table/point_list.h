#pragma once

#include <cstdint>

#include "table/data_table.h"

namespace zepo {

struct PointList {
    double x[kMaxRows] = {};
    double y[kMaxRows] = {};
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int16_t count = 0;  ///< 0..1000
};

struct AppState;

/// X and A into currentPoints (nothing when X is empty), then computeExtents.
void tableToPoints(AppState& app);
/// currentPoints back into X and A (both counts become the point count), then refreshEditor.
void pointsToTable(AppState& app);
void copyPointList(PointList& destination, const PointList& source);
/// Extents over the valid points (element 0 alone for count 0 or 1), also handed to the
/// automatic scaling.
void computeExtents(AppState& app, PointList& list);
/// Sorts x ascending, carrying y along; saves backupPoints first. False when no temporary
/// memory could be had (nothing changed then).
bool sortPointsByX(AppState& app);

}  // namespace zepo
