/*
 * Drives the storage oscilloscope through the card's ports. Port A is only written here, so
 * controlBits remembers its state and setControlBit changes one bit while repeating the others.
 * initScopeCard has to run first because it sets the port directions; armSingleSweep, sweepStatus
 * and readScopeTrace then start a sweep, watch for it and fetch its samples.
 */
#include "measure/oscilloscope_protocol.h"

#include <cassert>

#include "measure/card_port.h"

namespace zepo {

void setControlBit(CardPort& card, ScopeSettings& s, uint8_t bit, BitLevel level) {
    s.controlBits =
        level == BitLevel::High ? uint8_t(s.controlBits | bit) : uint8_t(s.controlBits & ~bit);
    card.writePort(CardPortA, s.controlBits);
}

void initScopeCard(CardPort& card, ScopeSettings& s) {
    card.writePort(CardControl, kScopeResetMode);
    card.writePort(CardControl, kScopeMode);
    card.writePort(CardPortA, 0);  // directly: controlBits keeps its value
    // Starting from controlBits 0, the three calls write 0x10, 0x18 and 0x58.
    setControlBit(card, s, kScopeArm, BitLevel::High);
    setControlBit(card, s, kScopeReset, BitLevel::High);
    setControlBit(card, s, kScopeChannel1, BitLevel::High);
}

void armSingleSweep(CardPort& card, ScopeSettings& s) {
    setControlBit(card, s, kScopeChannel1, BitLevel::High);
    setControlBit(card, s, kScopeArm, BitLevel::Low);
    setControlBit(card, s, kScopeArm, BitLevel::High);
}

int sweepStatus(CardPort& card) {
    return card.readPort(CardPortC) & kScopeStatus;
}

void readScopeTrace(CardPort& card, ScopeSettings& s, int channel, ScopeTrace& trace,
                    std::span<Point> points, const Rect& screen) {
    assert(points.size() >= std::size_t(kScopeSamples) && "screen point array too small");
    const int w = screen.width(), h = screen.height();
    setControlBit(card, s, kScopeChannel1, channel == 1 ? BitLevel::High : BitLevel::Low);
    setControlBit(card, s, kScopeReadOut, BitLevel::High);
    setControlBit(card, s, kScopeReset, BitLevel::Low);
    setControlBit(card, s, kScopeReset, BitLevel::High);
    for (int i = 0; i < kScopeSamples; ++i) {
        const auto k = static_cast<std::size_t>(i);
        trace[k] = card.readPort(CardPortB);
        // The screen takes a second read of the same sample.
        points[k] = Point{scopeX(i, w), scopeY(card.readPort(CardPortB), h)};
        // The step pulse follows both reads, so trace[k] and points[k] describe one sample and the
        // next pass finds the next.
        setControlBit(card, s, kScopeStep, BitLevel::High);
        setControlBit(card, s, kScopeStep, BitLevel::Low);
    }
    // The channel bit stays as chosen for this read-out; armSingleSweep sets it back to channel 1.
    setControlBit(card, s, kScopeReadOut, BitLevel::Low);
}

}  // namespace zepo
