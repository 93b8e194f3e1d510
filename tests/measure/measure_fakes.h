#pragma once

// In-process stand-ins for the measurement hardware: a simulated box behind the serial
// backend interface, a card that records its register accesses, a keyboard that types at
// given times and an editor that interprets what the slow measurement types.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "measure/abort_key.h"
#include "measure/card_port.h"
#include "measure/interface_protocols.h"
#include "measure/serial_link.h"
#include "measure/slow_measurement.h"
#include "platform/millisecond_clock.h"
#include "platform/virtual_keys.h"
#include "simulators/box_simulator.h"
#include "simulators/signal_model.h"
#include "state/app_state.h"

namespace zepo::test {

/// A constant input that the box's converter reads as raw (full scale 5 V, or 2.55 V for PORBE).
inline SignalModel constantRaw(int raw, double fullScale = 5.0) {
    SignalModel m;
    m.offset = raw / 255.0 * fullScale;
    return m;
}

/// A simulated box on the far end of the link, living on the manual clock: waiting for a
/// byte that does not come moves the clock by the wait.
class FakeBoxBackend : public SerialBackend {
public:
    struct Shared {
        std::vector<std::string> opened;  ///< "COM2 19200 8"
        std::vector<uint8_t> sent;
        std::vector<uint32_t> sentAt;  ///< nowMs of each byte sent
        int closes = 0;
        bool open = false;
    };

    FakeBoxBackend(ManualClock& clock, const BoxOptions& options, Shared& shared)
        : m_clock(clock), box(options), m_shared(shared) {}

    bool open(std::string_view name, const LineSetting& line) override {
        if (missing.count(std::string(name))) {
            failure.device = "/dev/fake" + std::string(name);
            return false;
        }
        m_shared.opened.push_back(std::string(name) + " " + std::to_string(line.baudRate) + " " +
                                  std::to_string(line.dataBits));
        m_shared.open = true;
        return true;
    }
    void close() override {
        ++m_shared.closes;
        m_shared.open = false;
    }
    SerialStatus write(uint8_t b, uint32_t) override {
        if (gone()) return SerialStatus::Disconnected;
        m_shared.sent.push_back(b);
        m_shared.sentAt.push_back(m_clock.nowMs());
        std::vector<uint8_t> answers;
        box.receive(b, (m_clock.nowMs() - m_start) / 1000.0, answers);
        for (uint8_t a : answers)
            m_received.push_back(a);
        return SerialStatus::Done;
    }
    /// Of bytes handed over together, the driver takes this many at once; write sends the rest.
    std::size_t takesAtOnce = 0;
    std::size_t writeAtOnce(std::span<const uint8_t> bytes) override {
        const std::size_t n = std::min(takesAtOnce, bytes.size());
        for (std::size_t i = 0; i < n; ++i)
            if (write(bytes[i], 0) != SerialStatus::Done) return i;
        return n;
    }
    SerialStatus read(uint8_t& b, uint32_t waitMs) override {
        ++reads;
        if (gone()) return SerialStatus::Disconnected;
        arrive();
        if (m_received.empty()) {
            // Waiting ends at the next byte that comes unasked, or when the device vanishes.
            const uint32_t until = m_clock.nowMs() + waitMs;
            uint32_t next = until;
            for (const Timed& t : m_timed)
                if (static_cast<int32_t>(t.atMs - next) < 0) next = t.atMs;
            if (m_floodNext && static_cast<int32_t>(*m_floodNext - next) < 0) next = *m_floodNext;
            if (m_vanishAt && static_cast<int32_t>(*m_vanishAt - next) < 0) next = *m_vanishAt;
            if (static_cast<int32_t>(next - m_clock.nowMs()) > 0) m_clock.set(next);
            if (gone()) return SerialStatus::Disconnected;
            arrive();
            if (m_received.empty()) return SerialStatus::Nothing;
        } else {
            m_clock.advance(byteDelayMs);
        }
        b = m_received.front();
        m_received.pop_front();
        receivedAt.push_back(m_clock.nowMs() - m_start);
        // As a one-byte receive queue: the flood wakes a wait again only once it is read.
        if (m_received.empty() && m_floodNext) m_clock.alarmAt(*m_floodNext);
        return SerialStatus::Done;
    }
    /// Bytes that arrived unasked, before the next exchange.
    void inject(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes)
            m_received.push_back(b);
    }
    /// A byte that comes unasked at atMs (on the manual clock), waking a wait on the line
    /// there, and a sleep too unless wakesEvents is off.
    void injectAt(uint32_t atMs, uint8_t byte) {
        m_timed.push_back({atMs, byte});
        if (wakesEvents) m_clock.alarmAt(atMs);
    }
    /// From atMs on a byte 0xA5 comes unasked every everyMs, without end; while a byte waits
    /// unread, the next ones wake nothing (the link's receive queue holds one byte).
    void floodFrom(uint32_t atMs, uint32_t everyMs) {
        m_floodNext = atMs;
        m_floodEvery = everyMs;
        m_clock.alarmAt(atMs);
    }
    /// The device vanishes at atMs (its adapter pulled), waking a wait there.
    void vanishAt(uint32_t atMs) {
        m_vanishAt = atMs;
        m_clock.alarmAt(atMs);
    }

