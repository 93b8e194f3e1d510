#include "diagram/printing.h"

#include <memory>

#include "diagram/diagram_rendering.h"
#include "state/app_state.h"

namespace zepo {

void printDiagram(AppState& app) {
    std::unique_ptr<PrintJob> job = app.desktop.choosePrinter();
    if (!job) return;
    DiagramState& s = app.diagramState;
    // The printer's resolution would choose other steps; paper shows those of the screen.
    const int16_t ownSteps = s.ownSteps;
    s.ownSteps = 0;
    printPage(app, *job);
    job.reset();
    s.ownSteps = ownSteps;
}

void printPage(AppState& app, PrintJob& job) {
    if (!job.startDocument("ZEPO: TEST")) {
        app.desktop.showMessage("NO DEVICE", "ZEPO", MB_OK);
        return;
    }
    Canvas& dc = job.page();
    // No strip at the top, unlike the windows: the whole printable page.
    drawDiagram(app, dc, 0, 0, dc.deviceCaps(DeviceCap::HorzRes),
                dc.deviceCaps(DeviceCap::VertRes));
    job.endPage();
    job.endDocument();
}

void pageSetup(AppState& app) {
    app.desktop.pageSetup();
}

}  // namespace zepo
