#pragma once

class QMdiArea;
class QMdiSubWindow;
class QRect;

namespace zepo {

struct AppState;

/// Creates the MDI child "PLOTTER" with its status line at geometry (MDI client coordinates).
QMdiSubWindow* createPlotterWindow(AppState& app, QMdiArea& mdi, const QRect& geometry);

}  // namespace zepo
