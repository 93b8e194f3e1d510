#include "support/test_support.h"

#include "diagram/diagram_settings.h"
#include "files/unsaved_table.h"
#include "table/point_list.h"

namespace zepo::test {

TestApp::TestApp(bool startUp) {
    if (!startUp) return;
    initDiagramSettings(app);
    allocateTable(app);
    tableToPoints(app);
    markTableSaved(app);  // as at start-up: the parabola is no change
}

}  // namespace zepo::test
