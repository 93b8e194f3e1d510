/*
 * Imitates an 8255 port card and a measuring box attached to it. The card decodes addresses
 * relative to its base, keeps the direction and output bytes, and passes writes on to its devices.
 * The box watches port B for its select codes and answers through port A.
 */
#include "simulators/simulated_card.h"

#include "measure/interface_protocols.h"
#include "platform/millisecond_clock.h"

namespace zepo {

bool SimulatedCard::isInput(int port) const {
    // 8255 mode 0: bit 4 port A, bit 1 port B, bits 3 and 0 the halves of port C.
    switch (port) {
        case 0:
            return (m_control & 0x10) != 0;
        case 1:
            return (m_control & 0x02) != 0;
        default:
            // One input half is enough for the whole of port C to count as input.
            return (m_control & 0x09) != 0;
    }
}

void SimulatedCard::write(uint16_t address, uint8_t value) {
    const int port = address - m_base;
    if (port < 0 || port > 3) return;
    if (port == 3) {
        if (value & 0x80) {  // a mode word clears the outputs
            m_control = value;
            m_latch = {};
        }
    } else {
        m_latch[static_cast<std::size_t>(port)] = value;
        // A port set to input drives no lines, so the devices do not hear of the write.
        if (isInput(port)) return;
    }
    for (auto& d : m_devices)
        d->portWritten(port, value);
}

uint8_t SimulatedCard::read(uint16_t address) {
    const int port = address - m_base;
    if (port < 0 || port > 3) return 0xFF;  // nothing else on the bus
    if (port == 3) return 0xFF;             // the control register cannot be read back
    if (!isInput(port)) return m_latch[static_cast<std::size_t>(port)];
    uint8_t value = 0xFF;  // pulled up when nobody drives the lines
    // Several drivers combine by AND, as a low line wins: 0xF0 and 0x3C read as 0x30.
    for (auto& d : m_devices)
        if (auto v = d->drivePort(port)) value &= *v;
    return value;
}

CompactBoxModel::CompactBoxModel(MillisecondClock& clock, const SignalModel& e1,
                                 const SignalModel& e2)
    : m_clock(clock), m_inputs{e1, e2}, m_start(clock.nowMs()) {}

double CompactBoxModel::seconds() {
    return (m_clock.nowMs() - m_start) / 1000.0;
}

void CompactBoxModel::portWritten(int port, uint8_t value) {
    if (port == 1) {
        m_portB = value;
        // Every write of this code starts a new reading, even when port B already held it.
        if (value == kCompactSelectInput) {
            const double t = seconds();
            m_latched = {voltsToRaw(m_inputs[0].valueAt(t, m_noise), 5.0),
                         voltsToRaw(m_inputs[1].valueAt(t, m_noise), 5.0)};
            m_readIndex = 0;
        }
    } else if (port == 0 && m_portB == kCompactSelectOutput) {
        m_output = value;
    }
}

std::optional<uint8_t> CompactBoxModel::drivePort(int port) {
    if (port != 0 || m_portB != kCompactSelectInput) return {};
    const uint8_t v = m_readIndex == 1 ? m_latched[1] : m_latched[0];
    // Reading has a side effect: the order is E1, E2, then E1 again, so an extra read shifts the
    // values that follow.
    ++m_readIndex;
    return v;
}

}  // namespace zepo
