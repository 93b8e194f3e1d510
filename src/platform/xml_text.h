#pragma once

// Texts as XML character data and attribute values, in UTF-8.

#include <string>

#include "platform/encoded_text.h"

namespace zepo {

/// Appends text with & < > " ' escaped, the control characters XML 1.0 forbids left out, tab,
/// line feed and carriage return as character references (a parser would fold them otherwise)
/// and each byte sequence that is no UTF-8 of an XML character as U+FFFD.
void appendXmlText(std::string& out, Utf8View text);
/// The same for a cp1252 text, converted to UTF-8.
void appendXmlText(std::string& out, Cp1252View text);

}  // namespace zepo
