#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zepo {

/// The evaluator's working copy of n bytes: the decimal comma becomes the point and a to z
/// become A to Z; every other byte (umlauts and NUL included) stays. No terminator is written.
inline void foldFormulaText(const char* in, std::size_t n, char* out) {
    // Eight bytes at a time: per byte, 0x80 marks a lower-case letter or a comma. Adding to the
    // low seven bits never carries into the next byte; bytes of 0x80 and above never match.
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHigh = 0x8080808080808080u;
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Fu;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, in + i, 8);
        const uint64_t low = w & kLow;
        const uint64_t atLeastA = low + (0x80 - 'a') * kOnes;
        const uint64_t aboveZ = low + (0x80 - 'z' - 1) * kOnes;
        const uint64_t lower = atLeastA & ~aboveZ & ~w & kHigh;
        const uint64_t t = w ^ (',' * kOnes);
        const uint64_t comma = ~(((t & kLow) + kLow) | t | kLow);
        w ^= (lower >> 2) | (comma >> 6);  // 0x20 turns a into A; 0x02 turns ',' into '.'
        std::memcpy(out + i, &w, 8);
    }
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        const unsigned char upper = c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
        out[i] = static_cast<char>(upper == ',' ? '.' : upper);
    }
}

}  // namespace zepo
