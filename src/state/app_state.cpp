/*
 * Wires up the application state: mathNotice comes before the services because the formulas report
 * to it, and formula and devices then refer into those services.
 */
#include "state/app_state.h"

namespace zepo {

AppState::AppState(MillisecondClock& clock_, Desktop& desktop_, AppServicesBuilder buildServices,
                   uint32_t randomSeed)
    : clock(clock_),
      desktop(desktop_),
      mathNotice(clock_, desktop_),
      m_services(buildServices(clock_, desktop_, mathNotice, randomSeed)),
      formula(m_services->formula()),
      devices(m_services->devices()) {}

}  // namespace zepo
