/*
 * Computes both traces from signal models and hands them out one sample per port read. Port A
 * writes become edges that move the read address or arm a sweep. No timer runs: an armed sweep is
 * stored when a later read, query or new arming finds its time elapsed.
 */
#include "simulators/simulated_oscilloscope.h"

#include <algorithm>
#include <cmath>

#include "measure/oscilloscope_protocol.h"
#include "platform/millisecond_clock.h"

namespace zepo {

std::array<SignalModel, 2> SimulatedScopeSettings::defaultInputs() {
    SignalModel sine;
    sine.shape = SignalModel::Shape::Sine;
    sine.offset = 0.0;
    sine.amplitude = 2.5;
    sine.period = 0.004;
    SignalModel square;
    square.shape = SignalModel::Shape::Square;
    square.offset = -1.5;
    square.amplitude = 3.0;
    square.period = 0.0025;
    return {sine, square};
}

SimulatedOscilloscope::SimulatedOscilloscope(MillisecondClock& clock,
                                             const SimulatedScopeSettings& settings)
    : m_clock(clock), m_settings(settings), m_powerOn(clock.nowMs()) {
    capture(m_powerOn);  // the memory holds a sweep from the start
}

uint32_t SimulatedOscilloscope::sweepMs() const {
    const double ms = m_settings.secondsPerDiv * 10 * 1000;
    // The negated test sends zero, negative and NaN settings to 1 ms; 0.001 s per division gives
    // 10 ms.
    if (!(ms >= 1)) return 1;  // also NaN
    return ms > 1e9 ? 1000000000u : static_cast<uint32_t>(std::ceil(ms));
}

void SimulatedOscilloscope::capture(uint32_t startMs) {
    const double t0 = (startMs - m_powerOn) / 1000.0;
    const double sweep = m_settings.secondsPerDiv * 10;
    for (std::size_t ch = 0; ch < 2; ++ch) {
        const double perDiv = m_settings.voltsPerDiv[ch];
        for (std::size_t i = 0; i < std::size_t(kScopeSamples); ++i) {
            const double t = t0 + double(i) / kScopeSamples * sweep;
            const double v = m_settings.inputs[ch].valueAt(t, m_noise);
            // One division is 28 counts around 128: 2.5 V at 1 V per division gives 198, while 5 V
            // gives 268 and is clipped to 255.
            const double raw = perDiv > 0 ? 128 + v / perDiv * 28 : 128;
            m_memory[ch][i] =
                std::isfinite(raw) ? uint8_t(std::clamp(std::lround(raw), 0l, 255l)) : 128;
        }
    }
    ++m_sweeps;
}

void SimulatedOscilloscope::update() {
    // Unsigned subtraction keeps the elapsed time right when the clock wraps.
    if (m_armed && m_clock.nowMs() - m_armedAt >= sweepMs()) {
        m_armed = false;
        // The trace starts at the arming time, however late the poll that stores it.
        capture(m_armedAt);
    }
}

bool SimulatedOscilloscope::armed() {
    update();
    return m_armed;
}

const std::array<uint8_t, kScopeSamples>& SimulatedOscilloscope::memory(int channel) const {
    return m_memory[channel == 2 ? 1 : 0];
}

void SimulatedOscilloscope::setPortA(uint8_t value) {
    const uint8_t old = m_portA;
    m_portA = value;
    const auto fell = [&](uint8_t bit) { return (old & bit) && !(value & bit); };
    const auto rose = [&](uint8_t bit) { return !(old & bit) && (value & bit); };
    // Reset comes before step, so when both bits fall in one write the address ends at 1.
    if (fell(kScopeReset)) m_address = 0;
    if (fell(kScopeStep)) m_address = (m_address + 1) % std::size_t(kScopeSamples);
    if (rose(kScopeArm)) {
        update();  // a sweep that has finished is stored before the next one starts
        // Arming during an unfinished sweep restarts its time, and the unfinished one is never
        // stored.
        m_armed = true;
        m_armedAt = m_clock.nowMs();
    }
}

void SimulatedOscilloscope::portWritten(int port, uint8_t value) {
    if (port == 0) {
        setPortA(value);
    } else if (port == 3 && (value & 0x80)) {
        // Going through setPortA makes bits that were high count as falling, so this can move the
        // address but never arms.
        setPortA(0);  // a mode word clears the output latch
    }
}

std::optional<uint8_t> SimulatedOscilloscope::drivePort(int port) {
    if (port == 1) {
        if (!(m_portA & kScopeReadOut)) return {};
        update();
        return memory(m_portA & kScopeChannel1 ? 1 : 2)[m_address];
    }
    if (port == 2) return uint8_t(armed() ? 0xFF : 0xFF & ~kScopeStatus);
    return {};
}

}  // namespace zepo
