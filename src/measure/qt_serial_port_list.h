#pragma once

// Windows has no QSerialPort: its serial link is Win32SerialBackend.
#ifndef _WIN32

#include <filesystem>

#include "measure/serial_ports.h"

namespace zepo {

/// The ports Qt finds, each with its stable name from the by-id folder; links there to a
/// device Qt does not list (a pseudo-terminal, say) are ports too.
class QtSerialPortList : public SerialPortList {
public:
    explicit QtSerialPortList(std::filesystem::path byIdFolder = "/dev/serial/by-id")
        : m_byId(std::move(byIdFolder)) {}
    std::vector<SerialPortInfo> presentPorts() override;

private:
    std::filesystem::path m_byId;
};

}  // namespace zepo

#endif
