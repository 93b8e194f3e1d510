#pragma once

// Journal records written by hand, for the cases the program never writes.

#include <cstdint>
#include <string>

#include "files/recovery_journal.h"

namespace zepo::test {

/// A record with a good checksum around the payload given.
inline std::string framed(const std::string& payload) {
    std::string out(8, '\0');
    const auto length = static_cast<uint32_t>(payload.size());
    const uint32_t crc = journalChecksum(payload);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        out[4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    return out + payload;
}

}  // namespace zepo::test
