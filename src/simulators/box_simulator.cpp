/*
 * Plays the box's end of the serial exchange one byte at a time. A received byte is either the
 * operand that an earlier command is waiting for or a new command, and the pending expectation is
 * kept between calls. Commands that start a reading pass through a counter that can make the box
 * vanish, and replies pass through one function that applies the silence and stray-byte faults.
 * Both sides of the traffic are written to the log.
 */
#include "simulators/box_simulator.h"

#include <cstdio>

#include "measure/interface_protocols.h"

namespace zepo {
namespace {

constexpr uint8_t kGarbage = 0xA5;

std::string hexLine(const char* what, uint8_t b) {
    char line[32];
    std::snprintf(line, sizeof line, "%s %02X", what, b);
    return line;
}

}  // namespace

BoxSimulator::BoxSimulator(const BoxOptions& options) : m_options(options) {}

// The input index counts from zero, so PORBE channel 1 arrives here as 0.
uint8_t BoxSimulator::sample(int input, double t) {
    const double fullScale = m_options.kind == BoxOptions::Kind::Porbe ? 2.55 : 5.0;
    return voltsToRaw(m_options.inputs[static_cast<std::size_t>(input)].valueAt(t, m_noise),
                      fullScale);
}

void BoxSimulator::answer(uint8_t b, std::vector<uint8_t>& answers) {
    // A suppressed answer is neither logged nor counted.
    if (m_options.silent) return;
    // Switched off: the readings are still counted, nothing comes back.
    if (m_options.silentAfterReadings >= 0 && m_readings > m_options.silentAfterReadings) return;
    answers.push_back(b);
    log.push_back(hexLine("tx", b));
    ++m_answers;
    // Stray bytes are not counted as answers: with garbageEvery at 3 they follow answers 3, 6, 9
    // and so on.
    if (m_options.garbageEvery > 0 && m_answers % m_options.garbageEvery == 0) {
        answers.push_back(kGarbage);
        log.push_back(hexLine("tx", kGarbage));
    }
}

bool BoxSimulator::beginReading() {
    // Tested before counting: with a limit of 2, two readings succeed and the third request makes
    // the box vanish, leaving the count at 2. The silence limit in answer is compared after
    // counting, hence its > instead of >=.
    if (m_options.vanishAfterReadings >= 0 && m_readings >= m_options.vanishAfterReadings) {
        m_vanished = true;
        log.emplace_back("vanished");
        return false;
    }
    ++m_readings;
    return true;
}

void BoxSimulator::receive(uint8_t byte, double t, std::vector<uint8_t>& answers) {
    if (m_vanished) return;
    log.push_back(hexLine("rx", byte));
    // A pending operand is consumed whatever its value, so an output value equal to a command code
    // does not start that command.
    switch (m_expect) {
        case Expect::OutputValue:
            log.push_back(hexLine("output", byte));
            m_expect = Expect::Command;
            return;
        case Expect::ExtendedValue:
            log.push_back(hexLine("output-extended", byte));
            m_expect = Expect::Command;
            return;
        case Expect::PorbeChannel:
            m_expect = Expect::Command;
            // Channels outside 1..4 read as nothing connected.
            answer(byte >= 1 && byte <= 4 ? sample(byte - 1, t) : 0, answers);
            return;
        case Expect::Command:
            break;
    }

    if (m_options.kind == BoxOptions::Kind::Porbe) {
        // The order matters: beginReading counts, so it must run only for a read request. If the
        // box vanishes there, no channel byte is awaited.
        if (byte == kPorbeRead && beginReading()) m_expect = Expect::PorbeChannel;
        return;  // the wake-up zeros and anything else: no answer
    }

    switch (byte) {
        case kRsBoxStart:
            if (!beginReading()) return;
            // Both inputs are taken at the same t and held, so later requests return values from
            // the moment of the start byte, however late they come.
            m_latched = {sample(0, t), sample(1, t)};
            m_answerIndex = 0;
            break;
        case kRsBoxNext:
            // After 0xB0 the box gives a stale value, then E2, then E1 (and E1 again after that).
            answer(m_answerIndex == 1 ? m_latched[1] : m_latched[0], answers);
            // Counts requests even when the answer was suppressed, so silence does not shift the
            // E1/E2 sequence.
            ++m_answerIndex;
            break;
        case kProbeExtended:
            if (m_options.extendedOutput) answer(kProbeAnswer, answers);
            break;
        case kOutputValue:
            m_expect = Expect::OutputValue;
            break;
        case kOutputExtended:
            // Without extended output the command is ignored and the byte after it is read as a
            // command of its own.
            if (m_options.extendedOutput) m_expect = Expect::ExtendedValue;
            break;
        default:
            break;
    }
}

}  // namespace zepo
