/*
 * Runs the slow measurement with a key object that lives until it returns.
 */
#include "measure/measure_commands.h"

#include "measure/slow_measurement.h"

namespace zepo {

void startSlowMeasurement(AppState& app) {
    EditorInputKeys keys(app);
    runSlowMeasurement(app, keys);
}

}  // namespace zepo
