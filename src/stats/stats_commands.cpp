/*
 * Runs each statistics dialog on a local procedure object, which outlives the dialog because
 * runDialog returns only with its result.
 */
#include "stats/stats_commands.h"

#include "state/app_state.h"
#include "stats/stats_procedures.h"

namespace zepo {

void runRegressions(AppState& app) {
    RegressionsProc procedure(app);
    runDialog(app, procedure, RegressionsProc::kTemplate);
}

void runMeanValues(AppState& app) {
    MeanValuesProc procedure(app);
    runDialog(app, procedure, MeanValuesProc::kTemplate);
}

}  // namespace zepo
