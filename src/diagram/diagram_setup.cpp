#include "diagram/diagram_setup.h"

#include <memory>
#include <new>

#include "state/app_state.h"

namespace zepo {

bool initDiagramSettings(AppState& app) {
    // The fonts are set up before and the colours stay as they are: only the diagram
    // record and the two axes return to their defaults.
    const DiagramSettings defaults;
    DiagramSettings& d = app.diagram;
    const DiagramFonts fonts = d.fonts;
    const DiagramColours colours = d.colours;
    DiagramSettings fresh = defaults;
    fresh.fonts = fonts;
    fresh.colours = colours;
    for (int i = 0; i < 16; ++i)
        fresh.customColours[i] = d.customColours[i];
    d = fresh;

    app.diagramState.ownSteps = 1;
    app.diagramState.scaleOk = 0;

    app.currentPoints.reset(new (std::nothrow) PointList{});
    app.backupPoints.reset(new (std::nothrow) PointList{});
    if (app.currentPoints && app.backupPoints) return true;
    app.desktop.showMessage("Zuwenig Speicher", "ZEPO", MB_OK | MB_ICONSTOP);
    return false;
}

void releasePointLists(AppState& app) {
    app.currentPoints.reset();
    app.backupPoints.reset();
}

}  // namespace zepo
