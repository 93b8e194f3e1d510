#include "support/test_support.h"

#include "diagram/diagram_settings.h"
#include "table/point_list.h"

namespace zepo::test {

TestApp::TestApp(bool startUp) {
    if (!startUp) return;
    initDiagramSettings(app);
    allocateTable(app);
    tableToPoints(app);
}

}  // namespace zepo::test
