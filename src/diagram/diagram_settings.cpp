/*
 * Allocates both point lists without throwing, so a shortage of memory comes back as false; a list
 * that was obtained stays until releasePointLists.
 */
#include "diagram/diagram_settings.h"

#include <memory>
#include <new>

#include "app/app_state.h"

namespace zepo {

bool initDiagramSettings(AppState& app) {
    app.currentPoints.reset(new (std::nothrow) PointList{});
    app.backupPoints.reset(new (std::nothrow) PointList{});
    return app.currentPoints && app.backupPoints;
}

void releasePointLists(AppState& app) {
    app.currentPoints.reset();
    app.backupPoints.reset();
}

}  // namespace zepo
