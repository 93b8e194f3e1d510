#pragma once

// From the point list and the axis options to one value-to-pixel mapping per axis: error
// values, data range with error bars, feasibility, margins, manual limits, rounded limits and
// major steps. Every drawing recomputes it into DiagramState.

#include <cstdint>
#include <string_view>

namespace zepo {

struct AxisOptions;
struct DiagramSettings;
struct DiagramState;
class MathErrorHandler;
struct PointList;

struct AxisScale {
    double low = 0;
    double high = 0;
    double step = 0;   ///< major step (decades on a log axis)
    double scale = 0;  ///< pixels per unit (per decade on a log axis)
};

/// Limits rounded outward to the minor step, and a major step of about 60 to 1000 screen
/// pixels. N is the axis length in physical pixels, pixelRatio physical pixels to a screen
/// pixel (the choice is the same at every ratio); low < high.
AxisScale linearScale(int N, double low, double high, MathErrorHandler* errors = nullptr,
                      double pixelRatio = 1.0);
/// The same on a decimal-logarithmic axis: limits rounded to their leading digit, a step of
/// 1 or 10 decades. low > 0; a logarithm that fails goes to errors.
AxisScale logScale(int N, double low, double high, MathErrorHandler* errors = nullptr);

/// Marker shape and error-bar mode in one number, 1 to 12.
int16_t markerCodeFor(const DiagramSettings& settings);
/// The number at the start of an error text ("%lf"); 0 when it does not start with one.
double errorValueOf(std::string_view text);

/// Needs plotWidth, plotHeight and pointCount set. Sets markerCode, the error values, scaleOk
/// and, when scaleOk, limits, steps and scales of both axes. May clear log in the settings.
/// Steps and limits are chosen on the screen's pixels, pixelRatio physical pixels each.
void scaleAxes(DiagramSettings& settings, const PointList& points, DiagramState& state,
               MathErrorHandler* errors = nullptr, double pixelRatio = 1.0);
/// After the axes are drawn: keeps the steps, takes the logarithms of log limits and sets the
/// final scales.
void finishMapping(DiagramState& state, MathErrorHandler* errors = nullptr);

}  // namespace zepo
