/*
 * Holds the oscilloscope's scale lists and turns sample numbers and raw readings into screen
 * pixels, times and volts.
 */
#include "model/scanner_state.h"

#include <algorithm>

#include "platform/device_coordinate.h"

namespace zepo {

// The unit changes at indices 6 and 12, so timeCaption's limits must move with any entry added or
// removed.
const std::array<ScopeScale, kTimeDivCount> kTimeDivScales{{
    {"5 s", 5},
    {"2 s", 2},
    {"1 s", 1},
    {"0,5 s", 0.5},
    {"0,2 s", 0.2},
    {"0,1 s", 0.1},
    {"50 ms", 50},
    {"20 ms", 20},
    {"10 ms", 10},
    {"5 ms", 5},
    {"2 ms", 2},
    {"1 ms", 1},
    {"0,5 ms", 500},
    {"0,2 ms", 200},
    {"0,1 ms", 100},
    {"50 us", 50},
    {"20 us", 20},
    {"10 us", 10},
}};

const std::array<ScopeScale, kVoltDivCount> kVoltDivScales{{
    {"5 V", 5},
    {"2 V", 2},
    {"1 V", 1},
    {"0,5 V", 0.5},
    {"0,2 V", 0.2},
    {"0,1 V", 0.1},
    {"50 mV", 0.05},
    {"20 mV", 0.02},
    {"10 mV", 0.01},
    {"5 mV", 0.005},
}};

double timeDivValue(int index) {
    return kTimeDivScales[static_cast<std::size_t>(std::clamp(index, 0, kTimeDivCount - 1))].value;
}

double voltDivValue(int index) {
    return kVoltDivScales[static_cast<std::size_t>(std::clamp(index, 0, kVoltDivCount - 1))].value;
}

const char* timeCaption(int index) {
    if (index >= 12) return "t/us";
    if (index >= 6) return "t/ms";
    return "t/s";
}

int16_t scopeX(int i, int w) {
    return toDevice(i * (w / double(kScopeSamples)));
}

int16_t scopeY(int raw, int h) {
    // Raw 128 lies at mid-height and larger readings go up: with h = 480, raw 0 gives 480 and raw
    // 192 gives 120.
    return toDevice(h / 2 + (128 - raw) * (h / 256.0));
}

double scopeTime(int i, int timeDivIndex) {
    return i / double(kScopeSamples) * (timeDivValue(timeDivIndex) * 10);
}

double scopeVolts(int raw, int voltDivIndex) {
    // 224 counts make 8 divisions, so raw 156 at 1 V per division is 28 / 224 * 8 = 1 V.
    return (raw - 128) / 224.0 * (voltDivValue(voltDivIndex) * 8);
}

}  // namespace zepo
