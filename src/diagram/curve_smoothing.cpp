/*
 * Draws a smooth curve through the data by filling one height per device column and joining every
 * third column with lines. drawSmoothCurve maps the points to columns and tenths of a pixel, sorts
 * and thins them, and adds an extrapolated point at each end. fillSegment then bends each stretch
 * through fillLine, which carries the next column and last height in ColumnFill from call to call.
 * FastSpline makes one pass over the points, FastBezier averages two interleaved passes.
 */
#include "diagram/curve_smoothing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "diagram/diagram_painter.h"
#include "model/data_table.h"
#include "platform/canvas.h"
#include "platform/device_coordinate.h"

namespace zepo {

namespace {

/// Rows in tenths stay within ten times the device range; beyond that no row is visible.
constexpr double kTenthsLimit = 327670.0;

// Clamping in double first keeps far-off rows within range of the integer conversion.
int32_t toTenths(double v) {
    return truncToInt32(std::clamp(v, -kTenthsLimit, kTenthsLimit));
}

struct Weights {
    int w0, w1, w2, w3;
};
// One row per intermediate point from p1 to p2, the later rows mirroring the earlier ones. With
// values 0, 10, 20, 30 the middle row gives (100 + 200 - 30 + 9) / 18 = 15.5, cut to 15.
constexpr Weights kWeights[5] = {
    {-2, 43, 3, 0}, {-2, 25, 9, -1}, {-1, 10, 10, -1}, {-1, 9, 25, -2}, {0, 3, 43, -2}};

int32_t weighted(const Weights& w, int32_t v0, int32_t v1, int32_t v2, int32_t v3) {
    const double S = w.w0 + w.w1 + w.w2 + w.w3;
    return truncToInt32(
        (double(w.w0) * v0 + double(w.w1) * v1 + double(w.w2) * v2 + double(w.w3) * v3 + S / 2) /
        S);
}

/// Collects the points inside the X range (the list at 1..n), returns n.
int collect(const SmoothingInput& in, SmoothPoint* list) {
    // Tenths of a pixel per Y unit. Rows grow downward, so yLow lands on base, the bottom edge,
    // and yHigh on the top edge.
    const double s10 = 10.0 * in.H / (in.yHigh - in.yLow);
    const double base = 10.0 * (in.T + in.H);
    const double xEnd = in.xHigh + 1 / in.xScale;  // one pixel beyond the right edge
    const int count = std::clamp(in.count, 0, kMaxRows);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // Zero, negative and NaN values have no usable logarithm and are left out on a log axis.
        if (in.xLog && !(in.x[i] > 0)) continue;
        if (in.yLog && !(in.y[i] > 0)) continue;
        const double xv = in.xLog ? std::log10(in.x[i]) : in.x[i];
        const double yv = in.yLog ? std::log10(in.y[i]) : in.y[i];
        // Written so that NaN fails too.
        if (!(xv >= in.xLow && xv <= xEnd) || std::isnan(yv)) continue;
        // Counting before storing leaves slot 0 free for the extrapolated start point; the array
        // is two longer than kMaxRows for it and the end point.
        ++n;
        list[n].y = toTenths(base + (in.yLow - yv) * s10);
        list[n].x = toDevice(in.L + (xv - in.xLow) * in.xScale);
    }
    return n;
}

/// At most one point per pixel column; returns the new n.
int thin(SmoothPoint* p, int n) {
    // Needs points sorted by x. The first and last point stay as they are, and those between are
    // averaged in place: columns 10, 11, 11, 12, 20 become 10, 11, 20. Writing never overtakes
    // reading, since each average uses up at least one point.
    int32_t b = p[1].x + 1;
    int w = 2;
    int j = 2;
    while (p[n].x - 1 >= b) {
        const int32_t limit = std::min(p[n].x, b + 1);
        if (j < n && p[j].x < limit) {
            // limit is at most b + 1, so the loop below takes at least one point and c cannot be 0
            // in the division.
            int32_t sx = 0, sy = 0, c = 0;
            for (; j < n && p[j].x <= b + 1; ++j, ++c) {
                sx += p[j].x;
                sy += p[j].y;
            }
            p[w++] = SmoothPoint{sx / c, sy / c};
        }
        ++b;
    }
    if (w > 2) {
        p[w] = p[n];
        n = w;
    }
    return n;
}

}  // namespace

std::unique_ptr<ColumnFill> ColumnFill::create(int columns) {
    std::unique_ptr<ColumnFill> fill(new (std::nothrow) ColumnFill);
    if (!fill || columns <= 0) return nullptr;
    fill->columns = columns;
    // The trailing () zeroes the buffers, which fillLine relies on to recognise an empty column.
    fill->a.reset(new (std::nothrow) int32_t[static_cast<std::size_t>(columns)]());
    fill->b.reset(new (std::nothrow) int32_t[static_cast<std::size_t>(columns)]());
    if (!fill->a || !fill->b) return nullptr;
    return fill;
}

