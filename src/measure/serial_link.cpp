#include "measure/serial_link.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "measure/abort_key.h"
#include "measure/serial_failure_text.h"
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
/// How long such a read sleeps in the event queue at a time when input does not wake it.
constexpr uint32_t kEventSliceMs = 5;

void showStop(Desktop& desktop, const std::string& utf8) {
    const std::string text = cp1252(Utf8View(utf8));
    desktop.showMessage(Cp1252View(text), "ZEPO", MB_OK | MB_ICONSTOP);
}

}  // namespace

int comNumber(std::string_view name) {
    if (name.size() == 4 && name.substr(0, 3) == "COM" && name[3] >= '1' && name[3] <= '4')
        return name[3] - '0';
    return 0;
}

SerialLink::SerialLink(MillisecondClock& clock, Desktop& desktop, AbortKey& keys)
    : m_clock(clock),
      m_desktop(desktop),
      m_keys(&keys),
      m_backend(std::make_unique<NoSerialBackend>()),
      m_portList(std::make_unique<NoSerialPortList>()),
      m_choices(std::make_unique<MemoryPortChoices>()) {}

void SerialLink::setPortList(std::unique_ptr<SerialPortList> list) {
    m_portList = list ? std::move(list) : std::make_unique<NoSerialPortList>();
}

void SerialLink::setPortChoices(std::unique_ptr<PortChoices> choices) {
    m_choices = choices ? std::move(choices) : std::make_unique<MemoryPortChoices>();
}

std::string SerialLink::devicePath(std::string_view name) const {
    return serialDevicePath(name, m_choices.get());
}

void SerialLink::setBackend(std::unique_ptr<SerialBackend> backend) {
    if (isOpen()) close();
    m_backend = backend ? std::move(backend) : std::make_unique<NoSerialBackend>();
}

int16_t SerialLink::open(std::string_view name, int32_t baudRate, int dataBits) {
    m_lost = false;
    m_noAnswer = false;
    const LineSetting line{baudRate, dataBits};
    bool opened = m_backend->open(name, line);
    if (!opened) {
        const SerialOpenFailure failure = m_backend->openFailure();
        opened = offerOnlyAdapter(name, failure) && m_backend->open(name, line);
        if (!opened) {
            const SerialOpenFailure last = m_backend->openFailure();
            char first[96];
            std::snprintf(first, sizeof first, "Schittstelle %s kann nicht geöffnet werden!",
                          std::string(name).c_str());
            showStop(m_desktop, std::string(first) + "\n\n" +
                                    openFailureCause(last, m_portList->presentPorts()));
        }
    }
    if (!opened) {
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

bool SerialLink::offerOnlyAdapter(std::string_view name, const SerialOpenFailure& failure) {
    const int n = comNumber(name);
    if (n == 0 || failure.fault != SerialFault::Missing) return false;
    const std::vector<SerialPortInfo> present = m_portList->presentPorts();
    const SerialPortInfo* adapter = onlyUsbAdapter(present);
    if (!adapter || adapter->device == failure.device || adapter->stableName == failure.device)
        return false;
    const std::string question = cp1252(Utf8View(offerAdapterText(name, *adapter)));
    if (m_desktop.showMessage(Cp1252View(question), "ZEPO", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    m_choices->choose(n, adapter->savedName());
    return true;
}

void SerialLink::disconnected() {
    m_lost = true;
    m_lostName = portName.view();
    m_lostDevice = m_backend->openDevice();
    close();
}

void SerialLink::reportFailure() {
    if (m_lost) {
        char first[96];
        std::snprintf(first, sizeof first,
                      "Die Verbindung zur Schnittstelle %s ist unterbrochen.\n\nMessung beendet.",
                      m_lostName.c_str());
        showStop(m_desktop, std::string(first) + "\n\n" +
                                lostPortCause(m_lostDevice, m_portList->presentPorts()));
    } else if (m_noAnswer) {
        showStop(m_desktop, noAnswerText(portName.view(), m_backend->openDevice()));
    }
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

int SerialLink::sendBytes(std::initializer_list<uint8_t> bytes) {
    if (!isOpen()) return 0;
    const std::span<const uint8_t> all(bytes.begin(), bytes.size());
    const std::size_t atOnce = std::min(m_backend->writeAtOnce(all), all.size());
    int result = 0;
    for (const uint8_t b : all.subspan(atOnce)) {
        const int r = sendByte(b);
        if (result == 0) result = r;
    }
    return result;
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
        // A read that failed on a line still there (another program took the byte) is waited
        // on like silence.
        if (m_clock.nowMs() - t0 > kSerialTimeoutMs) {
            m_noAnswer = true;
            return -1;
        }
        if (serving) {
            uint32_t until = t0 + kSerialTimeoutMs + 1;
            const uint32_t now = m_clock.nowMs();
            if (!m_backend->inputWakesEvents() && isBefore(now + kEventSliceMs, until))
                until = now + kEventSliceMs;
            m_keys->sleepUntil(m_clock, until);
        }
    }
}

std::string serialDevicePath(std::string_view portName, const PortChoices* choices) {
    const int n = comNumber(portName);
    if (n == 0) return std::string(portName);
    char variable[] = "ZEPO_COM0";
    variable[8] = static_cast<char>('0' + n);
    if (const char* device = std::getenv(variable); device && *device) return device;
    if (choices) {
        if (std::string chosen = choices->chosen(n); !chosen.empty()) return chosen;
    }
#ifdef _WIN32
    // The device namespace name, which opens every COM port (COM10 and above too).
    return "\\\\.\\COM" + std::to_string(n);
#else
    return "/dev/ttyS" + std::to_string(n - 1);
#endif
}

}  // namespace zepo
