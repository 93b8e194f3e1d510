#pragma once

// A ready application state for core tests: manual clock, scripted desktop, table allocated.

#include "app/program_services.h"
#include "state/app_state.h"
#include "support/scripted_desktop.h"

namespace zepo::test {

struct TestApp {
    ManualClock clock;
    ScriptedDesktop desktop;
    AppState app{clock, desktop, buildProgramServices};

    /// With the start-up data (point lists, the table with its parabola, tableToPoints).
    explicit TestApp(bool startUp = true);
};

}  // namespace zepo::test
