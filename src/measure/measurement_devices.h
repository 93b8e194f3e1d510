#pragma once

#include <memory>

#include "measure/abort_key.h"
#include "measure/card_port.h"
#include "measure/serial_link.h"

namespace zepo {

class Desktop;
class MillisecondClock;

/// What the measurement flows reach the outside through: the clock, the message boxes, the
/// keyboard check, the serial link and the card. The shell installs the real backends; by
/// default there is no port, an empty card bus and no keyboard.
struct MeasurementDevices {
    MeasurementDevices(MillisecondClock& clock, Desktop& desktop);

    void setAbortKey(std::unique_ptr<AbortKey> key);
    AbortKey& abortKey() { return *m_abortKey; }

    MillisecondClock& clock;
    Desktop& desktop;

private:
    std::unique_ptr<AbortKey> m_abortKey = std::make_unique<NoAbortKey>();

public:
    SerialLink serial{clock, desktop, *m_abortKey};
    CardPort card;
};

}  // namespace zepo
