/*
 * Draws a diagram in one pass: it derives the plot rectangle, scales the axes, writes the texts
 * and the frame and, if the scaling succeeded, adds divisions, markers and curves. placePoints
 * turns the point values into pixel positions in DiagramState, which the connecting line and the
 * further columns then read, so it must run before them. Pens and fonts are selected and released
 * in strict pairs, because the painter remembers only one replaced pen and one replaced font. The
 * mapping stays in app.diagramState after the drawing ends.
 */
#include "diagram/diagram_rendering.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "diagram/axis_divisions.h"
#include "diagram/axis_scaling.h"
#include "diagram/curve_smoothing.h"
#include "diagram/diagram_curves.h"
#include "diagram/diagram_painter.h"
#include "platform/device_coordinate.h"
#include "platform/text_encoding.h"
#include "platform/wait_cursor.h"
#include "state/app_state.h"

// [SECTION] drawDiagram and its text groups
// [SECTION] markers: placePoints, drawMarker
// [SECTION] the direct line

namespace zepo {

namespace {

// Without a current list a shared empty one stands in, so the drawing needs no null checks of its
// own.
const PointList& pointsOf(const AppState& app) {
    static const PointList kNoPoints{};
    return app.currentPoints ? *app.currentPoints : kNoPoints;
}

/// One text in its own font and text colour.
enum class TextOffset { None, HalfHeight };

void drawText(DiagramPainter& p, const FontChoice& font, int height, unsigned align, int x, int y,
              std::string_view text, TextOffset offset = TextOffset::None) {
    createOutputFont(p, font, 0, height);
    p.dc.setTextColour(font.rgbColors);
    p.dc.setTextAlign(align);
    // charHeight belongs to the font selected just above, so the offset can only be worked out
    // after createOutputFont.
    p.dc.textOut(offset == TextOffset::HalfHeight ? x + p.charHeight / 2 : x, y, Cp1252View(text));
    releaseOutputFont(p);
}

/// An outline through the four corners of (l, t, w, h), closed.
void drawOutline(Canvas& dc, int l, int t, int w, int h) {
    // The corners lie inside the rectangle: l = 10 and w = 5 run from x = 10 to 14. The fifth
    // point repeats the first because the polyline is not closed by itself.
    const Point p[5] = {{l, t}, {l + w - 1, t}, {l + w - 1, t + h - 1}, {l, t + h - 1}, {l, t}};
    dc.polyline(p);
}

void drawDivisions(DiagramPainter& p, const DiagramSettings& d, const DiagramState& s, int height) {
    const int L = s.plotLeft, T = s.plotTop, W = s.plotWidth, H = s.plotHeight;

    createOutputFont(p, d.fonts.Xnum, 0, height);
    p.dc.setTextColour(d.fonts.Xnum.rgbColors);
    selectPen(p, d.colours.Xachse);
    if (d.xAxis.log)
        drawLogXAxis(p, d.xAxis, s.radiusY, s.xLow, s.xHigh, s.xStep, s.xScale, L, T, W, H);
    else
        drawLinearXAxis(p, d.xAxis, s.radiusY, s.xLow, s.xHigh, s.xStep, s.xScale, L, T, W, H);
    releasePen(p);
    releaseOutputFont(p);

    createOutputFont(p, d.fonts.Ynum, 0, height);
    p.dc.setTextColour(d.fonts.Ynum.rgbColors);
    selectPen(p, d.colours.Yachse);
    if (d.yAxis.log)
        drawLogYAxis(p, d.yAxis, s.radiusX, s.yLow, s.yHigh, s.yStep, s.yScale, L, T, W, H);
    else
        drawLinearYAxis(p, d.yAxis, s.radiusX, s.yLow, s.yHigh, s.yStep, s.yScale, L, T, W, H);
    releasePen(p);
    releaseOutputFont(p);
}

/// The columns B to F over the X positions of the main points, rows 0 to pointCount - 1
/// whatever each column's own count.
void drawFurtherColumns(const DataTable* table, const DiagramState& s, DiagramPainter& p) {
    if (!table) return;
    for (int k = 2; k <= 6; ++k) {
        const Column& column = (*table)[k];
        if (column.count <= 0 || !isPlotted(*table, k)) continue;
        // Row 0 only supplies the starting height; each later row draws one segment from its
        // predecessor, so with fewer than two points nothing appears. The x positions are the ones
        // placePoints stored.
        int previous = toPixelY(s, column.values[0], p.errors);
        for (int j = 1; j < s.pointCount; ++j) {
            const int y = toPixelY(s, column.values[j], p.errors);
            drawLine(p.dc, s.pointPixels[j - 1].x, previous, s.pointPixels[j].x, y);
            previous = y;
        }
    }
}

}  // namespace

bool drawDiagram(AppState& app, Canvas& dc, int x, int y, int width, int height) {
    DiagramState& s = app.diagramState;
    DiagramSettings& d = app.diagram;
    const PointList& points = pointsOf(app);

    dc.save();
    WaitCursor waiting(app.desktop);
    DiagramPainter p(dc, &app.mathNotice);
    dc.setBkMode(BkMode::Transparent);

    // The two upright texts are rotated whatever the font dialog left.
    d.fonts.Yachse.logFont.lfEscapement = d.fonts.Yachse.logFont.lfOrientation = 900;
    d.fonts.Notiz.logFont.lfEscapement = d.fonts.Notiz.logFont.lfOrientation = 900;

    // The margins are a sixth on the left, a tenth on the right and a seventh above and below. An
    // output of 600 by 420 at (0, 0) gives a plot at (100, 60), 440 wide and 300 high.
    s.plotLeft = clampToInt16(x + width / 6);
    s.plotTop = clampToInt16(y + height / 7);
    s.plotWidth = clampToInt16(width - width / 6 - width / 10);
    s.plotHeight = clampToInt16(height - 2 * (height / 7));
    // The later loops over the points run to this count, so it is held between 0 and kMaxRows
    // whatever the list claims.
    s.pointCount = static_cast<int16_t>(std::clamp<int>(points.count, 0, kMaxRows));
    // Emptied first, so that the caption of an earlier drawing does not linger when the scaling
    // fails or Regress is off.
    s.curveCaption = "";
    // Radius times pixels per millimetre, separately for each direction because pixels need not be
    // square: a Radius of 2 on 1920 pixels and 480 mm gives 8.
    s.radiusX =
        toDevice(d.Radius * dc.deviceCaps(DeviceCap::HorzRes) / dc.deviceCaps(DeviceCap::HorzSize));
    s.radiusY =
        toDevice(d.Radius * dc.deviceCaps(DeviceCap::VertRes) / dc.deviceCaps(DeviceCap::VertSize));

    // Has to precede the texts, since the title gives way to the failure message when scaleOk is
    // not set.
    scaleAxes(d, points, s, &app.mathNotice, dc.devicePixelRatio());

    const int L = s.plotLeft, T = s.plotTop, W = s.plotWidth, H = s.plotHeight;
    static const std::string kNoScale = cp1252("Skalierung nicht möglich");
    drawText(p, d.fonts.Titel, height, TA_CENTER | TA_TOP, L + W / 2, y,
             s.scaleOk ? d.Titel.view() : std::string_view(kNoScale));
    drawText(p, d.fonts.Yachse, height, TA_CENTER | TA_TOP, x + 3, T + H / 2, d.Yachse.view());
    drawText(p, d.fonts.Xachse, height, TA_CENTER | TA_BOTTOM, L + W / 2, y + height - 3,
             d.Xachse.view());
    drawText(p, d.fonts.Notiz, height, TA_LEFT | TA_TOP, L + W, T + H, d.Notiz.view(),
             TextOffset::HalfHeight);

    // The second outline lies one pixel outside the first, which makes the frame two pixels thick.
    if (d.Rahmen) {
        selectPen(p, d.colours.Rahmen);
        drawOutline(dc, L, T, W, H);
        drawOutline(dc, L - 1, T - 1, W + 2, H + 2);
        releasePen(p);
    }

    if (s.scaleOk) {
        drawDivisions(p, d, s, height);
        finishMapping(s, &app.mathNotice);

        // Confines markers, curves and columns to the plot area; the texts and divisions outside
        // it are already drawn.
        dc.setClipRect(Rect{L, T, L + W, T + H});

        selectPen(p, d.colours.Punkte);
        // Runs even with the markers switched off, passing null for the canvas, because the direct
        // line and the further columns need the pixel positions.
        placePoints(s, points, p.errors, d.Punkte != 0 ? &dc : nullptr);
        releasePen(p);

        if (d.Kurve) {
            selectPen(p, d.colours.Verbinde);
            if (d.Linear) drawDirectLine(dc, s.pointCount, s.pointPixels);
            const SmoothingInput in{s.xLow,      s.xHigh,     s.yLow,
                                    s.yHigh,     s.xScale,    s.yScale,
                                    s.xLog != 0, s.yLog != 0, s.pointCount,
                                    points.x,    points.y,    L,
                                    T,           W,           H};
            if (d.Exakt) drawSmoothCurve(dc, SmoothingMode::FastSpline, in);
            if (d.Gemittel) drawSmoothCurve(dc, SmoothingMode::FastBezier, in);
            releasePen(p);
        }

        selectPen(p, d.colours.Funktion);
        drawDiagramCurves(app, p);
        drawFurtherColumns(app.table.get(), s, p);
        releasePen(p);
        dc.clearClip();
        dc.setClipRect(Rect{x, y, x + width - 1, y + height - 1});

        // The painter ends with this function, so the caption is copied into the state, where
        // diagramDescription finds it later.
        if (d.Regress) {
            drawCurveCaption(app, p, height);
            s.curveCaption = p.curveCaption.view();
        }
    }

    dc.clearClip();
    waiting.end();
    dc.restore();
    return s.scaleOk != 0;
}

namespace {

/// A point's errors in its own units: relative where a relative error is set.
double xErrorOf(const DiagramState& s, double x) {
    // A relative error wins over an absolute one when both are set. With 0.05 at x = -20 the
    // result is 1; fabs keeps the bar length from turning negative.
    return s.xRelError != 0 ? std::fabs(s.xRelError * x) : std::fabs(s.xAbsError);
}
double yErrorOf(const DiagramState& s, double y) {
    return s.yRelError != 0 ? std::fabs(s.yRelError * y) : std::fabs(s.yAbsError);
}

}  // namespace

// A scale is in pixels per unit, so an absolute error of 0.5 at a scale of 40 gives 20 pixels. On
// a linear axis one extent serves both sides of the point; a log axis needs two.
LinearErrorBars linearErrorBars(const DiagramState& s, double x, double y) {
    return {toDevice(s.xScale * xErrorOf(s, x)), toDevice(s.yScale * yErrorOf(s, y))};
}

void placePoints(DiagramState& s, const PointList& points, MathErrorHandler* errors,
                 Canvas* markers) {
    for (int i = 0; i < s.pointCount; ++i) {
        const double x = points.x[i];
        const double y = points.y[i];
        const double eX = xErrorOf(s, x);
        const double eY = yErrorOf(s, y);

        int px = 0, left = 0, right = 0;
        if (!s.xLog) {
            px = toDevice(s.plotLeft + (x - s.xLow) * s.xScale);
            left = right = linearErrorBars(s, x, y).across;
        } else {
            // t is the distance from the plot's left edge, so the bar ends can be subtracted in
            // the same terms before plotLeft is added. With xLow = 0, xScale = 100, x = 10 and an
            // error of 5, t is 100, and the bar reaches about 30 pixels left but only 18 right.
            const int t = toDevice((checkedLog10(x, errors) - s.xLow) * s.xScale);
            px = clampToInt16(t + s.plotLeft);
            // Shapes from 5 up draw no horizontal bars. Leaving the extents at 0 avoids needless
            // logarithms, which could fail where x - eX is not positive.
            if (s.markerCode < 5) {
                left = toDevice(t - (checkedLog10(x - eX, errors) - s.xLow) * s.xScale);
                right = toDevice((checkedLog10(x + eX, errors) - s.xLow) * s.xScale - t);
            }
        }

        int py = 0, up = 0, down = 0;
        if (!s.yLog) {
            // Pixels count downwards, so yLow falls on the bottom edge and larger values lie above
            // it. With plotTop = 60, plotHeight = 300, yLow = 0 and yScale = 30, y = 4 lands on
            // 240.
            py = toDevice(s.plotTop + s.plotHeight + (s.yLow - y) * s.yScale);
            up = down = linearErrorBars(s, x, y).up;
        } else {
            const int t = toDevice((s.yLow - checkedLog10(y, errors)) * s.yScale);
            py = clampToInt16(t + s.plotTop + s.plotHeight);
            // Vertical bars belong to shapes 1 to 8, so from 9 on both extents stay 0.
            if (s.markerCode < 9) {
                up = toDevice(t - (s.yLow - checkedLog10(y + eY, errors)) * s.yScale);
                down = toDevice((s.yLow - checkedLog10(y - eY, errors)) * s.yScale - t);
            }
        }

        if (markers) drawMarker(s, *markers, px, py, left, right, up, down, s.markerCode);
        // Stored even where drawMarker left the marker out, so the connecting line still passes
        // through that point.
        s.pointPixels[i] = PixelPoint{static_cast<int16_t>(px), static_cast<int16_t>(py)};
    }
}

void drawMarker(const DiagramState& s, Canvas& dc, int px, int py, int left, int right, int up,
                int down, int code) {
    // Tests the ends of the error bars, not the symbol's own radius. A bar ending exactly on the
    // edge still counts as inside, and a symbol that sticks out is cut by the clip drawDiagram has
    // set.
    if (px - left < s.plotLeft || s.plotLeft + s.plotWidth < px + right || py - up < s.plotTop ||
        s.plotTop + s.plotHeight < py + down)
        return;
    const int rx = s.radiusX;
    const int ry = s.radiusY;

    if (code >= 1 && code <= 3) {
        drawLine(dc, px, py - up, px, py - rx);
        drawLine(dc, px + right, py, px + rx, py);
        drawLine(dc, px, py + down, px, py + rx);
        drawLine(dc, px - left, py, px - rx, py);
    } else if (code >= 5 && code <= 7) {
        drawLine(dc, px, py - up, px, py - rx);
        drawLine(dc, px, py + down, px, py + rx);
    }
    // Caps across both ends of the vertical bar, reaching rx to either side.
    if (code >= 5 && code <= 8) {
        drawLine(dc, px - rx, py - up, px + rx, py - up);
        drawLine(dc, px - rx, py + down, px + rx, py + down);
    }

    switch (code) {
        case 1:
        case 5: {
            const Point p[5] = {{px - rx, py - ry},
                                {px + rx, py - ry},
                                {px + rx, py + ry},
                                {px - rx, py + ry},
                                {px - rx, py - ry}};
            dc.polyline(p);
            break;
        }
        case 2:
        case 6:
        case 10:
            // Start and end point coincide, which by the GDI convention for arcs gives the whole
            // ellipse.
            dc.arc(Rect{px - rx, py - ry, px + rx, py + ry}, Point{px - rx, py - ry},
                   Point{px - rx, py - ry});
            break;
        case 3:
        case 7:
        case 11: {
            const Point p[5] = {
                {px, py - ry}, {px + rx, py}, {px, py + ry}, {px - rx, py}, {px, py - ry}};
            dc.polyline(p);
            break;
        }
        case 4:
            drawLine(dc, px - left, py, px + right, py);
            drawLine(dc, px, py - up, px, py + down);
            break;
        case 8:
            drawLine(dc, px, py - up, px, py + down);
            break;
        case 9:
            drawLine(dc, px + 1, py + 1, px, py);
            break;
        case 12:
            drawLine(dc, px - rx, py, px + rx, py);
            drawLine(dc, px, py + ry, px, py - ry);
            break;
        default:
            break;
    }
}

void drawDirectLine(Canvas& dc, int count, const PixelPoint* points) {
    std::array<Point, 500> chunk;
    // Each piece starts 250 points after the last, so no segment is lost between pieces. A count
    // of 600 gives points 0 to 499, 250 to 599 and 500 to 599; a count of 0 draws nothing.
    for (int start = 0; count - start > 0; start += 250) {
        const int n = std::min(500, count - start);
        for (int i = 0; i < n; ++i)
            chunk[i] = Point{points[start + i].x, points[start + i].y};
        dc.polyline(std::span<const Point>(chunk.data(), static_cast<std::size_t>(n)));
    }
}

}  // namespace zepo
