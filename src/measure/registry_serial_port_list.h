#pragma once

#ifdef _WIN32

#include "measure/serial_ports.h"

namespace zepo {

/// The system's COM ports from the registry's list of serial devices
/// (HKLM\HARDWARE\DEVICEMAP\SERIALCOMM: driver device -> "COM3").
class RegistrySerialPortList : public SerialPortList {
public:
    std::vector<SerialPortInfo> presentPorts() override;
};

}  // namespace zepo

#endif
