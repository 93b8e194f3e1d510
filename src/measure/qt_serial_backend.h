#pragma once

// Windows has no QSerialPort: its serial link is Win32SerialBackend.
#ifndef _WIN32

#include <QSerialPort>

#include <functional>
#include <string>

#include "measure/serial_link.h"

namespace zepo {

/// The serial link's backend on QSerialPort: 8 data bits, no parity, two stop bits, no flow
/// control, DTR and RTS low; one byte at a time. The waits block in poll, not in a busy loop.
/// Bytes go to and come from the driver directly whenever the port's own queues are empty;
/// faults, a full driver and what the event queue read meanwhile take the port's way.
class QtSerialBackend : public SerialBackend {
public:
    /// devicePath turns "COM2" into the device to open (serialDevicePath by default).
    explicit QtSerialBackend(std::function<std::string(std::string_view)> devicePath = {});

    bool open(std::string_view portName, const LineSetting& line) override;
    void close() override;
    SerialStatus write(uint8_t byte, uint32_t waitMs) override;
    SerialStatus read(uint8_t& byte, uint32_t waitMs) override;
    std::size_t writeAtOnce(std::span<const uint8_t> bytes) override;
    SerialOpenFailure openFailure() const override { return m_failure; }
    std::string openDevice() const override { return m_device; }

    /// The last port error that counted as a disconnect, for the shell's diagnostics.
    QString lastError() const { return m_lastError; }
    /// The open port (tests look at its line setting).
    const QSerialPort& port() const { return m_port; }

private:
    /// Hands the byte to the driver at once; false when it has no room or refuses it.
    bool writeNow(char c);
    enum class Direct { Done, TimedOut, PortsTurn };
    /// Waits on the line itself for one byte; PortsTurn when the line says more than "a byte
    /// is there" (a hang-up, a fault), which the port then judges.
    Direct readNow(uint8_t& byte, uint32_t waitMs);
    /// Looks at the port's error after a wait: a vanished device, a failed read on a line
    /// that is still there, or a harmless time-out.
    SerialStatus judgeError();
    /// The line hung up or its device node is gone: a read error means the device is lost.
    bool lineGone() const;

    /// A device that vanishes while the event queue serves the port (a long operation's
    /// sleep) hangs up its line, which would wake every wait at once from then on: the port
    /// is closed as soon as it says so, and every call after reports the disconnect.
    void onError(QSerialPort::SerialPortError error);

    std::function<std::string(std::string_view)> m_devicePath;
    QSerialPort m_port;
    std::string m_device;
    SerialOpenFailure m_failure;
    QString m_lastError;
    bool m_vanished = false;
};

}  // namespace zepo

#endif
