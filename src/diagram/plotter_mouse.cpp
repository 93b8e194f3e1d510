#include "diagram/plotter_mouse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "diagram/diagram_rendering.h"
#include "model/diagram_state.h"
#include "model/point_list.h"
#include "platform/device_coordinate.h"
#include "state/app_state.h"
#include "table/editor_flows.h"
#include "table/point_transfer.h"
#include "table/undo_commands.h"

namespace zepo {
namespace {

/// Mouse positions can lie outside the window while the button is held; keep them in the
/// 16-bit range of device coordinates.
int clampToDevice(int v) {
    return std::clamp(v, -32768, 32767);
}

/// One inverting focus rectangle. An empty rectangle draws nothing, so the erase before the
/// first draw of a drag (anchor and current point still equal) leaves the surface alone on
/// every backend.
void drawDragFocus(Canvas& surface, Point a, Point b) {
    const Rect r = dragRectangle(a, b);
    if (r.width() <= 0 || r.height() <= 0) return;
    surface.drawFocusRect(r);
}

void setStatus(AppState& app, std::string_view text) {
    app.statusText = text;
    app.windows().repaintStatus();
}

}  // namespace

std::string formatEngineering(double v) {
    if (v == 0) return "O";
    const double h = std::fabs(v);
    // Stays -1 unless a prefix is found; the fallback below tests for that.
    int decimals = -1;
    char prefix = ' ';
    double scaled = 0;
    if (h > 1e-13 && h < 1) {
        // For 0.05 this gives 4, so d is 1, e becomes 3 and index 3 picks 'm': 50 with one
        // decimal. The 0.0001 pulls exact powers of ten down a step: 0.001 gives 5 instead of 6
        // and reads "1.00 m", not "1000" with the micro prefix.
        int e = truncToInt32(3 - 0.0001 - std::log10(h));
        const int d = e % 3;
        e -= d;
        const int index = 4 - e / 3;
        // From 1e-13 up to 1e-12 the exponent reaches 15, beyond the table ("pnµm ").
        if (index >= 0 && index <= 4) {
            decimals = d;
            prefix = "pn\xB5m "[index];
            scaled = h * std::pow(10.0, e);
        }
    } else if (h >= 1 && h < 1e16) {
        // For 45678 this gives 4, so d is 1, e becomes 3 and index 1 picks 'k': 45.678 with one
        // decimal, "45.7 k".
        int e = truncToInt32(std::log10(h));
        const int d = e % 3;
        e -= d;
        const int index = e / 3;
        // From 1e15 on the exponent reaches 15, beyond the table (" kMGT").
        if (index <= 4) {
            decimals = 2 - d;
            prefix = " kMGT"[index];
            scaled = h / std::pow(10.0, e);
        }
    }
    char text[64];
    // Reached by magnitudes outside both ranges and by those whose index missed the table: 2e15
    // gives "2e+15".
    if (decimals < 0) {
        std::snprintf(text, sizeof text, "%1.2g", v);
        return text;
    }
    char format[16];
    // Builds the real format first, since the number of decimals varies: decimals 1 and prefix 'm'
    // give "%1.1lf m".
    std::snprintf(format, sizeof format, "%%1.%dlf %c", decimals, prefix);
    // The scaling worked on the magnitude, so the sign is put back here.
    std::snprintf(text, sizeof text, format, std::copysign(scaled, v));
    return text;
}

std::string coordinateText(double x, double y) {
    const std::string vx = formatEngineering(x);
    const std::string vy = formatEngineering(y);
    char text[80];
    std::snprintf(text, sizeof text, "  X: %s   Y: %s         ", vx.c_str(), vy.c_str());
    return text;
}

bool insidePlotArea(const DiagramState& m, int x, int y) {
    // With plotLeft 10 and plotWidth 100, x from 11 to 109 counts as inside.
    return m.plotLeft < x && x < m.plotLeft + m.plotWidth && m.plotTop < y &&
           y < m.plotTop + m.plotHeight;
}

Rect dragRectangle(Point a, Point b) {
    // A drag may run in any direction: (50, 40) to (10, 90) gives left 10, top 40, right 50,
    // bottom 90.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void plotterMouseMove(AppState& app, const DiagramState& mapping, PlotterMouse& mouse,
                      Canvas& surface, int x, int y) {
    x = clampToDevice(x);
    y = clampToDevice(y);
    const bool wasInside = mouse.inPlotArea;
    mouse.inPlotArea = insidePlotArea(mapping, x, y);
    if (mouse.inPlotArea) {
        if (mapping.scaleOk) {
            setStatus(app, coordinateText(fromPixelX(mapping, x), fromPixelY(mapping, y)));
        } else {
            setStatus(app, " Skalierungsfehler");
        }
    } else if (wasInside) {
        setStatus(app, kStatusIdleText);
    }
    if (mouse.dragging) {
        drawDragFocus(surface, mouse.anchor, mouse.current);
        mouse.current = {x, y};
        drawDragFocus(surface, mouse.anchor, mouse.current);
    }
}

void plotterButtonDown(AppState& app, const DiagramState& mapping, PlotterMouse& mouse, int x,
                       int y) {
    x = clampToDevice(x);
    y = clampToDevice(y);
    mouse.dragging = true;
    mouse.anchor = mouse.current = {x, y};
    selectRowAtPoint(app, mapping, x, y);
}

void plotterButtonUp(AppState& app, const DiagramState& mapping, PlotterMouse& mouse,
                     Canvas& surface) {
    if (mouse.dragging) drawDragFocus(surface, mouse.anchor, mouse.current);
    mouse.dragging = false;
    // A click without movement leaves both corners equal, so the size is 0 and zoomToRectangle
    // returns without touching the points.
    const Rect r = dragRectangle(mouse.anchor, mouse.current);
    zoomToRectangle(app, mapping, r.left, r.top, r.width(), r.height());
}

void redrawDragRectangle(const PlotterMouse& mouse, Canvas& surface) {
    if (mouse.dragging) drawDragFocus(surface, mouse.anchor, mouse.current);
}

int selectRowAtPoint(AppState& app, const DiagramState& mapping, int x, int y) {
    // Without a valid mapping no marker is on the screen to be picked.
    if (!app.dataReady() || !mapping.scaleOk) return -1;
    // The value distance between the pixels one radius either side of x is allowed in both
    // directions. With radiusX 4 and x 100, that is the distance from pixel 96 to 104. fabs makes
    // it independent of the axis direction.
    const double dX = std::fabs(fromPixelX(mapping, x + mapping.radiusX) -
                                fromPixelX(mapping, x - mapping.radiusX));
    const double dY = std::fabs(fromPixelY(mapping, y + mapping.radiusY) -
                                fromPixelY(mapping, y - mapping.radiusY));
    const double vx = fromPixelX(mapping, x);
    const double vy = fromPixelY(mapping, y);
    const DataTable& table = *app.table;
    const int rows = std::clamp<int>(table[0].count, 0, kMaxRows);
    for (int i = 0; i < rows; ++i) {
        const double px = table[0].values[i];
        const double py = table[1].values[i];
        if (vx - dX <= px && px <= vx + dX && vy - dY <= py && py <= vy + dY) {
            showRowInEditor(app, i);
            return i;
        }
    }
    return -1;
}

void zoomToRectangle(AppState& app, const DiagramState& mapping, int left, int top, int width,
                     int height, ZoomSource source) {
    if (width <= 0 || height <= 0) return;
    // A rectangle on a diagram that could not be scaled selects nothing that the user saw.
    if (!app.dataReady() || !mapping.scaleOk) return;
    PointList& current = *app.currentPoints;
    PointList& backup = *app.backupPoints;
    // The points are taken from `from`; the list shown until now becomes the undo copy.
    PointList& from = source == ZoomSource::Shown ? backup : current;
    if (source == ZoomSource::Shown) {
        copyPointList(backup, current);
    } else {
        std::swap(current, backup);
    }
    const double xa = fromPixelX(mapping, left);
    const double xb = fromPixelX(mapping, left + width - 1);
    const double yt = fromPixelY(mapping, top);
    const double yb = fromPixelY(mapping, top + height - 1);
    const int count = std::clamp<int>(from.count, 0, kMaxRows);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const double x = from.x[i];
        const double y = from.y[i];
        if (xa <= x && x <= xb && yb <= y && y <= yt) {
            current.x[kept] = x;
            current.y[kept] = y;
            ++kept;
        }
    }
    if (kept < 3) {
        if (source == ZoomSource::Shown) {
            copyPointList(current, backup);
        } else {
            std::swap(current, backup);
        }
        return;
    }
    current.count = static_cast<int16_t>(kept);
    computeExtents(app, current);
    pointsToTable(app);
    app.windows().repaintPlotter();
    recordUndoStep(app);
}

void restorePoints(AppState& app) {
    if (!app.dataReady()) return;
    copyPointList(*app.currentPoints, *app.backupPoints);
    pointsToTable(app);
    app.windows().repaintPlotter();
    recordUndoStep(app);  // the one-level restore is a step of its own
}

void paintDiagramWindow(AppState& app, Canvas& canvas, int clientWidth, int clientHeight,
                        int menuBarHeight) {
    // One drawing session, so that a canvas may clear and draw each row in one go.
    canvas.save();
    canvas.fillRect({0, 0, clientWidth, clientHeight}, rgb(255, 255, 255));
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. A
    // client 30 high with a menu bar of 40 gives top 30 and a diagram height of 0.
    const int top = std::clamp(menuBarHeight, 0, std::max(clientHeight, 0));
    drawDiagram(app, canvas, 0, top, std::max(clientWidth, 0), std::max(clientHeight, 0) - top);
    canvas.restore();
}

}  // namespace zepo
