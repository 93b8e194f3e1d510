#include "stats/regression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/replace_all.h"
#include "table/point_list.h"

namespace zepo {
namespace {

/// u and v of point i in the fit's transformed coordinates.
double transformed(bool logarithmic, double value) {
    return logarithmic ? std::log(value) : value;
}

/// The common scheme over (u, v); a from k by e^k when expA. Fewer than two points, a single
/// x value, and sums that overflow or meet a NaN give ok = false instead of a division by zero
/// or a NaN result.
RegressionFit fit(const RegressionPoints& p, bool logU, bool logV, bool expA, bool absRatio) {
    const std::size_t n = std::min(p.x.size(), p.y.size());
    RegressionFit r;
    if (n < 2) return r;
    double su = 0, sv = 0, suv = 0, suu = 0, svv = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = transformed(logU, p.x[i]);
        const double v = transformed(logV, p.y[i]);
        su += u;
        sv += v;
        suv += u * v;
        suu += u * u;
        svv += v * v;
    }
    const double count = static_cast<double>(n);
    const double quv = suv - su * sv / count;
    const double quu = suu - su * su / count;
    const double qvv = svv - sv * sv / count;
    if (!std::isfinite(quv) || !std::isfinite(quu) || !std::isfinite(qvv) || !(quu > 0)) return r;
    r.b = quv / quu;
    const double k = sv / count - r.b * su / count;
    r.a = expA ? std::exp(k) : k;
    // All v equal: the curve passes through every point, though the correlation is 0/0.
    if (qvv > 0) {
        const double ratio = quv * quv / (quu * qvv);
        r.R = 100.0 * std::sqrt(absRatio ? std::fabs(ratio) : ratio);
    } else {
        r.R = 100.0;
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

RegressionFit linearRegression(const RegressionPoints& points, bool scaleOk) {
    if (!scaleOk) return {};
    return fit(points, false, false, false, true);
}

RegressionFit powerRegression(const RegressionPoints& points) {
    if (!(points.xMin > 0 && points.yMin > 0)) return {};
    return fit(points, true, true, true, false);
}

RegressionFit exponentialRegression(const RegressionPoints& points) {
    if (!(points.yMin > 0)) return {};
    return fit(points, false, true, true, false);
}

RegressionFit logarithmicRegression(const RegressionPoints& points) {
    if (!(points.xMin > 0)) return {};
    return fit(points, true, false, false, false);
}

RegressionFit computeRegression(RegressionKind kind, const RegressionPoints& points, bool scaleOk) {
    switch (kind) {
        case RegressionKind::Linear:
            return linearRegression(points, scaleOk);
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
    if (!f.ok) return kFailure[index];
    // The caption's equation with "y(x)=" for "y=": the same numbers, the same "+-" rule.
    std::string equation = regressionEquation(kind, f);
    equation.replace(0, 2, "y(x)=");
    return std::string(kPrefix[index]) + format(": R= %5.1lf%% - ", f.R) + equation;
}

}  // namespace zepo
