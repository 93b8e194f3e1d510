#pragma once

// The plug-in card's register protocol towards the storage oscilloscope: port A (output) carries
// the control bits, port B (input) the sample byte, port C (input) bit 4 the sweep status.

#include <cstdint>
#include <span>

#include "model/scanner_state.h"
#include "platform/canvas.h"

namespace zepo {

class CardPort;

// 8255 control words: every port an output (a reset), then A out, B in, C in.
constexpr uint8_t kScopeResetMode = 0x80;
constexpr uint8_t kScopeMode = 0x8B;

// Port A bits.
constexpr uint8_t kScopeChannel1 = 0x40;  ///< 1 channel 1, 0 channel 2
constexpr uint8_t kScopeArm = 0x10;       ///< pulsed low to arm a single sweep
constexpr uint8_t kScopeReset = 0x08;     ///< pulsed low before a read-out
constexpr uint8_t kScopeStep = 0x04;      ///< pulsed high after each sample
constexpr uint8_t kScopeReadOut = 0x02;   ///< set during a read-out

/// Port C bit 4: set while the awaited sweep has not come yet.
constexpr uint8_t kScopeStatus = 0x10;

enum class BitLevel { Low, High };

/// Sets (High) or clears (Low) bit in controlBits, then writes controlBits to port A.
void setControlBit(CardPort& card, ScopeSettings& s, uint8_t bit, BitLevel level);
/// Puts the card into the oscilloscope's mode and the control bits to rest.
void initScopeCard(CardPort& card, ScopeSettings& s);
void armSingleSweep(CardPort& card, ScopeSettings& s);
/// Port C AND 0x10: 0 or 16.
int sweepStatus(CardPort& card);

/// Reads the 1984 samples of channel 1 or 2 into trace and maps each to points[i] on a screen
/// of screen's size. points must hold kScopeSamples entries.
void readScopeTrace(CardPort& card, ScopeSettings& s, int channel, ScopeTrace& trace,
                    std::span<Point> points, const Rect& screen);

}  // namespace zepo
