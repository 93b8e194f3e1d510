#pragma once

#include <string>

#include "platform/encoded_text.h"

namespace zepo {

// The program's texts are bytes of the Windows ANSI code page 1252. Source literals are UTF-8,
// so texts with umlauts are converted once with cp1252() where they are defined.

/// UTF-8 to cp1252; characters that cp1252 lacks become '?'.
std::string utf8ToCp1252(Utf8View utf8);
/// cp1252 to UTF-8; the five bytes that cp1252 leaves undefined map to U+0081 etc. as Windows does.
std::string cp1252ToUtf8(Cp1252View cp1252);
/// The cp1252 byte of a Unicode code point, or '?' when cp1252 lacks it.
char cp1252FromCodePoint(char32_t codePoint);
/// Short form for literals: cp1252("Meßpunkte").
inline std::string cp1252(Utf8View utf8) {
    return utf8ToCp1252(utf8);
}

}  // namespace zepo
