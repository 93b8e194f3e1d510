/*
 * Opens the modal dialog for a compute command and ignores other ids; the procedure object can be
 * local because runDialog returns its result.
 */
#include "stats/stats_commands.h"

#include "resources/command_ids.h"
#include "state/app_state.h"
#include "stats/stats_procedures.h"

namespace zepo {

void statsCommand(AppState& app, int id) {
    if (id == CmdRegressions) {
        RegressionsProc procedure(app);
        runDialog(app, procedure, RegressionsProc::kTemplate);
    } else if (id == CmdMeans) {
        MeanValuesProc procedure(app);
        runDialog(app, procedure, MeanValuesProc::kTemplate);
    }
}

}  // namespace zepo
