#pragma once

// The plotter from the keyboard and for the ear: a cursor that steps from point to point of the
// last drawing, reads the point out in the status line, picks its row and zooms around it, and
// the words that describe what the diagram shows.

#include <string>

#include "platform/canvas.h"

namespace zepo {

struct AppState;
struct DiagramSettings;
struct DiagramState;

/// The keyboard's point cursor: the index of a point of the plotter's last drawing. It is
/// drawn only while active.
struct PointCursor {
    bool active = false;
    int index = 0;
};

enum class PointStep { Previous, Next, First, Last };
enum class Zoom { In, Out };

/// Activates the cursor and moves it within the drawing's points; false when there are none
/// (the cursor stays inactive).
bool movePointCursor(PointCursor& cursor, const DiagramState& mapping, PointStep step);
/// Keeps an active cursor on a point that the drawing still has; inactive when none is left.
void clampPointCursor(PointCursor& cursor, const DiagramState& mapping);
/// The cursor's point in the status line, as the mouse reads a position out, but with the
/// point's own values.
void showCursorPoint(AppState& app, const PointCursor& cursor);
/// Return: the row of the cursor's point is shown in the editor, as a click on it does. Returns
/// that row, or -1.
int pickCursorRow(AppState& app, const DiagramState& mapping, const PointCursor& cursor);
/// In: keeps the points within a rectangle half the plot area's size around the cursor's point
/// (the plot area's centre without a cursor); Out: takes the points of a rectangle twice its
/// size from the list before the last zoom, when that one holds more points. The list shown
/// becomes the undo copy.
void zoomAroundCursor(AppState& app, const DiagramState& mapping, const PointCursor& cursor,
                      Zoom zoom);
/// The square drawn around the cursor's point: two marker radii and two pixels out.
Rect pointCursorRect(const DiagramState& mapping, const PointCursor& cursor);

/// The cursor's point as it is spoken: "Punkt 3 von 10, X: 2.00, Y: 4.00".
std::string spokenPoint(const AppState& app, const DiagramState& mapping,
                        const PointCursor& cursor);
/// What the diagram shows: title, axis captions with their ranges, the number of points and
/// the caption of the regression curve when one is shown (cp1252).
std::string diagramDescription(const DiagramSettings& settings, const DiagramState& mapping);

}  // namespace zepo
