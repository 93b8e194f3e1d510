/*
 * Passes the services on; mathNotice is declared before formula, which is constructed from it.
 */
#include "state/app_state.h"

namespace zepo {

AppState::AppState(MillisecondClock& clock_, Desktop& desktop_, uint32_t randomSeed)
    : clock(clock_),
      desktop(desktop_),
      mathNotice(clock_, desktop_),
      formula(mathNotice, randomSeed) {}

}  // namespace zepo
