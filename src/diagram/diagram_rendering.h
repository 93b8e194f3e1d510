#pragma once

namespace zepo {

struct AppState;
class Canvas;

/// Draws the whole diagram into canvas within the rectangle at (x, y); returns scaleOk.
bool drawDiagram(AppState& app, Canvas& canvas, int x, int y, int width, int height);

}  // namespace zepo
