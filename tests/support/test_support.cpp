#include "support/test_support.h"

#include "diagram/diagram_setup.h"
#include "files/unsaved_table.h"
#include "model/diagram_settings.h"
#include "model/point_list.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"
#include "table/undo_commands.h"

namespace zepo::test {

TestApp::TestApp(bool startUp) {
    if (!startUp) return;
    initDiagramSettings(app);
    allocateTable(app);
    tableToPoints(app);
    markTableSaved(app);  // as at start-up: the parabola is no change
    startUndoHistory(app);
}

}  // namespace zepo::test
