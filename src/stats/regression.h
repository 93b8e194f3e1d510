#pragma once

// The four least-squares fits of the diagram's points: linear y = b*x + a, power y = a*x^b,
// exponential y = a*e^(b*x) and logarithmic y = a + b*ln x, each with its correlation R.

#include <span>
#include <string>

namespace zepo {

struct PointList;

enum class RegressionKind { Linear, Power, Exponential, Logarithmic };

struct RegressionFit {
    bool ok = false;  ///< false: a, b and R mean nothing
    double a = 0;
    double b = 0;
    double R = 0;  ///< correlation in percent, 0 to 100
    /// Not computable because the extents hold a value <= 0 (the linear fit: no scale), the
    /// reason the failure text names; false when the fit failed for another cause.
    bool outsideDomain = false;
};

/// The points of a fit with the extents computeExtents left; x and y have the same length n.
struct RegressionPoints {
    std::span<const double> x;
    std::span<const double> y;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

/// The first count points of the list with its stored extents.
RegressionPoints regressionPoints(const PointList& points);

/// Whether the last drawing of the diagram could set up its scale (its scaleOk).
enum class LastDrawing { Unscaled, Scaled };

/// Computable only while the last drawing of the diagram had a scale.
RegressionFit linearRegression(const RegressionPoints& points, LastDrawing drawing);
/// Computable only if xMin > 0 and yMin > 0.
RegressionFit powerRegression(const RegressionPoints& points);
/// Computable only if yMin > 0.
RegressionFit exponentialRegression(const RegressionPoints& points);
/// Computable only if xMin > 0.
RegressionFit logarithmicRegression(const RegressionPoints& points);
RegressionFit computeRegression(RegressionKind kind, const RegressionPoints& points,
                                LastDrawing drawing);

/// The equation as the diagram's caption writes it, "y=2.000*x-1.000" (cp1252).
std::string regressionEquation(RegressionKind kind, const RegressionFit& fit);
/// The dialog line of a fit: "LIN: R= 100.0% - y(x)=2.000*x+1.000", or the failure text.
std::string regressionLine(RegressionKind kind, const RegressionFit& fit);

}  // namespace zepo
