#pragma once

// What the oscilloscope scanner keeps for the whole run: its settings, the two stored traces,
// the scales of its lists and the mappings from samples to screen pixels, seconds and volts.

#include <array>
#include <cstdint>

namespace zepo {

/// Samples in one trace of the oscilloscope's memory; they span the 10 horizontal divisions.
constexpr int kScopeSamples = 1984;

/// One channel's samples, raw bytes 0..255 (raw 128 is 0 V, 28 counts one division).
using ScopeTrace = std::array<int16_t, kScopeSamples>;

struct ScopeSettings {
    // Which channel button is checked.
    int16_t CH1 = 0;
    int16_t CH2 = 0;
    int16_t DUAL = 0;
    int16_t grid = 1;
    int16_t dots = 0;
    int16_t background = 0;  ///< 0 black, otherwise white
    int16_t AutoReset = 0;
    int16_t awaitSweep = 1;  ///< a single sweep is awaited
    int16_t timeDivIndex = 0;
    int16_t ch1VoltIndex = 0;
    int16_t ch2VoltIndex = 0;
    uint8_t controlBits = 0;  ///< copy of the byte last written to port A
    int16_t redrawNeeded = 1;
};

struct ScopeState {
    ScopeSettings settings;
    std::array<ScopeTrace, 2> traces{};  ///< channel 1, channel 2
};

/// A list entry: its text and its value in the unit of its group.
struct ScopeScale {
    const char* text;  ///< UTF-8 == cp1252 here: plain ASCII
    double value;
};

constexpr int kTimeDivCount = 18;
constexpr int kVoltDivCount = 10;
/// Seconds for 0..5, milliseconds for 6..11, microseconds for 12..17.
extern const std::array<ScopeScale, kTimeDivCount> kTimeDivScales;
/// Volts.
extern const std::array<ScopeScale, kVoltDivCount> kVoltDivScales;

/// The TIME/DIV value at index, clamped into the list.
double timeDivValue(int index);
double voltDivValue(int index);
/// "t/s", "t/ms" from index 6, "t/us" from index 12.
const char* timeCaption(int index);

/// Screen x of sample i on a screen w pixels wide.
int16_t scopeX(int i, int w);
/// Screen y of a raw sample on a screen h pixels high.
int16_t scopeY(int raw, int h);
/// Time of sample i in the unit of the TIME/DIV group.
double scopeTime(int i, int timeDivIndex);
/// Volts of a raw sample with the V/DIV at index.
double scopeVolts(int raw, int voltDivIndex);

}  // namespace zepo
