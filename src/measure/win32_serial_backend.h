#pragma once

#ifdef _WIN32

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "measure/serial_link.h"

namespace zepo {

/// The line setting as the driver holds it.
struct Win32LineState {
    uint32_t baudRate = 0;
    int dataBits = 0;
    int parity = 0;          ///< NOPARITY, ODDPARITY, ...
    int stopBits = 0;        ///< ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS
    bool handshake = false;  ///< CTS, DSR or XON/XOFF flow control, or DTR/RTS raised by it
};

/// The serial link's backend on the Windows communications API: 8 (or 7) data bits, no
/// parity, two stop bits, no flow control, DTR and RTS low; one byte at a time. Waits are the
/// driver's time-outs, so a read blocks in the system for at most its wait; no input wakes the
/// event queue (inputWakesEvents is false), the link looks at the line between its sleeps.
class Win32SerialBackend : public SerialBackend {
public:
    /// devicePath turns "COM2" into the device to open (serialDevicePath by default).
    explicit Win32SerialBackend(std::function<std::string(std::string_view)> devicePath = {});
    ~Win32SerialBackend() override;
    Win32SerialBackend(const Win32SerialBackend&) = delete;
    Win32SerialBackend& operator=(const Win32SerialBackend&) = delete;

    bool open(std::string_view portName, const LineSetting& line) override;
    void close() override;
    SerialStatus write(uint8_t byte, uint32_t waitMs) override;
    SerialStatus read(uint8_t& byte, uint32_t waitMs) override;
    SerialOpenFailure openFailure() const override { return m_failure; }
    std::string openDevice() const override { return m_device; }
    bool inputWakesEvents() const override { return false; }

    /// The line setting the driver holds now (tests look at it); false when no port is open.
    bool lineState(Win32LineState& state) const;
    /// The system's words for the last failed read or write, for the shell's diagnostics.
    const std::string& lastError() const { return m_lastError; }

private:
    bool setTimeouts(uint32_t readWaitMs, uint32_t writeWaitMs);
    /// After a failed read or write with the system's error: the device gone (the port is
    /// closed then, and every call after reports it) or a line still there.
    SerialStatus judgeError(uint32_t error);

    std::function<std::string(std::string_view)> m_devicePath;
    void* m_handle = nullptr;  ///< the HANDLE; no windows.h here, its macros clash with ours
    uint32_t m_readWaitMs = 0;
    uint32_t m_writeWaitMs = 0;
    bool m_timeoutsSet = false;
    std::string m_device;
    SerialOpenFailure m_failure;
    std::string m_lastError;
};

/// What a refused CreateFileW (error) means for a port; directory: the name is a folder.
SerialFault serialOpenFault(uint32_t error, bool directory);
/// The system's own words for a Windows error code, UTF-8 ("Fehler 1234" if it has none).
std::string windowsErrorText(uint32_t error);

}  // namespace zepo

#endif
