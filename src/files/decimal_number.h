#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zepo {

// Number conversions of the data files and the settings profile, in the "C" notation whatever
// the process locale says.

/// Reads a decimal number at pos as "%lf" does: blanks, tabs and other white space first, then
/// an optional sign, digits with an optional point, an optional exponent. No "inf", "nan" or
/// hexadecimal forms. A magnitude beyond the double range gives +-HUGE_VAL, a tiny one 0. On
/// success pos is advanced past the number; otherwise pos and value are unchanged.
bool scanDecimal(std::string_view text, std::size_t& pos, double& value);

/// A whole number as "%d" and atoi read it (white space, sign, digits); false when there is
/// none. The result saturates at the int32 range.
bool scanInteger(std::string_view text, std::size_t& pos, int32_t& value);

/// A hexadecimal number as "%lX" reads it (white space, sign, optional 0x, hex digits); false
/// when there is none. More than 32 bits saturate at 0xFFFFFFFF; a minus sign negates modulo 2^32.
bool scanHex(std::string_view text, std::size_t& pos, uint32_t& value);

}  // namespace zepo
