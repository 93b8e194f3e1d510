/*
 * Turns data ranges into axis limits, major steps and pixel scales. scaleAxes widens the ranges by
 * error bars and margins, picks rounded limits for each axis through linearScale or logScale, then
 * puts manual limits and saved steps over the result. Everything is left in DiagramState, with
 * scaleOk telling whether the rest may be used. finishMapping belongs after the axes are drawn,
 * because it replaces log limits by their logarithms.
 */
#include "diagram/axis_scaling.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/diagram_settings.h"
#include "model/diagram_state.h"
#include "model/point_list.h"

namespace zepo {

namespace {

// Dividing a decimal logarithm by this gives the logarithm to base 12, so a power of ten chosen
// with it moves up at 12 instead of 10.
const double kLog12 = std::log10(12.0);

bool finite(double v) {
    return std::isfinite(v);
}

/// xLow, xHigh (or yLow, yHigh) of the points with their error bars. Point 0 counts even in
/// an empty list.
void rangeWithErrors(const double* values, int count, double rel, double abs, double& low,
                     double& high) {
    const int n = count > 0 ? count : 1;
    for (int i = 0; i < n; ++i) {
        // A nonzero relative error takes precedence over the absolute one: rel 0.1 at value 50
        // gives a bar of 5 each way, whatever abs holds.
        const double e = rel != 0 ? std::fabs(rel * values[i]) : std::fabs(abs);
        const double lo = values[i] - e;
        const double hi = values[i] + e;
        if (i == 0 || lo < low) low = lo;
        if (i == 0 || hi > high) high = hi;
    }
}

AxisScale scaleOf(int N, double low, double high, bool log, MathErrorHandler* errors,
                  double pixelRatio) {
    return log ? logScale(N, low, high, errors) : linearScale(N, low, high, errors, pixelRatio);
}

// Runs after the rounding in scaleOf and puts back the exact typed limits and step, so the pixel
// scale has to be worked out again from them.
void applyManual(const AxisOptions& axis, int N, bool log, double& low, double& high, double& step,
                 double& scale, MathErrorHandler* errors) {
    low = axis.umn;
    high = axis.umx;
    step = axis.uein;
    scale = log ? N / (checkedLog10(high, errors) - checkedLog10(low, errors)) : N / (high - low);
}

}  // namespace

// Example: N = 400, limits 0 to 10 and ratio 1 give d of about 9.95 and a first step of 1, about
// 40 pixels. It is halved to 20 pixels for being under 400, then doubled back for being under 30.
// The minor step is 0.2, the limits stay 0 and 10, and scale is 40.
AxisScale linearScale(int N, double low, double high, MathErrorHandler* errors, double pixelRatio) {
    // Below two pixels the one-pixel shrink means nothing; the steps are chosen as for two.
    const double screenPixels = pixelRatio > 1.0 ? N / pixelRatio : N;
    const double n = screenPixels < 2 ? 2.0 : screenPixels;
    // Pulling both limits in by about a pixel keeps data that barely passes a minor step from
    // adding another whole step to the axis.
    const double low1 = low + (high - low) / n;
    const double high1 = high - (high - low1) / n;
    const double d = high1 - low1;

    const double logD = checkedLog10(d, errors);
    const double m = std::floor(logD / kLog12);
    const double o = std::floor(logD);
    // The base 12 exponent falls behind the decimal one for large ranges; once they differ by more
    // than one, the decimal exponent is used.
    const double t = std::pow(10.0, std::fabs(m - o) <= 1 ? m : o);

    const double u = n / d;
    double v = t;
    if (u * v > 1000) v /= 2;
    if (u * v < 400) v /= 2;
    if (u * v < 30) v *= 2;

    const double w = 0.2 * v;
    AxisScale s;
    // Rounds outward with a tolerance of a hundredth of a minor step: a high1 / w of 49.875 goes
    // up to 50, but 49.005 stays at 49.
    s.high = w * std::floor(high1 / w + 0.99);
    s.low = w * std::floor(low1 / w + 0.01);
    s.step = 5 * w;
    s.scale = N / (s.high - s.low);
    return s;
}

// Example: 3 to 250 gives G = 3 and L = 0, a step of one decade and limits 3 and 300, so scale is
// N / 2.
AxisScale logScale(int N, double low, double high, MathErrorHandler* errors) {
    const double G = std::floor(checkedLog10(high, errors) + 0.99);
    const double L = std::floor(checkedLog10(low, errors));
    const double span = checkedLog10(G - L, errors);
    // A is the exponent of the step in decades. Ten decades between L and G still give A = 0, a
    // step of one decade; thirteen give A = 1, a step of ten.
    double A = std::floor(span / kLog12);
    if (std::fabs(A - std::floor(span)) > 1) A = std::floor(span);

    AxisScale s;
    s.step = std::pow(10.0, A);
    s.high = std::floor(high * std::pow(10.0, 1 - G) + 0.99) * std::pow(10.0, G - 1);
    // The extra 0.001 in the exponent raises the value by about 0.2 percent, so that a low such as
    // 0.3 does not drop to the digit 2 through rounding error.
    s.low = std::floor(low * std::pow(10.0, 0.001 - L)) * std::pow(10.0, L);
    s.scale = N / (checkedLog10(s.high, errors) - checkedLog10(s.low, errors));
    return s;
}

// k counts the axes whose n is 0, and each one lowers the code by 4: codes 9 to 12 mean none, 5 to
// 8 one, 1 to 4 both. If several shapes are set the first test wins; with no shape the code is 11
// whatever n holds.
int16_t markerCodeFor(const DiagramSettings& d) {
    const int k = (d.xAxis.n == 0) + (d.yAxis.n == 0);
    if (d.Kreuz) return static_cast<int16_t>(12 - 4 * k);
    if (d.Raute) return static_cast<int16_t>(11 - 4 * k);
    if (d.Kreis) return static_cast<int16_t>(10 - 4 * k);
    if (d.Punkt) return static_cast<int16_t>(9 - 4 * k);
    return 11;
}

double errorValueOf(std::string_view text) {
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return end == s.c_str() ? 0.0 : v;
}

void scaleAxes(DiagramSettings& d, const PointList& p, DiagramState& s, MathErrorHandler* errors,
               double pixelRatio) {
    s.markerCode = markerCodeFor(d);

    // Cleared first so that an error switched off leaves no value from the previous drawing.
    // Relative errors are entered in percent: "5" becomes 0.05.
    s.xAbsError = s.xRelError = s.yAbsError = s.yRelError = 0;
    if (d.xAxis.r) s.xRelError = errorValueOf(d.xAxis.rel.view()) / 100;
    if (d.xAxis.a) s.xAbsError = errorValueOf(d.xAxis.abs.view());
    if (d.yAxis.r) s.yRelError = errorValueOf(d.yAxis.rel.view()) / 100;
    if (d.yAxis.a) s.yAbsError = errorValueOf(d.yAxis.abs.view());

    setScalingInputs(s, p.xMin, p.xMax, p.yMin, p.yMax);
    rangeWithErrors(p.x, s.pointCount, s.xRelError, s.xAbsError, s.xLow, s.xHigh);
    rangeWithErrors(p.y, s.pointCount, s.yRelError, s.yAbsError, s.yLow, s.yHigh);

    // An axis whose minimum equals its maximum is refused here, before manual limits are looked
    // at, so they cannot rescue it.
    s.scaleOk = s.yMax > s.yMin && s.xMax > s.xMin && s.yMax < DBL_MAX && s.xMax < DBL_MAX;
    if (!s.scaleOk) return;

    // A log axis cannot show 0 or less: it turns linear, and stays so in the settings.
    if (d.xAxis.log && s.xLow <= 0) d.xAxis.log = 0;
    if (d.yAxis.log && s.yLow <= 0) d.yAxis.log = 0;
    // Taken after the check above, which includes error bars: a lowest value of 1 with an error of
    // 2 reaches -1 and makes the axis linear.
    s.xLog = d.xAxis.log ? 1 : 0;
    s.yLog = d.yAxis.log ? 1 : 0;

    // Codes above 4 get a margin of one percent of the range in X, codes above 8 also in Y. Log
    // axes get none, since subtracting could take the low limit to 0 or below.
    if (s.markerCode > 4 && !s.xLog) {
        s.xLow -= 0.01 * (s.xMax - s.xMin);
        s.xHigh += 0.01 * (s.xMax - s.xMin);
    }
    if (s.markerCode > 8 && !s.yLog) {
        s.yLow -= 0.01 * (s.yMax - s.yMin);
        s.yHigh += 0.01 * (s.yMax - s.yMin);
    }

    // Manual limits go in now so that the order check and scaleOf work on them; applyManual
    // restores them after scaleOf has rounded them.
    if (!d.xAxis.autoScale) {
        s.xLow = d.xAxis.umn;
        s.xHigh = d.xAxis.umx;
        s.xStep = d.xAxis.uein;
    }
    if (!d.yAxis.autoScale) {
        s.yLow = d.yAxis.umn;
        s.yHigh = d.yAxis.umx;
        s.yStep = d.yAxis.uein;
    }

    // Written as !(a < b) so that a NaN limit also refuses the scale.
    if (!(s.xLow < s.xHigh) || !(s.yLow < s.yHigh)) {
        s.scaleOk = 0;
        return;
    }

    const AxisScale x = scaleOf(s.plotWidth, s.xLow, s.xHigh, s.xLog, errors, pixelRatio);
    s.xLow = x.low;
    s.xHigh = x.high;
    s.xStep = x.step;
    s.xScale = x.scale;
    const AxisScale y = scaleOf(s.plotHeight, s.yLow, s.yHigh, s.yLog, errors, pixelRatio);
    s.yLow = y.low;
    s.yHigh = y.high;
    s.yStep = y.step;
    s.yScale = y.scale;

    if (!d.xAxis.autoScale)
        applyManual(d.xAxis, s.plotWidth, s.xLog, s.xLow, s.xHigh, s.xStep, s.xScale, errors);
    if (!d.yAxis.autoScale)
        applyManual(d.yAxis, s.plotHeight, s.yLog, s.yLow, s.yHigh, s.yStep, s.yScale, errors);

    // Without ownSteps, the steps kept by the last finishMapping replace the new ones, provided
    // both are positive.
    if (!s.ownSteps && s.savedXStep > 0 && s.savedYStep > 0) {
        s.xStep = s.savedXStep;
        s.yStep = s.savedYStep;
    }

    // Ranges beyond the doubles (data from -1e308 to 1e308, error bars of 1e308) leave
    // infinite or NaN limits that no axis can show.
    if (!finite(s.xLow) || !finite(s.xHigh) || !finite(s.xScale) || !finite(s.xStep) ||
        !finite(s.yLow) || !finite(s.yHigh) || !finite(s.yScale) || !finite(s.yStep))
        s.scaleOk = 0;
}

// Call it once per scaleAxes: a second call would take logarithms of logarithms.
void finishMapping(DiagramState& s, MathErrorHandler* errors) {
    s.savedXStep = s.xStep;
    s.savedYStep = s.yStep;
    if (s.xLog) {
        s.xLow = checkedLog10(s.xLow, errors);
        s.xHigh = checkedLog10(s.xHigh, errors);
    }
    if (s.yLog) {
        s.yLow = checkedLog10(s.yLow, errors);
        s.yHigh = checkedLog10(s.yHigh, errors);
    }
    s.xScale = s.plotWidth / (s.xHigh - s.xLow);
    s.yScale = s.plotHeight / (s.yHigh - s.yLow);
}

}  // namespace zepo