    SerialOpenFailure openFailure() const override { return failure; }
    bool inputWakesEvents() const override { return wakesEvents; }

    /// Whether a byte that arrives wakes the shell's sleep (as QSerialPort's notifier does).
    bool wakesEvents = true;

    std::set<std::string> missing;
    /// Why a name in missing fails to open.
    SerialOpenFailure failure{SerialFault::Missing, "", "", ""};
    uint32_t byteDelayMs = 0;
    int reads = 0;
    /// When each byte was taken from the link, in ms since the backend was made.
    std::vector<uint32_t> receivedAt;

private:
    struct Timed {
        uint32_t atMs;
        uint8_t byte;
    };
    bool gone() {
        return box.vanished() ||
               (m_vanishAt && static_cast<int32_t>(m_clock.nowMs() - *m_vanishAt) >= 0);
    }
    void arrive() {
        if (m_floodNext && static_cast<int32_t>(m_clock.nowMs() - *m_floodNext) >= 0) {
            while (static_cast<int32_t>(m_clock.nowMs() - *m_floodNext) >= 0) {
                m_received.push_back(0xA5);
                *m_floodNext += m_floodEvery;
            }
        }
        for (auto it = m_timed.begin(); it != m_timed.end();) {
            if (static_cast<int32_t>(m_clock.nowMs() - it->atMs) >= 0) {
                m_received.push_back(it->byte);
                it = m_timed.erase(it);
            } else {
                ++it;
            }
        }
    }

    ManualClock& m_clock;
    uint32_t m_start = m_clock.nowMs();

public:
    BoxSimulator box;

private:
    Shared& m_shared;
    std::deque<uint8_t> m_received;
    std::vector<Timed> m_timed;
    std::optional<uint32_t> m_vanishAt;
    std::optional<uint32_t> m_floodNext;
    uint32_t m_floodEvery = 1;
};

/// Register accesses of the card: "W 3E3 99", "R 3E0".
class RecordingCard : public CardBackend {
public:
    explicit RecordingCard(ManualClock& clock) : m_clock(clock) {}
    void write(uint16_t address, uint8_t value) override {
        char line[32];
        std::snprintf(line, sizeof line, "@%u W %X %02X", m_clock.nowMs() - m_start, address,
                      value);
        log.push_back(line);
    }
    uint8_t read(uint16_t address) override {
        char line[32];
        std::snprintf(line, sizeof line, "@%u R %X", m_clock.nowMs() - m_start, address);
        log.push_back(line);
        return next < reads.size() ? reads[next++] : 0xFF;
    }
    std::vector<std::string> log;
    std::vector<uint8_t> reads;
    std::size_t next = 0;

private:
    ManualClock& m_clock;
    uint32_t m_start = m_clock.nowMs();
};