// Example: next 10, previous 100, X 14 and Y 140 put 100 in column 10, 120 in column 12 and 140 in
// column 14. If X lies before next, no column is written but next still moves to X + 1.
void fillLine(ColumnFill& f, int32_t X, int32_t Y) {
    const int32_t s = f.next;
    const int64_t d = X - s > 1 ? int64_t(X) - s : 1;
    // Only the columns inside the buffers; the values do not depend on where the loop starts.
    const int32_t first = std::max(s, 0);
    const int32_t last = std::min(X, f.columns - 1);
    for (int32_t k = first; k <= last; ++k) {
        // 64-bit: the y difference times the column distance can pass 32 bits.
        const int32_t v =
            static_cast<int32_t>(f.previous + (int64_t(Y) - f.previous) * (int64_t(k) - s) / d);
        if (f.a[k] == 0)
            f.a[k] = v + 5;
        else
            f.b[k] = v;
    }
    f.next = X + 1;
    f.previous = Y;
}

void fillSegment(ColumnFill& f, const SmoothPoint& p0, const SmoothPoint& p1, const SmoothPoint& p2,
                 const SmoothPoint& p3) {
    // Starts one column after p1, because the segment that ended there has already filled p1's own
    // column.
    f.next = p1.x + 1;
    f.previous = p1.y;
    for (const Weights& w : kWeights)
        fillLine(f, weighted(w, p0.x, p1.x, p2.x, p3.x), weighted(w, p0.y, p1.y, p2.y, p3.y));
    fillLine(f, p2.x, p2.y);
}

void drawSmoothCurve(Canvas& dc, SmoothingMode mode, const SmoothingInput& in) {
    if (in.W <= 0 || in.H <= 0 || !in.x || !in.y) return;
    // The buffers are indexed by absolute device column, so their length includes the left offset
    // in.L.
    auto fill = ColumnFill::create(in.L + in.W + 7);
    if (!fill) return;

    std::array<SmoothPoint, kMaxRows + 2> p{};
    int n = collect(in, p.data());
    if (n < 4) return;
    std::sort(p.begin() + 1, p.begin() + n + 1,
              [](const SmoothPoint& a, const SmoothPoint& b) { return a.x < b.x; });
    n = thin(p.data(), n);
    // Too few points, or end slopes over no width: no curve.
    if (n < 4 || p[4].x == p[1].x || p[n].x == p[n - 3].x) return;

    // The end points lie up to five columns outside, on the slope across the four outermost
    // points. With p[1] at (100, 500) and p[4] at (130, 560), p[0] becomes (95, 490).
    p[0].x = p[1].x >= 5 ? p[1].x - 5 : 0;
    p[0].y = p[1].y - (5 * (p[4].y - p[1].y)) / (p[4].x - p[1].x);
    p[n + 1].x = std::min(p[n].x + 5, 32000);
    p[n + 1].y = p[n].y + (5 * (p[n].y - p[n - 3].y)) / (p[n].x - p[n - 3].x);

    ColumnFill& f = *fill;
    if (mode == SmoothingMode::FastSpline) {
        // Leads in from p[0] to p[1]; as p[0] has no left neighbour it is passed twice. The last
        // segment does the same with p[n + 1].
        fillSegment(f, p[0], p[0], p[1], p[2]);
        fillSegment(f, p[0], p[1], p[2], p[3]);
        for (int s = 1; s <= n - 2; ++s)
            fillSegment(f, p[s], p[s + 1], p[s + 2], p[s + 3]);
        fillSegment(f, p[n - 1], p[n], p[n + 1], p[n + 1]);
    } else {
        // Each segment skips a point, so the even and the odd points form two curves over the same
        // columns. The first to reach a column lands in A, the second in B, and the loop at the
        // end averages them.
        fillSegment(f, p[0], p[0], p[2], p[4]);
        fillSegment(f, p[0], p[1], p[3], p[5]);
        for (int s = 6; s <= n + 1; ++s)
            fillSegment(f, p[s - 6], p[s - 4], p[s - 2], p[s]);
        fillSegment(f, p[n - 4], p[n - 2], p[n], p[n + 1]);
        fillSegment(f, p[n - 3], p[n - 1], p[n + 1], p[n + 1]);
        for (int32_t k = std::max(p[1].x, 0); k <= std::min(p[n].x, f.columns - 1); ++k)
            f.a[k] = (f.a[k] + f.b[k]) / 2;
    }

    const int32_t top = 10 * in.T;
    const int32_t bottom = 10 * (in.T + in.H);
    const int32_t x1 = p[1].x;
    const int32_t xn = p[n].x;
    int32_t prev = std::clamp(f.at(x1 + 1), top, bottom);
    drawLine(dc, x1 + 1, prev / 10, x1 + 1, prev / 10);
    for (int32_t k = x1 + 2; k <= xn; k += 3) {
        const int32_t v = std::clamp(f.at(k), top, bottom + 1);
        drawLine(dc, k - 3, prev / 10, k, v / 10);
        prev = v;
    }
    // Steps of three can stop up to two columns short of xn, so a last line closes the gap.
    const int32_t v = std::clamp(f.at(xn), top, bottom);
    drawLine(dc, xn, prev / 10, xn + 1, v / 10);
}

}  // namespace zepo
