/*
 * Escapes text for XML, one character at a time, appending to the caller's string. The UTF-8
 * overload does the work: it handles ASCII itself and asks xmlCharLength whether a longer sequence
 * may be copied as it stands. The cp1252 overload converts first and then takes the same path, so
 * both escape alike.
 */
#include "platform/xml_text.h"

#include <cstdint>

#include "platform/text_encoding.h"

namespace zepo {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// The length of the well-formed UTF-8 sequence of an XML character at the start of s, or 0.
std::size_t xmlCharLength(std::string_view s) {
    // Reads bytes as unsigned, because a plain char may be signed and the range checks on lead
    // bytes would then fail. s must not be empty.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t len = 0;
    char32_t cp = 0;
    // The lead ranges leave out C0 and C1, which could only start overlong forms, and F5 upwards,
    // which lie beyond Unicode. ASCII also gets 0 here; the caller deals with it before.
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // Smallest code point that needs each length, indexed by len; entries 0 and 1 are only
    // padding. E0 80 80 decodes to 0, below 0x800, and is refused.
    const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF) return 0;  // overlong or beyond Unicode
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;      // surrogates
    if (cp == 0xFFFE || cp == 0xFFFF) return 0;      // not characters in XML
    return len;
}

}  // namespace

void appendXmlText(std::string& out, Utf8View text) {
    std::string_view s = text.bytes();
    out.reserve(out.size() + s.size());
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.front());
        std::size_t used = 1;
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                // Tab, line feed and carriage return are below 0x20 too, but their own cases have
                // already caught them.
                if (c < 0x20) break;  // forbidden in XML 1.0, even as a reference
                if (c < 0x80) {
                    out += char(c);
                } else if (const std::size_t len = xmlCharLength(s)) {
                    out.append(s.substr(0, len));
                    used = len;
                } else {
                    // used stays 1, so each byte of a broken sequence is judged anew: a text
                    // ending in E2 82 gets two replacement characters.
                    out += kReplacement;
                }
        }
        s.remove_prefix(used);
    }
}

void appendXmlText(std::string& out, Cp1252View text) {
    // The named string keeps the bytes alive while the view reads them.
    const std::string utf8 = cp1252ToUtf8(text);
    appendXmlText(out, Utf8View(utf8));
}

}  // namespace zepo
