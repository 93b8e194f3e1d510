#pragma once

// One serial port at a time, byte-wise, with 500 ms time-outs on the MillisecondClock. The
// backend only moves bytes and reports port errors; the protocols are functions on top.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "measure/serial_ports.h"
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
    ReadFailed,    ///< a read failed on a line that is still there (another program took it)
};

/// Why an open failed, as far as the system says.
enum class SerialFault {
    Other,         ///< systemText says it
    Missing,       ///< no device of that name, or a link to nowhere
    NoPermission,  ///< the user may not open it; group is the device's group
    Busy,          ///< another program holds it
    NotATty,       ///< a regular file, a FIFO, ...
};

struct SerialOpenFailure {
    SerialFault fault = SerialFault::Other;
    std::string device;      ///< the path that was opened
    std::string group;       ///< NoPermission: the group that owns the device
    std::string systemText;  ///< the system's own words, UTF-8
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
    /// Hands the driver as many of bytes as it takes at once, without waiting, in one call,
    /// and says how many went; the link sends the rest with write. None by default.
    virtual std::size_t writeAtOnce(std::span<const uint8_t>) { return 0; }
    /// Why the last open failed.
    virtual SerialOpenFailure openFailure() const { return {}; }
    /// The device the open port is (for messages).
    virtual std::string openDevice() const { return {}; }
    /// Whether a byte that arrives wakes the shell's event queue. When not, a read inside a
    /// long operation sleeps there only in short slices and looks at the line between them.
    virtual bool inputWakesEvents() const { return true; }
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
    /// geöffnet werden!" with the cause, discards the keys typed meanwhile and returns -1.
    /// A missing COMn device with exactly one USB adapter present offers the adapter instead.
    /// Else the port id.
    int16_t open(std::string_view name, int32_t baudRate, int dataBits);
    void close();
    bool isOpen() const { return portId >= 0; }
    /// Reads and discards what has arrived, one byte at a time, until nothing is there.
    /// Returns how many bytes it discarded.
    int flushInput();
    /// 0 on success, 102 when the byte could not go out within 500 ms; 0 untouched when no
    /// port is open.
    int sendByte(uint8_t b);
    /// The bytes back to back, as sendByte one after the other would send them, but handed
    /// to the driver together where it takes them: 0, or the first failure of sendByte.
    int sendBytes(std::initializer_list<uint8_t> bytes);
    /// The byte 0..255, or -1 when none came within 500 ms (which sets noAnswer()); 0
    /// untouched when no port is open.
    int16_t readByte();

    /// Set when a read got no answer in its time; cleared by the next open and by
    /// forgiveNoAnswer() (after a question a box need not answer).
    bool noAnswer() const { return m_noAnswer; }
    void forgiveNoAnswer() { m_noAnswer = false; }
    /// The reading cannot be used: the port was lost or the box did not answer.
    bool failed() const { return m_lost || m_noAnswer; }
    /// Tells the user why the run ends after failed(): the port lost, or no answer.
    void reportFailure();

    /// Set when the open port vanished (the port is closed then); cleared by the next open.
    bool lostPort() const { return m_lost; }
    /// The name of the port that vanished.
    const FixedText<6>& lostPortName() const { return m_lostName; }

    /// The present ports and the per-user choice of COM1..COM4 (no list and no choice by
    /// default).
    void setPortList(std::unique_ptr<SerialPortList> list);
    void setPortChoices(std::unique_ptr<PortChoices> choices);
    SerialPortList& portList() { return *m_portList; }
    PortChoices& portChoices() { return *m_choices; }
    /// The device behind name with the current choices.
    std::string devicePath(std::string_view name) const;

    int16_t portId = -1;
    FixedText<6> portName{"COM2"};

private:
    void disconnected();
    bool offerOnlyAdapter(std::string_view name, const SerialOpenFailure& failure);

    MillisecondClock& m_clock;
    Desktop& m_desktop;
    AbortKey* m_keys;
    std::unique_ptr<SerialBackend> m_backend;
    std::unique_ptr<SerialPortList> m_portList;
    std::unique_ptr<PortChoices> m_choices;
    bool m_lost = false;
    bool m_noAnswer = false;
    FixedText<6> m_lostName;
    std::string m_lostDevice;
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

/// The device behind "COM1".."COM4": $ZEPO_COM1..$ZEPO_COM4, else the saved choice, else
/// /dev/ttyS0../dev/ttyS3 (COM1..COM4 on Windows). Other names are used as they stand.
std::string serialDevicePath(std::string_view portName, const PortChoices* choices = nullptr);
/// "COM1".."COM4" as 1..4, else 0.
int comNumber(std::string_view name);

}  // namespace zepo
