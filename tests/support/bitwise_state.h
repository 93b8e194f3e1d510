#pragma once

// The table and the point list as undo must give them back: compared to the bit, field by
// field, so that -0.0 and NaN payloads count and padding does not.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "files/recovery_journal.h"
#include "model/data_table.h"
#include "model/point_list.h"

namespace zepo::test {

inline bool samePoints(const PointList& a, const PointList& b) {
    auto same = [](double x, double y) {
        return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
    };
    return std::memcmp(a.x, b.x, sizeof a.x) == 0 && std::memcmp(a.y, b.y, sizeof a.y) == 0 &&
           same(a.xMin, b.xMin) && same(a.xMax, b.xMax) && same(a.yMin, b.yMin) &&
           same(a.yMax, b.yMax) && a.count == b.count;
}

/// A copy of what undo restores.
struct TableAndPoints {
    std::unique_ptr<DataTable> table;
    std::unique_ptr<PointList> points;

    TableAndPoints(const DataTable& t, const PointList& p)
        : table(std::make_unique<DataTable>(t)), points(std::make_unique<PointList>(p)) {}
    bool same(const DataTable& t, const PointList& p) const {
        return sameTable(*table, t) && samePoints(*points, p);
    }
};

/// A NaN with the given payload bits.
inline double nanWithPayload(uint64_t payload) {
    return std::bit_cast<double>(uint64_t{0x7FF0000000000000} | payload);
}

}  // namespace zepo::test
