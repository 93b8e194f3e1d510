#include "diagram/added_point.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "diagram/diagram_rendering.h"
#include "model/data_table.h"
#include "model/diagram_settings.h"
#include "model/diagram_state.h"
#include "model/point_list.h"

namespace zepo {
namespace {

/// Everything but the points is mapped alike.
bool sameMapping(const DiagramState& a, const DiagramState& b) {
    return a.plotLeft == b.plotLeft && a.plotTop == b.plotTop && a.plotWidth == b.plotWidth &&
           a.plotHeight == b.plotHeight && a.radiusX == b.radiusX && a.radiusY == b.radiusY &&
           a.markerCode == b.markerCode && a.xAbsError == b.xAbsError &&
           a.xRelError == b.xRelError && a.yAbsError == b.yAbsError && a.yRelError == b.yRelError &&
           a.ownSteps == b.ownSteps && a.xLow == b.xLow && a.xHigh == b.xHigh && a.yLow == b.yLow &&
           a.yHigh == b.yHigh && a.xScale == b.xScale && a.yScale == b.yScale &&
           a.xStep == b.xStep && a.yStep == b.yStep && a.xLog == b.xLog && a.yLog == b.yLog;
}

/// Drawn through all points, or over them from another column.
bool drawsThroughAllPoints(const DiagramSettings& d, const DataTable* table) {
    if (d.Kurve && (d.Exakt || d.Gemittel)) return true;
    if (d.Regress || d.Rfunk) return true;
    if (!table) return false;
    for (int k = 2; k < kColumnCount; ++k)
        if ((*table)[k].count > 0 && isPlotted(*table, k)) return true;
    return false;
}

}  // namespace

std::optional<Rect> addedPointArea(const DiagramSettings& d, const DataTable* table,
                                   const PointList& points, const DiagramState& before,
                                   const DiagramState& after) {
    // Log axes may raise math errors, which a second drawing would raise again.
    if (!before.scaleOk || !after.scaleOk || after.xLog || after.yLog) return std::nullopt;
    const int n = after.pointCount;
    if (n < 1 || n != before.pointCount + 1 || n > points.count || !sameMapping(before, after))
        return std::nullopt;
    if (drawsThroughAllPoints(d, table)) return std::nullopt;
    for (int i = 0; i + 1 < n; ++i)
        if (before.pointPixels[i].x != after.pointPixels[i].x ||
            before.pointPixels[i].y != after.pointPixels[i].y)
            return std::nullopt;

    // The marker: its radius, or its error bars where they reach further (bars that would
    // leave the plot area leave the marker out, inside the same box); two pixels more for the
    // dot of shape 9 and the end points that lines leave out.
    const PixelPoint p = after.pointPixels[n - 1];
    const LinearErrorBars bars = linearErrorBars(after, points.x[n - 1], points.y[n - 1]);
    const int64_t across = std::max<int64_t>({after.radiusX, after.radiusY, bars.across}) + 2;
    const int64_t up = std::max<int64_t>({after.radiusX, after.radiusY, bars.up}) + 2;
    int64_t left = p.x - across, right = p.x + across + 1, top = p.y - up, bottom = p.y + up + 1;
    if (d.Kurve && d.Linear && n >= 2) {
        // The segment from the point before, which the previous drawing ended short of.
        const PixelPoint q = after.pointPixels[n - 2];
        left = std::min<int64_t>(left, q.x - 1);
        right = std::max<int64_t>(right, q.x + 2);
        top = std::min<int64_t>(top, q.y - 1);
        bottom = std::max<int64_t>(bottom, q.y + 2);
    }
    // Only inside the plot area: its frame and divisions stay.
    const Rect plot{after.plotLeft, after.plotTop, after.plotLeft + after.plotWidth,
                    after.plotTop + after.plotHeight};
    const Rect area{int(std::max<int64_t>(left, plot.left)), int(std::max<int64_t>(top, plot.top)),
                    int(std::min<int64_t>(right, plot.right)),
                    int(std::min<int64_t>(bottom, plot.bottom))};
    if (area.left >= area.right || area.top >= area.bottom) return Rect{};
    return area;
}

}  // namespace zepo
