#pragma once

#include "resources/diagram_options_dialog.h"
#include "state/dialog_runner.h"

namespace zepo {

struct AppState;

/// GRAF_PROC, template 4 "Darstellungs-Optionen": texts, frame, marker, line kind, curve and
/// radius. OK stores and repaints the plotter; Cancel changes nothing.
class DiagramOptionsProc : public CommonDialog {
public:
    explicit DiagramOptionsProc(AppState& app);
    static constexpr int kTemplate = diagram_options_dialog::kTemplate;

protected:
    void fillControls(DialogControls& controls) override;
    bool readControls(DialogControls& controls) override;

private:
    AppState& m_app;
};

/// Command 301.
void runDiagramOptions(AppState& app);

}  // namespace zepo
