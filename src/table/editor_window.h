#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace zepo {

struct AppState;

/// Creates the MDI child "EDITOR" at (0, 0) with its size rule; the widget inside the returned
/// sub-window is the editor (EWND_PROC).
QMdiSubWindow* createEditorWindow(AppState& app, QMdiArea& mdi);

}  // namespace zepo
