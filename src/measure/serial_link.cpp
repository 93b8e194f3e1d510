#include "measure/serial_link.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "measure/abort_key.h"
#include "platform/desktop.h"
#include "platform/millisecond_clock.h"
#include "platform/text_encoding.h"

namespace zepo {
namespace {

// A box that never stops talking must not keep flushInput forever: this is a few times the
// receive queue the boxes were built for.
constexpr int kMaxFlushBytes = 1024;

/// How long a read inside a long operation waits on the line alone before it sleeps in the
/// event queue (a byte at 9600 baud takes 1.1 ms).
constexpr uint32_t kLineOnlyWaitMs = 3;

/// "COM1".."COM4" as 1..4, else 0.
int comNumber(std::string_view name) {
    if (name.size() == 4 && name.substr(0, 3) == "COM" && name[3] >= '1' && name[3] <= '4')
        return name[3] - '0';
    return 0;
}

}  // namespace

SerialLink::SerialLink(MillisecondClock& clock, Desktop& desktop, AbortKey& keys)
    : m_clock(clock),
      m_desktop(desktop),
      m_keys(&keys),
      m_backend(std::make_unique<NoSerialBackend>()) {}

void SerialLink::setBackend(std::unique_ptr<SerialBackend> backend) {
    if (isOpen()) close();
    m_backend = backend ? std::move(backend) : std::make_unique<NoSerialBackend>();
}

int16_t SerialLink::open(std::string_view name, int32_t baudRate, int dataBits) {
    m_lost = false;
    if (!m_backend->open(name, LineSetting{baudRate, dataBits})) {
        char text[96];
        std::snprintf(text, sizeof text,
                      cp1252("Schittstelle %s kann nicht geöffnet werden!").c_str(),
                      std::string(name).c_str());
        m_desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONSTOP);
        // Inside one long operation, so that what is not taken is not handed back either.
        LongOperationScope discarding(*m_keys);
        while (m_keys->take()) {
        }
        return -1;
    }
    // The id only has to be non-negative; the COM number keeps it recognisable.
    const int n = comNumber(name);
    portId = static_cast<int16_t>(n > 0 ? n - 1 : 0);
    flushInput();
    return portId;
}

void SerialLink::close() {
    m_backend->close();
    portId = -1;
}

void SerialLink::disconnected() {
    m_lost = true;
    m_lostName = portName.view();
    close();
}

int SerialLink::flushInput() {
    uint8_t b = 0;
    int discarded = 0;
    for (; isOpen() && discarded < kMaxFlushBytes; ++discarded) {
        const SerialStatus s = m_backend->read(b, 0);
        if (s == SerialStatus::Disconnected) disconnected();
        if (s != SerialStatus::Done) break;
    }
    return discarded;
}

int SerialLink::sendByte(uint8_t b) {
    if (!isOpen()) return 0;
    const uint32_t t0 = m_clock.nowMs();
    for (;;) {
        const uint32_t elapsed = m_clock.nowMs() - t0;
        const uint32_t wait = elapsed > kSerialTimeoutMs ? 0 : kSerialTimeoutMs + 1 - elapsed;
        const SerialStatus s = m_backend->write(b, wait);
        if (s == SerialStatus::Done) return 0;
        if (s == SerialStatus::Disconnected) {
            disconnected();
            return kSendTimedOut;
        }
        if (m_clock.nowMs() - t0 > kSerialTimeoutMs) return kSendTimedOut;
    }
}

int16_t SerialLink::readByte() {
    if (!isOpen()) return 0;
    const uint32_t t0 = m_clock.nowMs();
    for (;;) {
        const uint32_t elapsed = m_clock.nowMs() - t0;
        const uint32_t wait = elapsed > kSerialTimeoutMs ? 0 : kSerialTimeoutMs + 1 - elapsed;
        // Inside a long operation a box that takes its time is waited for asleep in the event
        // queue, which keeps serving paints and keys; the first moments, when nearly every
        // answer comes, are waited for on the line alone, which costs less.
        const bool serving = m_keys->servesEvents();
        uint8_t b = 0;
        const SerialStatus s = m_backend->read(b, serving ? std::min(wait, kLineOnlyWaitMs) : wait);
        if (s == SerialStatus::Done) return b;
        if (s == SerialStatus::Disconnected) {
            disconnected();
            return -1;
        }
        if (m_clock.nowMs() - t0 > kSerialTimeoutMs) return -1;
        if (serving) m_keys->sleepUntil(m_clock, t0 + kSerialTimeoutMs + 1);
    }
}

std::string serialDevicePath(std::string_view portName) {
    const int n = comNumber(portName);
    if (n == 0) return std::string(portName);
    char variable[] = "ZEPO_COM0";
    variable[8] = static_cast<char>('0' + n);
    if (const char* device = std::getenv(variable); device && *device) return device;
#ifdef _WIN32
    // The device namespace name, which opens every COM port (COM10 and above too).
    return "\\\\.\\COM" + std::to_string(n);
#else
    return "/dev/ttyS" + std::to_string(n - 1);
#endif
}

}  // namespace zepo
