#pragma once

// A value typed into the editor's input line and not yet put into the table: the cell it is
// meant for and the text as typed. The journal keeps it, so that a crash does not lose it.

#include <cstdint>

#include "platform/fixed_text.h"

namespace zepo {

struct PendingInput {
    int16_t column = 0;  ///< 0 = X, 1..6 = A..F
    int16_t row = 0;     ///< 0..999
    /// cp1252, as typed; empty when nothing is pending.
    FixedText<80> text;

    bool empty() const { return text.empty(); }
    bool operator==(const PendingInput& other) const {
        if (empty() || other.empty()) return empty() == other.empty();
        return column == other.column && row == other.row && text.view() == other.text.view();
    }
};

}  // namespace zepo
