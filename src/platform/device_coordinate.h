#pragma once

#include <cmath>
#include <cstdint>

namespace zepo {

/// The one way a double becomes a device coordinate: truncated toward zero and clamped to the
/// signed 16-bit range. NaN becomes 0. (A plain cast of an out-of-range double is undefined.)
inline int16_t toDevice(double v) {
    if (!(v == v)) return 0;
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    return static_cast<int16_t>(v);
}

/// An integer held in the signed 16-bit range.
inline int16_t clampToInt16(int v) {
    return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

/// Truncation of a double to a 32-bit integer, clamped; NaN becomes 0.
inline int32_t truncToInt32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

}  // namespace zepo
