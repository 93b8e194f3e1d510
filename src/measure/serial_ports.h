#pragma once

// The serial ports that are present, and which of them a user put behind COM1..COM4.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zepo {

/// One port as the system lists it; texts are UTF-8.
struct SerialPortInfo {
    std::string device;      ///< "/dev/ttyUSB0", "COM3"
    std::string stableName;  ///< "/dev/serial/by-id/usb-...", empty where there is none
    std::string description;
    std::string maker;
    std::string serialNumber;
    bool usb = false;

    /// What a choice keeps: the stable name, so that a renumbered adapter is found again.
    const std::string& savedName() const { return stableName.empty() ? device : stableName; }
};

class SerialPortList {
public:
    virtual ~SerialPortList() = default;
    /// The ports present now; a port that vanishes while it is looked at is left out.
    virtual std::vector<SerialPortInfo> presentPorts() = 0;
};

class NoSerialPortList : public SerialPortList {
public:
    std::vector<SerialPortInfo> presentPorts() override { return {}; }
};

/// The per-user choice of a device for COM1..COM4 (empty: none).
class PortChoices {
public:
    virtual ~PortChoices() = default;
    virtual std::string chosen(int com) const = 0;
    virtual void choose(int com, const std::string& device) = 0;
};

class MemoryPortChoices : public PortChoices {
public:
    std::string chosen(int com) const override {
        return com >= 1 && com <= 4 ? m_devices[static_cast<std::size_t>(com - 1)] : "";
    }
    void choose(int com, const std::string& device) override {
        if (com >= 1 && com <= 4) m_devices[static_cast<std::size_t>(com - 1)] = device;
    }

private:
    std::array<std::string, 4> m_devices;
};

/// The adapter when exactly one USB-serial adapter is present, else nullptr.
const SerialPortInfo* onlyUsbAdapter(const std::vector<SerialPortInfo>& ports);

/// The port whose device or stable name is device, else nullptr.
const SerialPortInfo* findPort(const std::vector<SerialPortInfo>& ports, std::string_view device);

/// "/dev/ttyUSB0 (FTDI USB Serial, FTDI, A1B2C3)": the device and what is known of it.
std::string portLabel(const SerialPortInfo& port);

}  // namespace zepo
