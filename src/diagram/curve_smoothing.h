#pragma once

// Fast Spline and Fast Bezier: smooth connections computed in device units and integers. The
// points are thinned to at most one per pixel column, every column between neighbours is
// interpolated with a four-point weighting, and a polyline goes through every third column.

#include <cstdint>
#include <memory>

namespace zepo {

class Canvas;

enum class SmoothingMode { FastSpline = 0, FastBezier = 1 };

/// The mapping after finishMapping (log limits as logarithms), the points and the plot area.
struct SmoothingInput {
    double xLow, xHigh, yLow, yHigh, xScale, yScale;
    bool xLog, yLog;
    int count;
    const double* x;
    const double* y;
    int L, T, W, H;
};

/// Draws on dc with its current pen; the caller clips to the plot area.
void drawSmoothCurve(Canvas& dc, SmoothingMode mode, const SmoothingInput& in);

/// A point of the working list: x a device column, y a device row in tenths of a pixel.
/// 32-bit y: rows far outside the plot (points beyond its top or bottom) do not fit 16 bits
/// once in tenths.
struct SmoothPoint {
    int32_t x = 0;
    int32_t y = 0;
};

/// The column buffers A and B (one y in tenths per device column, 0 in A meaning "no value
/// yet") and the fill state. Accesses outside the buffers are dropped.
struct ColumnFill {
    static std::unique_ptr<ColumnFill> create(int columns);
    int32_t columns = 0;
    std::unique_ptr<int32_t[]> a;
    std::unique_ptr<int32_t[]> b;
    int32_t next = 0;      ///< next column to fill
    int32_t previous = 0;  ///< y at the previous point
    int32_t at(int32_t k) const { return k >= 0 && k < columns ? a[k] : 0; }
};

/// Fills columns from the fill state up to X, linearly towards Y: into A where it is still
/// empty (+5, rounding for the later division by 10), else into B.
void fillLine(ColumnFill& fill, int32_t X, int32_t Y);
/// The curve from p1 to p2, bent by the neighbours p0 and p3: five weighted points between.
void fillSegment(ColumnFill& fill, const SmoothPoint& p0, const SmoothPoint& p1,
                 const SmoothPoint& p2, const SmoothPoint& p3);

}  // namespace zepo
