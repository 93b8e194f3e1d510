#pragma once

// What the user is told when a serial port cannot be opened, is lost or a box does not
// answer: the program's first line, then the device, the cause and what to do. UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "measure/serial_link.h"

namespace zepo {

/// The line after "Schittstelle COMn kann nicht geöffnet werden!".
std::string openFailureCause(const SerialOpenFailure& failure,
                             const std::vector<SerialPortInfo>& present);

/// The line after "Die Verbindung ... ist unterbrochen.": device and its state.
std::string lostPortCause(std::string_view device, const std::vector<SerialPortInfo>& present);

/// The whole message for a reading without answer on port name (device).
std::string noAnswerText(std::string_view name, std::string_view device);

/// The question before a missing COMn is replaced by the one adapter present.
std::string offerAdapterText(std::string_view name, const SerialPortInfo& adapter);

}  // namespace zepo
