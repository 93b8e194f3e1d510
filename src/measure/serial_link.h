#pragma once

// One serial port at a time, byte-wise, with 500 ms time-outs on the MillisecondClock. The
// backend only moves bytes and reports port errors; the protocols are functions on top.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fixed_text.h"

namespace zepo {

class AbortKey;
class Desktop;
class MillisecondClock;

/// What a backend call achieved.
enum class SerialStatus {
    Done,          ///< the byte was sent or received
    Nothing,       ///< nothing within the wait (try again, or time out)
    Disconnected,  ///< the device is gone (a USB adapter pulled, the peer of a pty closed)
};

/// The line setting of every open: 8N2, no flow control, DTR and RTS not raised.
struct LineSetting {
    int32_t baudRate = 19200;
    int dataBits = 8;
};

class SerialBackend {
public:
    virtual ~SerialBackend() = default;

    /// Opens the device for port name "COM1".."COM4" with the line setting; false on failure.
    virtual bool open(std::string_view portName, const LineSetting& line) = 0;
    virtual void close() = 0;
    /// Hands one byte to the driver, waiting at most waitMs for room. A byte that could not
    /// go out yet is kept and goes out first; calling again with the same byte only waits.
    virtual SerialStatus write(uint8_t byte, uint32_t waitMs) = 0;
    /// Receives one byte, waiting at most waitMs (0: only what is there already).
    virtual SerialStatus read(uint8_t& byte, uint32_t waitMs) = 0;
};

/// A backend without any port: every open fails.
class NoSerialBackend : public SerialBackend {
public:
    bool open(std::string_view, const LineSetting&) override { return false; }
    void close() override {}
    SerialStatus write(uint8_t, uint32_t) override { return SerialStatus::Disconnected; }
    SerialStatus read(uint8_t&, uint32_t) override { return SerialStatus::Disconnected; }
};

constexpr uint32_t kSerialTimeoutMs = 500;
constexpr int kSendTimedOut = 102;

class SerialLink {
public:
    SerialLink(MillisecondClock& clock, Desktop& desktop, AbortKey& keys);

    void setBackend(std::unique_ptr<SerialBackend> backend);
    SerialBackend& backend() { return *m_backend; }
    void setAbortKey(AbortKey& keys) { m_keys = &keys; }

    /// Opens name with the line setting; on failure shows "Schittstelle %s kann nicht
    /// geöffnet werden!", discards the keys typed meanwhile and returns -1. Else the port id.
    int16_t open(std::string_view name, int32_t baudRate, int dataBits);
    void close();
    bool isOpen() const { return portId >= 0; }
    /// Reads and discards what has arrived, one byte at a time, until nothing is there.
    /// Returns how many bytes it discarded.
    int flushInput();
    /// 0 on success, 102 when the byte could not go out within 500 ms; 0 untouched when no
    /// port is open.
    int sendByte(uint8_t b);
    /// The byte 0..255, or -1 when none came within 500 ms; 0 untouched when no port is open.
    int16_t readByte();

    /// Set when the open port vanished (the port is closed then); cleared by the next open.
    bool lostPort() const { return m_lost; }
    /// The name of the port that vanished.
    const FixedText<6>& lostPortName() const { return m_lostName; }

    int16_t portId = -1;
    FixedText<6> portName{"COM2"};

private:
    void disconnected();

    MillisecondClock& m_clock;
    Desktop& m_desktop;
    AbortKey* m_keys;
    std::unique_ptr<SerialBackend> m_backend;
    bool m_lost = false;
    FixedText<6> m_lostName;
};

/// Closes the link's port on whatever way the scope that opened it is left, or at close().
class PortCloser {
public:
    explicit PortCloser(SerialLink& link) : m_link(&link) {}
    ~PortCloser() { close(); }
    PortCloser(const PortCloser&) = delete;
    PortCloser& operator=(const PortCloser&) = delete;

    /// Closes it now, where the moment matters (before a message box, say).
    void close() {
        if (m_link && m_link->isOpen()) m_link->close();
        m_link = nullptr;
    }

private:
    SerialLink* m_link;
};

/// The device behind "COM1".."COM4": $ZEPO_COM1..$ZEPO_COM4, else /dev/ttyS0../dev/ttyS3. Other
/// names are used as they stand.
std::string serialDevicePath(std::string_view portName);

}  // namespace zepo
