#include "measure/measure_commands.h"

#include "app/command_dispatch.h"
#include "measure/parameter_procedure.h"
#include "measure/scanner_procedure.h"
#include "measure/slow_measurement.h"

namespace zepo {

void measureCommand(AppState& app, int id) {
    switch (id) {
        case CmdHameg:
            openScanner(app);
            break;
        case CmdParameters:
            openMeasurementParameters(app);
            break;
        case CmdStart: {
            EditorInputKeys keys(app);
            runSlowMeasurement(app, keys);
            break;
        }
        default:
            break;  // 703-705: the recorders and the scanner come later
    }
}

}  // namespace zepo
