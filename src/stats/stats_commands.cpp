#include "stats/stats_commands.h"

#include "app/app_state.h"
#include "app/command_dispatch.h"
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
