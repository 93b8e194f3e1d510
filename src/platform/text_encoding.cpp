/*
 * Converts text between UTF-8 and the single-byte code page cp1252, with Unicode code points as
 * the step between. Both directions share one table for the bytes 0x80 to 0x9F: toCodePoint
 * indexes it, toByte searches it backwards. Neither direction reports a failure; a '?' in the
 * result stands for input that could not be read or has no cp1252 byte.
 */
#include "platform/text_encoding.h"

#include <cstdint>

namespace zepo {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of cp1252 equals Latin-1.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t toCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

// Returns an int so that -1 can mean "no such byte". U+20AC is found at index 0 and gives 0x80,
// while U+0080 is neither in the direct ranges nor in the table and gives -1.
int toByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes carry 5 and 6 bits: U+00FC gives C3 BC.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes are the longest form needed, since the largest code point toCodePoint yields
        // is U+2122. U+20AC gives E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string utf8ToCp1252(Utf8View text) {
    const std::string_view utf8 = text.bytes();
    std::string out;
    // Enough for the whole result: each round consumes at least one byte and appends exactly one.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // The sequence would run past the end. One '?' stands for all the bytes left, and utf8[i +
        // k] below stays in range.
        if (i + len > utf8.size()) {
            out += '?';
            break;
        }
        bool valid = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        const int byte = valid ? toByte(cp) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
        // After a broken sequence only its lead byte is skipped, so the next byte is read afresh:
        // C3 41 gives "?A" and the A is not lost.
        i += valid ? len : 1;
    }
    return out;
}

char cp1252FromCodePoint(char32_t codePoint) {
    const int byte = toByte(codePoint);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

std::string cp1252ToUtf8(Cp1252View text) {
    const std::string_view cp1252 = text.bytes();
    std::string out;
    // The extra quarter is only an estimate for characters that take two or three bytes; the
    // string grows if it falls short.
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252)
        appendUtf8(out, toCodePoint(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace zepo
