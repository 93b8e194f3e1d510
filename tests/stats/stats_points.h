#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "model/point_list.h"
#include "state/app_state.h"
#include "table/point_transfer.h"

namespace zepo::test {

/// currentPoints set to (x, y) with its extents computed, as a load would leave it.
inline void setCurrentPoints(AppState& app, const std::vector<double>& x,
                             const std::vector<double>& y) {
    PointList& p = *app.currentPoints;
    p.count = static_cast<int16_t>(std::min(x.size(), y.size()));
    std::copy(x.begin(), x.begin() + p.count, p.x);
    std::copy(y.begin(), y.begin() + p.count, p.y);
    computeExtents(app, p);
}

/// Point lists that no fit can use, for the places that must survive them.
struct PointListCase {
    const char* name;
    std::vector<double> x, y;
};

inline std::vector<PointListCase> unusablePointLists() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    return {
        {"no points", {}, {}},
        {"one point", {2}, {3}},
        {"equal x", {2, 2, 2}, {1, 2, 3}},
        {"NaN", {1, 2, nan}, {1, nan, 3}},
        {"infinities", {1, inf, 3}, {-inf, 2, 3}},
    };
}

}  // namespace zepo::test
