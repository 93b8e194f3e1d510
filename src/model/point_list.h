/*
 * Holds points as parallel x and y arrays of fixed size, with extents and count.
 */
#pragma once

#include <cstdint>

#include "model/data_table.h"

namespace zepo {

struct PointList {
    double x[kMaxRows] = {};
    double y[kMaxRows] = {};
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int16_t count = 0;  ///< 0..1000
};

void copyPointList(PointList& destination, const PointList& source);

}  // namespace zepo
