/*
 * Dispatches the measure commands to the functions that open a window or dialog or run the slow
 * measurement; an unknown id does nothing.
 */
#include "measure/measure_commands.h"

#include "measure/parameter_procedure.h"
#include "measure/scanner_procedure.h"
#include "measure/slow_measurement.h"
#include "measure/xy_recorder.h"
#include "measure/yt_recorder.h"
#include "resources/command_ids.h"

namespace zepo {

void measureCommand(AppState& app, int id) {
    switch (id) {
        case CmdHameg:
            openScanner(app);
            break;
        case CmdParameters:
            openMeasurementParameters(app);
            break;
        // The braces limit keys to this case: it lives until runSlowMeasurement returns, and the
        // later labels do not jump past its initialisation.
        case CmdStart: {
            EditorInputKeys keys(app);
            runSlowMeasurement(app, keys);
            break;
        }
        case CmdYtRecorder:
            openYtRecorder(app);
            break;
        case CmdXyRecorder:
            openXyRecorder(app);
            break;
        default:
            break;
    }
}

}  // namespace zepo
