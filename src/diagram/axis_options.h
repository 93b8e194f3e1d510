#pragma once

#include "resources/axis_options_dialog.h"
#include "state/dialog_runner.h"

namespace zepo {

struct AppState;
struct AxisOptions;

enum class Axis { X, Y };

/// XOPT_PROC and YOPT_PROC, templates 6 "X-Achse" and 7 "Y-Achse": divisions, error bars and
/// manual scale of one axis. OK stores and repaints the plotter; Cancel changes nothing.
class AxisOptionsProc : public CommonDialog {
public:
    AxisOptionsProc(AppState& app, Axis axis);
    static constexpr int kXTemplate = axis_options_dialog::kXTemplate;
    static constexpr int kYTemplate = axis_options_dialog::kYTemplate;

protected:
    void fillControls(DialogControls& controls) override;
    bool readControls(DialogControls& controls) override;

private:
    AppState& m_app;
    AxisOptions& m_axis;
};

/// Commands 302 (X) and 303 (Y).
void runAxisOptions(AppState& app, Axis axis);

}  // namespace zepo
