/*
 * Moves points between the first two table columns and the application's current point list, and
 * derives extents and order from that list. Both ways in from the table end in computeExtents, so
 * the scaling inputs follow the new points. The functions that take only the application state
 * change nothing until dataReady() holds.
 */
#include "table/point_transfer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "state/app_state.h"
#include "table/editor_flows.h"

namespace zepo {

// Column 0's count alone decides how many rows are taken; column 1 supplies as many values,
// whatever its own count says.
void tableToPoints(AppState& app) {
    if (!app.dataReady()) return;
    const DataTable& t = *app.table;
    PointList& p = *app.currentPoints;
    const int n = std::clamp<int>(t[0].count, 0, kMaxRows);
    if (n == 0) return;
    std::copy_n(t[0].values, n, p.x);
    std::copy_n(t[1].values, n, p.y);
    p.count = static_cast<int16_t>(n);
    computeExtents(app, p);
}

bool matchPointsToTable(AppState& app) {
    if (!app.dataReady()) return false;
    const DataTable& t = *app.table;
    PointList& p = *app.currentPoints;
    const int n = std::clamp<int>(t[0].count, 0, kMaxRows);
    const auto bytes = static_cast<std::size_t>(n) * sizeof(double);
    // Comparing bytes rather than doubles lets a stored NaN match its own copy, so it is not
    // reported as a change on each call.
    if (p.count == n && std::memcmp(p.x, t[0].values, bytes) == 0 &&
        std::memcmp(p.y, t[1].values, bytes) == 0)
        return false;
    // tableToPoints returns early for an empty X and would keep the old points. Element 0 is
    // zeroed because computeExtents reads it even at count 0.
    if (n == 0) {
        p.count = 0;
        p.x[0] = p.y[0] = 0;
        computeExtents(app, p);
    } else {
        tableToPoints(app);
    }
    return true;
}

void pointsToTable(AppState& app) {
    if (!app.dataReady()) return;
    DataTable& t = *app.table;
    const PointList& p = *app.currentPoints;
    const int n = std::clamp<int>(p.count, 0, kMaxRows);
    std::copy_n(p.x, n, t[0].values);
    std::copy_n(p.y, n, t[1].values);
    t[0].count = static_cast<int16_t>(n);
    t[1].count = static_cast<int16_t>(n);
    refreshEditor(app);
}

void computeExtents(AppState& app, PointList& list) {
    const int n = std::clamp<int>(list.count, 0, kMaxRows);
    list.xMin = list.xMax = list.x[0];
    list.yMin = list.yMax = list.y[0];
    for (int i = 1; i < n; ++i) {
        list.xMin = std::min(list.xMin, list.x[i]);
        list.xMax = std::max(list.xMax, list.x[i]);
        list.yMin = std::min(list.yMin, list.y[i]);
        list.yMax = std::max(list.yMax, list.y[i]);
    }
    setScalingInputs(app.diagramState, list.xMin, list.xMax, list.yMin, list.yMax);
}

bool sortPointsByX(AppState& app) {
    if (!app.dataReady()) return false;
    PointList& p = *app.currentPoints;
    const int n = std::clamp<int>(p.count, 0, kMaxRows);
    std::unique_ptr<std::pair<double, double>[]> pairs(new (std::nothrow)
                                                           std::pair<double, double>[n ? n : 1]);
    if (!pairs) return false;
    // Saved only once the memory is there, so a false return leaves the backup untouched too.
    copyPointList(*app.backupPoints, p);
    for (int i = 0; i < n; ++i)
        pairs[i] = {p.x[i], p.y[i]};
    // Compare by x alone; a NaN compares equal to everything, which keeps the order strict-weak
    // enough for std::sort only if NaNs are kept apart: sort them to the end first.
    auto* end = std::stable_partition(pairs.get(), pairs.get() + n,
                                      [](const auto& a) { return a.first == a.first; });
    // For x = 3, NaN, 1 the partition gives 3, 1, NaN and the sort 1, 3, NaN. Points with equal x
    // may change places.
    std::sort(pairs.get(), end, [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < n; ++i) {
        p.x[i] = pairs[i].first;
        p.y[i] = pairs[i].second;
    }
    return true;
}

}  // namespace zepo
