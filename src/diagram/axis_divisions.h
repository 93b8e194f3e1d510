#pragma once

// Tick marks on both opposite edges of the plot area, grid lines across it, and the values
// beside them, in the diagram's number notation (decimal comma, the letter O for every zero).
// They draw with the pen and font the renderer selected.

#include <string>

namespace zepo {

struct AxisOptions;
struct DiagramPainter;

// low, high, step and scale as scaleAxes left them (a log axis passes its limits, not their
// logarithms); L, T, W, H the plot area; r the tick radius (radiusY across an X axis, radiusX
// across a Y axis).
void drawLinearXAxis(DiagramPainter& p, const AxisOptions& axis, int r, double low, double high,
                     double step, double scale, int L, int T, int W, int H);
void drawLinearYAxis(DiagramPainter& p, const AxisOptions& axis, int r, double low, double high,
                     double step, double scale, int L, int T, int W, int H);
void drawLogXAxis(DiagramPainter& p, const AxisOptions& axis, int r, double low, double high,
                  double step, double scale, int L, int T, int W, int H);
void drawLogYAxis(DiagramPainter& p, const AxisOptions& axis, int r, double low, double high,
                  double step, double scale, int L, int T, int W, int H);

/// The text of a division at value on a linear axis with the given step: as many decimals as
/// the step needs.
std::string formatAxisValue(double step, double value);
/// The printf format formatAxisValue uses for the divisions of step.
const char* axisValueFormat(double step);
/// formatAxisValue with the format of its step worked out before.
std::string formatAxisValueAs(const char* format, double value);
/// "0.5" becomes "O,5", "-.5" "-O,5", "100" "1OO", and anything that reads as 0 "O".
void toDisplayNumber(std::string& text);

}  // namespace zepo
