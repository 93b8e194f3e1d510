/*
 * Draws the divisions of linear and logarithmic axes: ticks, grid lines and value labels around
 * the plot rectangle given by L, T, W and H. Each axis function refuses an unusable step, has
 * divisionRange check the whole-number indices that cover the range, and computes each position
 * from its index, so rounding errors do not add up along the axis. Labels get their decimals from
 * the step and are then rewritten for display. An axis function that reaches its loop sets the
 * text alignment back to left and top at the end.
 */
#include "diagram/axis_divisions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "diagram/diagram_painter.h"
#include "model/diagram_settings.h"
#include "model/diagram_state.h"
#include "platform/device_coordinate.h"
#include "platform/replace_all.h"

namespace zepo {

namespace {

/// More divisions than any axis can show apart: only a manual step far too small for its
/// range (or a broken one from a profile) gets here, and such an axis is drawn without
/// divisions rather than for minutes.
constexpr double kMaxDivisions = 10000;

/// The whole numbers first..last of a division loop, or false when there is nothing sound to
/// iterate (a non-finite bound, or too many).
bool divisionRange(double first, double last, double& count) {
    if (!std::isfinite(first) || !std::isfinite(last)) return false;
    // The distance between the two indices, not the number of passes: callers loop from 0 to count
    // inclusive. A negative count is accepted and simply gives an empty loop.
    count = last - first;
    return count <= kMaxDivisions;
}

// Callers divide by the step, so zero, infinite and NaN steps must be turned away before the first
// index is computed.
bool usableStep(double step) {
    return std::isfinite(step) && step > 0;
}

std::string printed(const char* format, double v) {
    // Large enough for the biggest double in fixed notation, which has 309 digits before the
    // point; snprintf would cut off longer text.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

// A round trip through %lg, which keeps six significant digits and so drops floating-point noise:
// 3 * 0.1 is 0.30000000000000004 and comes back as 0.3.
double sixDigits(double v) {
    return std::strtod(printed("%lg", v).c_str(), nullptr);
}

void drawText(Canvas& dc, int x, int y, unsigned align, std::string text) {
    dc.setTextAlign(align);
    dc.textOut(x, y, Cp1252View(text));
}

std::string displayed(std::string text) {
    toDisplayNumber(text);
    return text;
}

std::string digitText(int i) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", i);
    return displayed(buffer);
}

}  // namespace

// Takes the number of decimals from the length of the step's printed fraction. Step 5 leaves "0",
// one character, so no decimals; 2.5 leaves "0.5", three characters, so one decimal; 0.25 has four
// characters and gets two. Lengths not listed, such as the seven of "0.00025", fall back to two
// significant digits.
const char* axisValueFormat(double step) {
    step = sixDigits(step);
    double whole = 0;
    const double f = step >= 1 ? std::modf(step, &whole) : step;
    std::string ft = printed("%lg", f);
    const auto point = ft.find('.');
    if (point != std::string::npos && point > 0)
        while (!ft.empty() && ft.back() == '0')
            ft.pop_back();
    const char* format = "%1.2lg";
    switch (ft.size()) {
        case 1:
            format = "%1.0lf";
            break;
        case 3:
            format = "%1.1lf";
            break;
        case 4:
            format = "%1.2lf";
            break;
        case 5:
            format = "%1.3lf";
            break;
        case 6:
            format = "%1.4lf";
            break;
        default:
            break;
    }
    return format;
}

std::string formatAxisValueAs(const char* format, double value) {
    return displayed(printed(format, sixDigits(value)));
}

std::string formatAxisValue(double step, double value) {
    return formatAxisValueAs(axisValueFormat(step), value);
}

// Expects a number written with a point and must run only once: "O,25" would read as zero on a
// second pass and shrink to "O". Zero in whatever notation, "-0.00" included, becomes a single
// "O".
void toDisplayNumber(std::string& text) {
    if (std::strtod(text.c_str(), nullptr) == 0) {
        text.assign(1, 'O');
        return;
    }
    if (!text.empty() && text[0] == '.') text = "O" + text;
    // Must come before the general replacement of points, which would leave "-,5" instead of
    // "-O,5".
    replaceAll(text, "-.", "-O,");
    replaceAll(text, ".", ",");
    replaceAll(text, "0", "O");
}

void drawLinearXAxis(DiagramPainter& p, const AxisOptions& axis, int r, double low, double high,
                     double step, double scale, int L, int T, int W, int H) {
    if (!usableStep(step)) return;
    Canvas& dc = p.dc;
    const int B = T + H - 1;
    // Starts at least one division before low, because minor divisions hang on the major one below
    // them. With low 3, high 17 and step 5 the indices run from -1 to 4, so V goes from -5 to 20;
    // the minor division at 4 belongs to V = 0, which itself lies outside the plot.
    const double first = std::floor(low / step - 1);
    double count = 0;
    if (!divisionRange(first, std::floor(high / step + 1.2), count)) return;
    const char* format = axisValueFormat(step);  // the same for every division
    for (double n = 0; n <= count; ++n) {
        const double V = (first + n) * step;
        if (axis.minor || axis.mingrid) {
            for (int i = 1; i <= 4; ++i) {
                const int x = toDevice(L + (V + i * 0.2 * step - low) * scale);
                if (!(L < x && x < L + W)) continue;
                if (axis.minor) {
                    drawLine(dc, x, T, x, T + r);
                    drawLine(dc, x, B, x, B - r);
                }
                if (axis.mingrid) drawLine(dc, x, T, x, B);
            }
        }
        const int x = toDevice(L + (V - low) * scale);
        if ((axis.major || axis.majgrid) && L < x && x < L + W) {
            if (axis.majgrid) drawLine(dc, x, T, x, B);
            if (axis.major) {
                drawLine(dc, x, T, x, T + 2 * r);
                drawLine(dc, x, B, x, B - 2 * r);
            }
        }
        // The label depends on the value, not on the pixel, and both ends count: at V equal to
        // low, x is L, so the tick is left out but the number is written.
        if (low <= V && V <= high && axis.value)
            drawText(dc, x, B + p.charHeight / 2, TA_CENTER | TA_TOP, formatAxisValueAs(format, V));
    }
    dc.setTextAlign(TA_LEFT | TA_TOP);
}

void drawLinearYAxis(DiagramPainter& p, const AxisOptions& axis, int r, double low, double high,
                     double step, double scale, int L, int T, int W, int H) {
    if (!usableStep(step)) return;
    Canvas& dc = p.dc;
    const int R = L + W - 1;
    const int B = T + H;
    const double first = std::floor(low / step - 1);
    double count = 0;
    if (!divisionRange(first, std::floor(high / step + 1.2), count)) return;
    const char* format = axisValueFormat(step);  // the same for every division
    for (double n = 0; n <= count; ++n) {
        const double V = (first + n) * step;
        if (axis.minor || axis.mingrid) {
            for (int i = 1; i <= 4; ++i) {
                // Pixel rows grow downwards, so the distance from low is subtracted from B: with B
                // 400, low 0 and scale 2, the value 50 lies at row 300.
                const int y = toDevice(B - (V + i * 0.2 * step - low) * scale);
                if (!(T < y && y < B)) continue;
                if (axis.minor) {
                    drawLine(dc, L, y, L + r, y);
                    drawLine(dc, R, y, R - r, y);
                }
                if (axis.mingrid) drawLine(dc, L, y, R, y);
            }
        }
        const int y = toDevice(B - (V - low) * scale);
        if ((axis.major || axis.majgrid) && T < y && y < B) {
            if (axis.majgrid) drawLine(dc, L, y, R, y);
            if (axis.major) {
                drawLine(dc, L, y, L + 2 * r, y);
                drawLine(dc, R, y, R - 2 * r, y);
            }
        }
        if (low <= V && V <= high && axis.value)
            drawText(dc, L - p.charWidth / 2, y, TA_RIGHT | TA_BASELINE,
                     formatAxisValueAs(format, V));
    }
    dc.setTextAlign(TA_LEFT | TA_TOP);
}

void drawLogXAxis(DiagramPainter& p, const AxisOptions& axis, int r, double low, double high,
                  double step, double scale, int L, int T, int W, int H) {
    if (!usableStep(step)) return;
    Canvas& dc = p.dc;
    const double lmin = checkedLog10(low, p.errors);
    const double lmax = checkedLog10(high, p.errors);
    const int B = T + H - 1;
    const int R = L + W - 1;
    int lastX = L;
    // These are indices of exponents: low 1 and high 1000 with step 1 give lmin 0 and lmax 3, so E
    // runs from -1 to 4. The pixel tests below drop whatever falls outside the plot.
    const double first = std::round(lmin / step - 1);
    double count = 0;
    if (!divisionRange(first, std::round(lmax / step + 1.2), count)) return;
    for (double n = 0; n <= count; ++n) {
        const double E = (first + n) * step;
        const int x = toDevice(L + (E - lmin) * scale);
        if (L < x && x < R) {
            if (axis.major) {
                drawLine(dc, x, T, x, T + 3 * r);
                drawLine(dc, x, B, x, B - 3 * r);
            }
            if (axis.majgrid) drawLine(dc, x, T, x, B);
        }
        // Unlike on the linear axis, the pixel must lie strictly inside too, so a power of ten
        // exactly at low gets no label. E = 2 is shown as "1OO".
        if (lmin <= E && E <= lmax + 1 && axis.value && L < x && x < R)
            drawText(dc, x, B + p.charHeight, TA_CENTER | TA_TOP,
                     displayed(printed("%1.0lf", std::pow(10.0, E + 1e-12))));
        for (int i = 2; i <= 9; ++i) {
            // With step 1, scale is the width of one decade, so 2 lies 0.301 and 5 lies 0.699 of
            // that width to the right of the power of ten.
            const int xi = toDevice(L + (step * std::log10(i) + E - lmin) * scale);
            const int length = i == 5 ? 2 * r : r;
            if (!(L < xi && xi < R)) continue;
            if (axis.minor) {
                drawLine(dc, xi, T, xi, T + length);
                drawLine(dc, xi, B, xi, B - length);
            }
            if (axis.mingrid) drawLine(dc, xi, T, xi, B);
            // A digit is written only if it lies more than one character width right of the
            // previous one, or of L at the start, so narrow decades do not print digits over each
            // other.
            if ((i == 2 || i == 5) && axis.value && lastX + p.charWidth < xi) {
                drawText(dc, xi, B + 4, TA_CENTER | TA_TOP, digitText(i));
                lastX = xi;
            }
        }
    }
    dc.setTextAlign(TA_LEFT | TA_TOP);
}

void drawLogYAxis(DiagramPainter& p, const AxisOptions& axis, int r, double low, double high,
                  double step, double scale, int L, int T, int W, int H) {
    if (!usableStep(step)) return;
    Canvas& dc = p.dc;
    const double lmin = checkedLog10(low, p.errors);
    const double lmax = checkedLog10(high, p.errors);
    const int R = L + W - 1;
    const int B = T + H;
    const int B1 = B - 1;
    // The decade below low is needed for its minor divisions: low 3 gives lmin 0.477 and first -1,
    // and the lines for 4 to 9 hang on E = 0, which lies below the plot.
    const double first = std::round(lmin / step - 1);
    double count = 0;
    if (!divisionRange(first, std::round(lmax / step + 1.2), count)) return;
    for (double n = 0; n <= count; ++n) {
        const double E = (first + n) * step;
        const int y = toDevice(B1 - (E - lmin) * scale);
        const bool inside = T < y && y < B1;
        if (inside) {
            if (axis.major) {
                drawLine(dc, L, y, L + 3 * r, y);
                drawLine(dc, R, y, R - 3 * r, y);
            }
            if (axis.majgrid) drawLine(dc, L, y, R, y);
        }
        if (axis.value && inside) {
            // Two texts make up the power of ten: the exponent, one character height higher and
            // further right, and the base "1O" at the height of the division.
            drawText(dc, L - p.charWidth, y - p.charHeight, TA_RIGHT | TA_BASELINE,
                     digitText(truncToInt32(E)));
            drawText(dc, L - 2 * p.charWidth, y, TA_RIGHT | TA_BASELINE, "1O");
        }
        for (int i = 2; i <= 9; ++i) {
            const int yi = toDevice(B - scale * (step * std::log10(i) + E - lmin));
            const int length = i == 5 ? 2 * r : r;
            if (!(T <= yi && yi <= B)) continue;
            if (axis.minor) {
                drawLine(dc, L, yi, L + length, yi);
                drawLine(dc, R, yi, R - length, yi);
            }
            if (axis.mingrid) drawLine(dc, L, yi, R, yi);
        }
    }
    dc.setTextAlign(TA_LEFT | TA_TOP);
}

}  // namespace zepo
