#pragma once

// The value-to-pixel mapping of the last drawing. Every drawing overwrites it; the plotter's
// mouse handling reads what the last one left.

#include <cstdint>

#include "model/data_table.h"
#include "platform/fixed_text.h"

namespace zepo {

class MathErrorHandler;

struct PixelPoint {
    int16_t x = 0;
    int16_t y = 0;
};

/// The value-to-pixel mapping of the last drawing.
struct DiagramState {
    int16_t plotLeft = 0, plotTop = 0, plotWidth = 0, plotHeight = 0;
    int16_t radiusX = 0, radiusY = 0;  ///< marker radius in device pixels
    int16_t pointCount = 0;
    int16_t scaleOk = 0;      ///< false until the first drawing that could set up both axes
    int16_t markerCode = 11;  ///< 1..12: shape and error-bar mode
    double xAbsError = 0, xRelError = 0, yAbsError = 0, yRelError = 0;  ///< relative as fractions
    int16_t ownSteps = 1;  ///< false while a printout takes the saved steps
    /// Axis limits; on a log axis the limits until finishMapping, their log10 afterwards.
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    double xScale = 0, yScale = 0;  ///< pixels per unit (per decade on a log axis)
    double xStep = 0, yStep = 0;    ///< major step (decades on a log axis)
    PixelPoint pointPixels[kMaxRows] = {};
    double savedXStep = 0, savedYStep = 0;
    /// The point list's extents as computeExtents left them.
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    /// Whether each axis is logarithmic in this drawing (the settings' log after scaleAxes).
    int16_t xLog = 0, yLog = 0;
    /// The caption of the curve drawn above the plot area, empty when none is shown (cp1252).
    FixedText<256> curveCaption;
};

/// The point list's extents, the inputs of the automatic scaling.
void setScalingInputs(DiagramState& state, double xMin, double xMax, double yMin, double yMax);

/// log10 of v; for v <= 0 the math-error handler's replacement (1.0 without a handler). NaN
/// stays NaN.
double checkedLog10(double v, MathErrorHandler* errors);

// Valid after a drawing with scaleOk that ran finishMapping. On a log axis a value <= 0 goes
// through checkedLog10 with errors.
int toPixelX(const DiagramState& state, double x, MathErrorHandler* errors = nullptr);
int toPixelY(const DiagramState& state, double y, MathErrorHandler* errors = nullptr);
double fromPixelX(const DiagramState& state, int px);
double fromPixelY(const DiagramState& state, int py);

}  // namespace zepo
