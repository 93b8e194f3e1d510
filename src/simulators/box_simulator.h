#pragma once

// A simulated RS-BOX or PORBE box: answers the serial exchanges byte by byte. The device
// simulator serves it on a pseudo-terminal; tests put it straight behind a link backend.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "simulators/signal_model.h"

namespace zepo {

struct BoxOptions {
    enum class Kind { RsBox, Porbe };
    Kind kind = Kind::RsBox;
    /// The RS-BOX answers the probe 0x0D with '!' (it understands ":" outputs).
    bool extendedOutput = false;
    /// E1..E4 (the RS-BOX has E1 and E2).
    std::array<SignalModel, 4> inputs{};
    // Faults.
    bool silent = false;           ///< never answers
    int silentAfterReadings = -1;  ///< >= 0: answers nothing more after that many readings
    int garbageEvery = 0;          ///< > 0: one stray byte 0xA5 after every n-th answer
    int vanishAfterReadings = -1;  ///< >= 0: gone at the next reading after that many
};

class BoxSimulator {
public:
    explicit BoxSimulator(const BoxOptions& options);

    /// One byte from the program, t seconds after the start; appends the answer bytes.
    void receive(uint8_t byte, double t, std::vector<uint8_t>& answers);

    /// True once the box has vanished: it answers nothing more and its line is gone.
    bool vanished() const { return m_vanished; }
    /// Readings begun (RS-BOX: 0xB0, PORBE: 0x07 requests).
    int readings() const { return m_readings; }

    /// One line per event: "rx B0", "tx 80", "output 7F", "output-extended 7F", "vanished".
    std::vector<std::string> log;

private:
    void answer(uint8_t b, std::vector<uint8_t>& answers);
    bool beginReading();
    uint8_t sample(int input, double t);

    BoxOptions m_options;
    enum class Expect {
        Command,
        OutputValue,
        ExtendedValue,
        PorbeChannel
    } m_expect = Expect::Command;
    int m_answerIndex = 0;               ///< RS-BOX: answers since the last 0xB0
    std::array<uint8_t, 2> m_latched{};  ///< RS-BOX: E1 and E2 taken at 0xB0
    int m_readings = 0;
    int m_answers = 0;
    bool m_vanished = false;
    uint32_t m_noise = 12345;
};

}  // namespace zepo
