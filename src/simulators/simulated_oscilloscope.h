#pragma once

// A storage oscilloscope on the simulated card, answering the scanner's register protocol with
// traces of two signal models.
//
// Port A (written by the program): 0x40 selects channel 1 (else 2); while 0x02 is set, port B
// gives the sample at the memory address; 0x08 going low resets the address, 0x04 going low
// advances it; 0x10 coming back high arms a single sweep. Port C bit 4 is set from arming
// until the sweep (10 divisions of secondsPerDiv on the clock) has been stored.

#include <array>
#include <cstdint>
#include <optional>

#include "model/scanner_state.h"
#include "simulators/signal_model.h"
#include "simulators/simulated_card.h"

namespace zepo {

class MillisecondClock;

struct SimulatedScopeSettings {
    std::array<SignalModel, 2> inputs = defaultInputs();
    std::array<double, 2> voltsPerDiv{1.0, 1.0};
    double secondsPerDiv = 0.001;

    /// A sine on channel 1 and a square wave on channel 2, a few periods per sweep.
    static std::array<SignalModel, 2> defaultInputs();
};

class SimulatedOscilloscope : public CardPeripheral {
public:
    SimulatedOscilloscope(MillisecondClock& clock, const SimulatedScopeSettings& settings);

    void portWritten(int port, uint8_t value) override;
    std::optional<uint8_t> drivePort(int port) override;

    /// Whether a single sweep is armed and not yet stored.
    bool armed();
    /// Sweeps stored so far, the one at power-on included.
    int sweeps() const { return m_sweeps; }
    /// The stored samples of channel 1 or 2.
    const std::array<uint8_t, kScopeSamples>& memory(int channel) const;

private:
    void setPortA(uint8_t value);
    void update();
    void capture(uint32_t startMs);
    uint32_t sweepMs() const;

    MillisecondClock& m_clock;
    SimulatedScopeSettings m_settings;
    uint32_t m_powerOn;
    uint8_t m_portA = 0;
    bool m_armed = false;
    uint32_t m_armedAt = 0;
    std::size_t m_address = 0;
    int m_sweeps = 0;
    uint32_t m_noise = 815;
    std::array<std::array<uint8_t, kScopeSamples>, 2> m_memory{};
};

}  // namespace zepo
