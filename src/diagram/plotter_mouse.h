#pragma once

// The plotter's mouse and keyboard logic, apart from any window: the coordinate read-out in the
// status line, picking a row, the drag rectangle and its zoom, the undo of the point list, and
// the painting that the plotter and the full-screen window share.

#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace zepo {

struct AppState;
struct DiagramState;

/// What the status line shows once the pointer has left the plot area.
inline constexpr const char* kStatusIdleText = " INFO";

/// The plotter's mouse state. Coordinates are client pixels of the plotter.
struct PlotterMouse {
    bool inPlotArea = false;  ///< the pointer was inside the plot area at the last move
    bool dragging = false;
    Point anchor;
    Point current;
};

/// Three significant digits with an SI prefix letter (cp1252, so micro is 0xB5): 0.05 gives
/// "50.0 m", 1234.5 "1.23 k", 5 "5.00  " (the last space is the empty prefix), 0 "O".
std::string formatEngineering(double v);

/// The read-out of a position in the status line: "  X: <x>   Y: <y>         ".
std::string coordinateText(double x, double y);

/// Strictly inside the plot area of the given mapping (the frame lines are outside).
bool insidePlotArea(const DiagramState& mapping, int x, int y);

/// The drag rectangle between two corners, as the focus rectangle is drawn.
Rect dragRectangle(Point a, Point b);

/// WM_MOUSEMOVE: the status line (statusText, then repaintStatus) and, while dragging, the
/// focus rectangle moved on surface. mapping is that of the plotter's last drawing.
void plotterMouseMove(AppState& app, const DiagramState& mapping, PlotterMouse& mouse,
                      Canvas& surface, int x, int y);
/// WM_LBUTTONDOWN: starts a drag at (x, y) and jumps to the row of the marker there.
void plotterButtonDown(AppState& app, const DiagramState& mapping, PlotterMouse& mouse, int x,
                       int y);
/// WM_LBUTTONUP: erases the focus rectangle and zooms to it.
void plotterButtonUp(AppState& app, const DiagramState& mapping, PlotterMouse& mouse,
                     Canvas& surface);
/// After the surface was drawn anew during a drag: puts the focus rectangle back on it, so that
/// the next inverting erase finds it.
void redrawDragRectangle(const PlotterMouse& mouse, Canvas& surface);

/// The first table row (X and A) whose point lies within two marker radii of (x, y) is shown in
/// the editor. Returns that row, or -1 when none is taken.
int selectRowAtPoint(AppState& app, const DiagramState& mapping, int x, int y);

/// Where a zoom takes its points from: the list shown, or the undo copy (the list before the
/// last zoom, which a rectangle larger than the plot area reaches back into).
enum class ZoomSource { Shown, UndoCopy };

/// Keeps the points of source inside the rectangle when there are at least 3 of them (the list
/// shown until now becomes the undo copy); otherwise the points stay as they were.
void zoomToRectangle(AppState& app, const DiagramState& mapping, int left, int top, int width,
                     int height, ZoomSource source = ZoomSource::Shown);

/// Undo of the point list: backupPoints back into currentPoints and the table, then repaint.
void restorePoints(AppState& app);

/// Paints a diagram window's client area: white, then the diagram below a strip one menu bar
/// high that stays empty (the plotter's status line lies over it).
void paintDiagramWindow(AppState& app, Canvas& canvas, int clientWidth, int clientHeight,
                        int menuBarHeight);

}  // namespace zepo
