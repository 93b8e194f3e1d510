#pragma once

// The program's own services for an AppState: the formula evaluator, the measurement devices
// (no port, an empty card bus and no keyboard until the shell installs its backends) and the
// recovery journal.

#include <cstdint>
#include <memory>

#include "state/app_services.h"

namespace zepo {

std::unique_ptr<AppServices> buildProgramServices(MillisecondClock& clock, Desktop& desktop,
                                                  MathErrorHandler& mathErrors,
                                                  uint32_t randomSeed);

}  // namespace zepo
