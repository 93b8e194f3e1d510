/*
 * Lets the keyboard do in the plotter what the mouse does, and puts the diagram into words. A
 * PointCursor holds an index into the pixel positions of the last drawing; movePointCursor and
 * clampPointCursor keep it in range, and the other functions turn it into a status text, a
 * selected row, a zoom or a spoken sentence. Since the point list may have changed after that
 * drawing, code that reads values checks the index against the list as well.
 */
#include "diagram/plotter_keyboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "diagram/plotter_mouse.h"
#include "model/diagram_settings.h"
#include "model/diagram_state.h"
#include "model/point_list.h"
#include "state/app_state.h"

namespace zepo {
namespace {

/// The points that both the last drawing placed and the current list still holds.
int pointsOnScreen(const DiagramState& mapping) {
    // After a failed scaling the stored pixel positions do not count, so the cursor finds no
    // points at all.
    return mapping.scaleOk ? std::clamp<int>(mapping.pointCount, 0, kMaxRows) : 0;
}

bool onPoint(const DiagramState& mapping, const PointCursor& cursor) {
    return cursor.active && cursor.index >= 0 && cursor.index < pointsOnScreen(mapping);
}

/// An axis limit as the user reads it: on a log axis the mapping holds its log10.
std::string axisLimit(double v, bool log) {
    char text[32];
    // A stored limit of 3 on a log axis is shown as 1000.
    std::snprintf(text, sizeof text, "%g", log ? std::pow(10.0, v) : v);
    return text;
}

/// A value for the ear: the blanks of the empty prefix would only be read as pauses.
std::string spokenValue(double v) {
    std::string s = formatEngineering(v);
    // For a string of blanks only, the search returns npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace

bool movePointCursor(PointCursor& cursor, const DiagramState& mapping, PointStep step) {
    const int n = pointsOnScreen(mapping);
    if (n == 0) {
        cursor = {};
        return false;
    }
    // The index may stem from a drawing with more points: 9 becomes 4 when only five are left, and
    // the step then starts from there.
    int i = std::clamp(cursor.index, 0, n - 1);
    if (!cursor.active) {
        // The first key puts the cursor on a point; only the ends jump.
        i = step == PointStep::Last ? n - 1 : step == PointStep::First ? 0 : i;
    } else {
        switch (step) {
            case PointStep::Previous:
                i = std::max(i - 1, 0);
                break;
            case PointStep::Next:
                i = std::min(i + 1, n - 1);
                break;
            case PointStep::First:
                i = 0;
                break;
            case PointStep::Last:
                i = n - 1;
                break;
        }
    }
    cursor = {true, i};
    return true;
}

// Meant for a mapping that has changed under the cursor: an active cursor moves to the last point
// if its own is gone, and is reset when no points are left.
void clampPointCursor(PointCursor& cursor, const DiagramState& mapping) {
    if (!cursor.active) return;
    const int n = pointsOnScreen(mapping);
    if (n == 0) {
        cursor = {};
        return;
    }
    cursor.index = std::clamp(cursor.index, 0, n - 1);
}

void showCursorPoint(AppState& app, const PointCursor& cursor) {
    if (!cursor.active || !app.currentPoints) return;
    const PointList& points = *app.currentPoints;
    // The bound comes from the list, not from the mapping, because the values are read from the
    // list.
    if (cursor.index < 0 || cursor.index >= std::clamp<int>(points.count, 0, kMaxRows)) return;
    app.statusText = coordinateText(points.x[cursor.index], points.y[cursor.index]);
    app.windows().repaintStatus();
}

int pickCursorRow(AppState& app, const DiagramState& mapping, const PointCursor& cursor) {
    if (!onPoint(mapping, cursor)) return -1;
    const PixelPoint p = mapping.pointPixels[cursor.index];
    return selectRowAtPoint(app, mapping, p.x, p.y);
}

void zoomAroundCursor(AppState& app, const DiagramState& mapping, const PointCursor& cursor,
                      Zoom zoom) {
    if (!mapping.scaleOk || !app.dataReady()) return;
    // Out reaches back only into a wider list than the one shown.
    if (zoom == Zoom::Out && app.backupPoints->count <= app.currentPoints->count) return;
    // The centre of the plot serves when the cursor is on no point.
    int cx = mapping.plotLeft + mapping.plotWidth / 2;
    int cy = mapping.plotTop + mapping.plotHeight / 2;
    if (onPoint(mapping, cursor)) {
        cx = mapping.pointPixels[cursor.index].x;
        cy = mapping.pointPixels[cursor.index].y;
    }
    // Zooming in takes half the plot's size around the centre, zooming out twice its size. With a
    // plot 440 wide and cx = 300, In spans 190 to 410 and Out spans -140 to 740, beyond the plot
    // itself.
    const int w = zoom == Zoom::In ? mapping.plotWidth / 2 : mapping.plotWidth * 2;
    const int h = zoom == Zoom::In ? mapping.plotHeight / 2 : mapping.plotHeight * 2;
    zoomToRectangle(app, mapping, cx - w / 2, cy - h / 2, w, h,
                    zoom == Zoom::In ? ZoomSource::Shown : ZoomSource::UndoCopy);
}

Rect pointCursorRect(const DiagramState& mapping, const PointCursor& cursor) {
    if (!onPoint(mapping, cursor)) return {};
    const PixelPoint p = mapping.pointPixels[cursor.index];
    // A radius of 4 gives a margin of 10. The lower bound of 1 leaves a margin of 4 even when the
    // marker radius is 0.
    const int rx = 2 * std::max<int>(mapping.radiusX, 1) + 2;
    const int ry = 2 * std::max<int>(mapping.radiusY, 1) + 2;
    // The extra 1 on the right and bottom makes up for an exclusive edge, so the point sits in the
    // middle: a margin of 10 gives 21 pixels.
    return {p.x - rx, p.y - ry, p.x + rx + 1, p.y + ry + 1};
}

std::string spokenPoint(const AppState& app, const DiagramState& mapping,
                        const PointCursor& cursor) {
    if (!onPoint(mapping, cursor) || !app.currentPoints) return {};
    const PointList& points = *app.currentPoints;
    if (cursor.index >= std::clamp<int>(points.count, 0, kMaxRows)) return {};
    char text[160];
    // Indices start at 0 but are spoken from 1, so the first point is "Punkt 1".
    std::snprintf(text, sizeof text, "Punkt %d von %d, X: %s, Y: %s", cursor.index + 1,
                  pointsOnScreen(mapping), spokenValue(points.x[cursor.index]).c_str(),
                  spokenValue(points.y[cursor.index]).c_str());
    return text;
}

std::string diagramDescription(const DiagramSettings& d, const DiagramState& s) {
    std::string text = "Diagramm";
    // The text is built in cp1252, hence the escapes. A hex escape takes in every hex digit that
    // follows; it ends here because g is none.
    if (!s.scaleOk) return text + ": Skalierung nicht m\xF6glich";
    text += ": " + d.Titel.str();
    text += ". X-Achse: " + d.Xachse.str() + ", von " + axisLimit(s.xLow, s.xLog != 0) + " bis " +
            axisLimit(s.xHigh, s.xLog != 0);
    text += ". Y-Achse: " + d.Yachse.str() + ", von " + axisLimit(s.yLow, s.yLog != 0) + " bis " +
            axisLimit(s.yHigh, s.yLog != 0);
    text += ". " + std::to_string(pointsOnScreen(s)) + " Me\xDFpunkte";
    if (!s.curveCaption.view().empty()) text += ". " + s.curveCaption.str();
    return text;
}

}  // namespace zepo
