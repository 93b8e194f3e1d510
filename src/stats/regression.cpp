#include "stats/regression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/point_list.h"
#include "platform/replace_all.h"

namespace zepo {
namespace {

/// A coordinate as the fit sees it: its natural logarithm on a logarithmic side.
double transformed(bool logarithmic, double value) {
    return logarithmic ? std::log(value) : value;
}

/// The common scheme over (u, v); a from k by e^k when expA. Quv, Quu and Qvv are the sums
/// of the products of the deviations from the means: the same values as Suv - Su*Sv/n and
/// its kin, without their cancellation when the values lie far from 0 (time stamps, say),
/// which can leave a negative Quu or an R above 100. Fewer than two points, a single x value,
/// and sums that overflow or meet a NaN give ok = false, never a division by zero.
RegressionFit fit(const RegressionPoints& p, bool logU, bool logV, bool expA, bool absRatio) {
    const std::size_t n = std::min(p.x.size(), p.y.size());
    RegressionFit r;
    if (n < 2) return r;
    const double count = static_cast<double>(n);
    double su = 0, sv = 0;
    bool allUEqual = true, allVEqual = true;
    const double u0 = transformed(logU, p.x[0]), v0 = transformed(logV, p.y[0]);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = transformed(logU, p.x[i]);
        const double v = transformed(logV, p.y[i]);
        su += u;
        sv += v;
        allUEqual = allUEqual && u == u0;
        allVEqual = allVEqual && v == v0;
    }
    const double meanU = su / count, meanV = sv / count;
    double quv = 0, quu = 0, qvv = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double du = transformed(logU, p.x[i]) - meanU;
        const double dv = transformed(logV, p.y[i]) - meanV;
        quv += du * dv;
        quu += du * du;
        qvv += dv * dv;
    }
    if (!std::isfinite(quv) || !std::isfinite(quu) || !std::isfinite(qvv)) return r;
    if (allUEqual || !(quu > 0)) return r;
    r.b = quv / quu;
    const double k = meanV - r.b * meanU;
    r.a = expA ? std::exp(k) : k;
    if (allVEqual || !(qvv > 0)) {
        r.R = 100.0;  // a flat curve through every point, though the correlation is 0 / 0
    } else {
        const double ratio = quv * quv / (quu * qvv);
        r.R = 100.0 * std::sqrt(absRatio ? std::fabs(ratio) : ratio);
    }
    r.ok = std::isfinite(r.a) && std::isfinite(r.b) && std::isfinite(r.R);
    return r;
}

std::string format(const char* pattern, double first, double second) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, first, second);
    return buffer;
}

std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

RegressionPoints regressionPoints(const PointList& points) {
    const auto n = static_cast<std::size_t>(std::clamp<int>(points.count, 0, kMaxRows));
    return {std::span<const double>(points.x, n),
            std::span<const double>(points.y, n),
            points.xMin,
            points.xMax,
            points.yMin,
            points.yMax};
}

namespace {

/// A fit refused before any sum; outsideDomain only when the reason it names is the cause: a
/// NaN extent fails the condition without being <= 0, and fewer than two points fail anyway.
RegressionFit refused(const RegressionPoints& points, bool reasonHolds) {
    RegressionFit r;
    r.outsideDomain = reasonHolds && std::min(points.x.size(), points.y.size()) >= 2;
    return r;
}

}  // namespace

RegressionFit linearRegression(const RegressionPoints& points, LastDrawing drawing) {
    if (drawing == LastDrawing::Unscaled) return refused(points, true);
    return fit(points, false, false, false, true);
}

RegressionFit powerRegression(const RegressionPoints& points) {
    if (!(points.xMin > 0 && points.yMin > 0))
        return refused(points, points.xMin <= 0 || points.yMin <= 0);
    return fit(points, true, true, true, false);
}

RegressionFit exponentialRegression(const RegressionPoints& points) {
    if (!(points.yMin > 0)) return refused(points, points.yMin <= 0);
    return fit(points, false, true, true, false);
}

RegressionFit logarithmicRegression(const RegressionPoints& points) {
    if (!(points.xMin > 0)) return refused(points, points.xMin <= 0);
    return fit(points, true, false, false, false);
}

RegressionFit computeRegression(RegressionKind kind, const RegressionPoints& points,
                                LastDrawing drawing) {
    switch (kind) {
        case RegressionKind::Linear:
            return linearRegression(points, drawing);
        case RegressionKind::Power:
            return powerRegression(points);
        case RegressionKind::Exponential:
            return exponentialRegression(points);
        case RegressionKind::Logarithmic:
            return logarithmicRegression(points);
    }
    return {};
}

std::string regressionEquation(RegressionKind kind, const RegressionFit& f) {
    std::string text;
    switch (kind) {
        case RegressionKind::Linear:
            text = format("y=%1.3lf*x+%1.3lf", f.b, f.a);
            break;
        case RegressionKind::Power:
            return format("y=%1.3lfx^%1.3lf", f.a, f.b);
        case RegressionKind::Exponential:
            return format("y=%1.3lfe^(%1.3lf*x)", f.a, f.b);
        case RegressionKind::Logarithmic:
            text = format("y=%1.3lf+%1.3lf ln x", f.a, f.b);
            break;
    }
    replaceAll(text, "+-", "-");
    return text;
}

std::string regressionLine(RegressionKind kind, const RegressionFit& f) {
    static const char* const kFailure[] = {"LIN: unberechenbar", "POT: unberechenbar: X<=,Y<=0",
                                           "EXP: unberechenbar: Y<=0", "LOG: unberechenbar: X<=0"};
    static const char* const kPrefix[] = {"LIN", "POT", "EXP", "LOG"};
    const auto index = static_cast<std::size_t>(kind);
    // A single point or an infinity is no value <= 0: then the name alone.
    if (!f.ok)
        return f.outsideDomain ? kFailure[index] : kPrefix[index] + std::string(": unberechenbar");
    // The caption's equation with "y(x)=" for "y=": the same numbers, the same "+-" rule.
    std::string equation = regressionEquation(kind, f);
    equation.replace(0, 2, "y(x)=");
    return std::string(kPrefix[index]) + format(": R= %5.1lf%% - ", f.R) + equation;
}

}  // namespace zepo
