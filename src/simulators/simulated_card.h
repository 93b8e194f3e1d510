#pragma once

// The plug-in card simulated: an 8255 at a base address with devices hanging on its ports.
// The COMPACT box is one such device; another (an oscilloscope) can be attached beside it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "measure/card_port.h"
#include "simulators/signal_model.h"

namespace zepo {

class MillisecondClock;

/// A device on the card's ports. Port numbers are 0 (A), 1 (B), 2 (C).
class CardPeripheral {
public:
    virtual ~CardPeripheral() = default;
    /// The program wrote an output port (or the control register, port 3).
    virtual void portWritten(int port, uint8_t value) = 0;
    /// What the device drives onto an input port, or nothing if it leaves the port alone.
    virtual std::optional<uint8_t> drivePort(int port) = 0;
};

class SimulatedCard : public CardBackend {
public:
    explicit SimulatedCard(uint16_t base = kDefaultCardBase) : m_base(base) {}

    void attach(std::unique_ptr<CardPeripheral> device) { m_devices.push_back(std::move(device)); }

    void write(uint16_t address, uint8_t value) override;
    uint8_t read(uint16_t address) override;

    /// The last control word written.
    uint8_t control() const { return m_control; }

private:
    bool isInput(int port) const;

    uint16_t m_base;
    uint8_t m_control = 0x9B;  // after reset every port is an input
    std::array<uint8_t, 3> m_latch{};
    std::vector<std::unique_ptr<CardPeripheral>> m_devices;
};

/// The COMPACT box: port B 0x02 starts a conversion, after which port A gives a stale value,
/// then E2, then E1; port B 0x01 and a write to port A set the output value.
class CompactBoxModel : public CardPeripheral {
public:
    CompactBoxModel(MillisecondClock& clock, const SignalModel& e1, const SignalModel& e2);

    void portWritten(int port, uint8_t value) override;
    std::optional<uint8_t> drivePort(int port) override;

    /// The output value last written, or -1.
    int outputValue() const { return m_output; }

private:
    double seconds();

    MillisecondClock& m_clock;
    std::array<SignalModel, 2> m_inputs;
    uint32_t m_start;
    uint8_t m_portB = 0;
    int m_readIndex = 0;
    std::array<uint8_t, 2> m_latched{};
    int m_output = -1;
    uint32_t m_noise = 4711;
};

}  // namespace zepo