/// The COMPACT box on the card with two knobs: every read sequence sees e1 and e2 as they are
/// set now; output values are kept.
class KnobCard : public CardBackend {
public:
    void write(uint16_t address, uint8_t value) override {
        const int reg = address - kDefaultCardBase;
        if (reg == CardPortB) {
            m_portB = value;
            m_reads = 0;
        }
        if (reg == CardPortA && m_portB == kCompactSelectOutput) outputs.push_back(value);
    }
    uint8_t read(uint16_t address) override {
        if (address - kDefaultCardBase != CardPortA) return 0xFF;
        return static_cast<uint8_t>(m_reads++ == 1 ? e2 : e1);
    }
    int e1 = 0;
    int e2 = 0;
    std::vector<int> outputs;

private:
    uint8_t m_portB = 0;
    int m_reads = 0;
};

/// A keyboard whose messages arrive when the clock reaches a given time.
class TimedKeys : public AbortKey {
public:
    explicit TimedKeys(ManualClock& clock) : m_clock(clock) {}

    /// count keyboard messages (a key's down, character and up) arrive at atMs; a sleep across
    /// it wakes there.
    void press(uint32_t atMs, int count = 3) {
        m_arrivals.push_back({atMs, count});
        m_clock.alarmAt(atMs);
    }
    void queueNow(int count) { m_queued += count; }

    bool pending() override {
        arrive();
        return m_queued > 0;
    }
    bool take() override {
        arrive();
        if (m_queued == 0) return false;
        --m_queued;
        ++taken;
        return true;
    }
    void begin() override { ++begins; }
    void end() override { ++ends; }
    bool servesEvents() const override { return serving; }
    /// Plays a shell inside a long operation: waits on the line sleep on the clock instead.
    bool serving = false;

    int queued() {
        arrive();
        return m_queued;
    }
    int taken = 0;
    int begins = 0;
    int ends = 0;

private:
    void arrive() {
        for (auto it = m_arrivals.begin(); it != m_arrivals.end();) {
            if (static_cast<int32_t>(m_clock.nowMs() - it->atMs) >= 0) {
                m_queued += it->count;
                it = m_arrivals.erase(it);
            } else {
                ++it;
            }
        }
    }
    struct Arrival {
        uint32_t atMs;
        int count;
    };
    ManualClock& m_clock;
    std::vector<Arrival> m_arrivals;
    int m_queued = 0;
};

/// Plays the editor's part: Escape clears the input line, characters append, Return stores
/// the number under the cursor and moves down, the arrows move. The cursor column is the
/// table column (no horizontal scrolling). Also records what was typed, readably.
class InterpretingEditor : public EditorKeys {
public:
    explicit InterpretingEditor(AppState& app) : m_app(app) {}

    void character(unsigned char ch) override {
        if (ch == VK_ESCAPE) {
            m_input.clear();
            typed += "<esc>";
        } else {
            m_input += static_cast<char>(ch);
            typed += static_cast<char>(ch);
        }
    }
    void keyDown(int vk) override {
        EditorView& e = m_app.editor;
        switch (vk) {
            case VK_RETURN: {
                Column& c = (*m_app.table)[e.currentColumn];
                c.values[e.currentRow] = std::strtod(m_input.c_str(), nullptr);
                if (c.count < e.currentRow + 1) c.count = static_cast<int16_t>(e.currentRow + 1);
                if (e.currentRow < kMaxRows - 1) ++e.currentRow;
                typed += "<ret>";
                break;
            }
            case VK_UP:
                if (e.currentRow > 0) --e.currentRow;
                typed += "<up>";
                break;
            case VK_RIGHT:
                if (e.currentColumn < kColumnCount - 1) ++e.currentColumn;
                typed += "<right>";
                break;
            case VK_LEFT:
                if (e.currentColumn > 0) --e.currentColumn;
                typed += "<left>";
                break;
            default:
                typed += "<?>";
                break;
        }
        e.cursorColumn = e.currentColumn;
        e.cursorRow = e.currentRow;
        m_input.clear();
    }

    /// Puts the cursor on a cell, as a click would.
    void place(int column, int row) {
        m_app.editor.currentColumn = m_app.editor.cursorColumn = static_cast<int16_t>(column);
        m_app.editor.currentRow = m_app.editor.cursorRow = static_cast<int16_t>(row);
    }

    std::string typed;

private:
    AppState& m_app;
    std::string m_input;
};

}  // namespace zepo::test
