#pragma once

// What the unsaved-table tracking keeps: the flag, the table as last seen and the journal
// the changes go to.

#include <memory>
#include <string>

#include "model/data_table.h"
#include "model/pending_input.h"

namespace zepo {

class JournalFile;

struct UnsavedTable {
    explicit UnsavedTable(JournalFile& journal_) : journal(journal_) {}

    /// Set by any change since the last save, load or "Neu"; the start-up table is no change.
    bool modified = false;
    /// The table as last compared (and journaled); null until the start-up table exists.
    std::unique_ptr<DataTable> seen;
    /// The editor's pending input line as last journaled.
    PendingInput seenInput;
    /// The recovery journal, a service of the application.
    JournalFile& journal;
    /// Reused between comparisons, so that a reading allocates nothing.
    std::string records;
};

}  // namespace zepo
