/*
 * Replaces the abort key and at once gives the serial link the new one, since the old is
 * destroyed.
 */
#include "measure/measurement_devices.h"

namespace zepo {

MeasurementDevices::MeasurementDevices(MillisecondClock& c, Desktop& d) : clock(c), desktop(d) {}

void MeasurementDevices::setAbortKey(std::unique_ptr<AbortKey> key) {
    m_abortKey = key ? std::move(key) : std::make_unique<NoAbortKey>();
    serial.setAbortKey(*m_abortKey);
}

}  // namespace zepo
