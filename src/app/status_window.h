#pragma once

class QWidget;

namespace zepo {

struct AppState;

/// The one-line status window (SWND_PROC) across the top of parent, one menu-bar height tall;
/// it paints statusText on light grey.
QWidget* createStatusWindow(AppState& app, QWidget& parent);

}  // namespace zepo
