#pragma once

#include "diagram/plotter_window.h"

namespace zepo {

struct AppState;

/// The window "FULL" (FWND_PROC): the diagram on a frameless top-level window; the first key
/// or mouse button closes and deletes it.
class FullScreenWidget : public DiagramWidget {
public:
    explicit FullScreenWidget(AppState& app);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

/// Command 501: a new full-screen window covering the primary screen, panels included.
void openFullScreenWindow(AppState& app);

}  // namespace zepo
