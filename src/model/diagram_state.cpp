/*
 * Converts between data values and device pixels using the limits and scales held in the state. On
 * a log axis the limits are decades, so the forward pair takes log10 first and the inverse pair
 * raises 10 to the result.
 */
#include "model/diagram_state.h"

#include <cmath>

#include "model/math_error_handler.h"
#include "platform/device_coordinate.h"

namespace zepo {

void setScalingInputs(DiagramState& state, double xMin, double xMax, double yMin, double yMax) {
    state.xMin = xMin;
    state.xMax = xMax;
    state.yMin = yMin;
    state.yMax = yMax;
}

double checkedLog10(double v, MathErrorHandler* errors) {
    if (std::isnan(v)) return v;
    if (v > 0) return std::log10(v);
    return errors ? errors->mathError("log10") : 1.0;
}

int toPixelX(const DiagramState& s, double x, MathErrorHandler* errors) {
    const double v = s.xLog ? checkedLog10(x, errors) : x;
    return toDevice(s.plotLeft + (v - s.xLow) * s.xScale);
}

int toPixelY(const DiagramState& s, double y, MathErrorHandler* errors) {
    const double v = s.yLog ? checkedLog10(y, errors) : y;
    return toDevice(s.plotTop + s.plotHeight + (s.yLow - v) * s.yScale);
}

double fromPixelX(const DiagramState& s, int px) {
    const double v = s.xLow + (px - s.plotLeft) / s.xScale;
    return s.xLog ? std::pow(10.0, v) : v;
}

double fromPixelY(const DiagramState& s, int py) {
    // Measured from the top edge, where yHigh lies, while toPixelY measures from the bottom; they
    // agree only if yScale equals plotHeight / (yHigh - yLow).
    const double v = s.yHigh - (py - s.plotTop) / s.yScale;
    return s.yLog ? std::pow(10.0, v) : v;
}

}  // namespace zepo
