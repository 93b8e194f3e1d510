#pragma once

#include <cstdint>

namespace zepo {

/// The three measurement interfaces the user can choose.
enum class InterfaceKind {
    RsBox,    ///< serial, 19200 baud, inputs E1 and E2, an output value
    Compact,  ///< on the plug-in card, inputs E1 and E2, an output value
    Porbe,    ///< serial, 9600 baud, inputs E1 to E4
};

/// A raw reading (0..255, or -1 after a time-out) in volts: 0..5 V on RS-BOX and COMPACT,
/// 0..2.55 V (10 mV per step) on PORBE.
inline double toVolts(InterfaceKind kind, int16_t raw) {
    const double fullScale = kind == InterfaceKind::Porbe ? 2.55 : 5.0;
    return raw / 255.0 * fullScale;
}

}  // namespace zepo
