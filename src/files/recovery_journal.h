#pragma once

// The recovery journal: an append-only file of the table's unsaved changes, from which the
// next start rebuilds the table after a crash.
//
// Layout, all integers little-endian:
//   header  "ZEPOJRNL", u32 version, u32 owner's uid, u32 CRC-32 of the 16 bytes before it
//   record  u32 payload length, u32 CRC-32 of the payload, payload
//   payload u8 kind 1 (column), u8 column, i16 count, 12 name bytes (name, marker, 0),
//           u16 first row, u16 n, n doubles (the values of rows first .. first + n - 1, as bits)
//        or u8 kind 2 (input line), u8 column, u16 row, 0..79 bytes of text without a NUL:
//           what the editor's input line holds for that cell, typed and not yet in the table;
//           no text: nothing is pending any more
// A journal starts with every column whole (and the input line if one is pending); later
// records carry what changed. A record that is cut off or fails its checksum ends the journal:
// what comes before it is whole. Journals without input-line records read as they always did.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/data_table.h"
#include "model/pending_input.h"

namespace zepo {

constexpr uint32_t kJournalVersion = 1;
constexpr std::size_t kJournalHeaderSize = 20;

/// CRC-32 (as zlib computes it) of the header's first 16 bytes and of each payload.
uint32_t journalChecksum(std::string_view bytes);
/// The header of a journal owned by uid.
std::string journalHeader(uint32_t uid);
/// Appends records that hold every column of table whole.
void appendTableRecords(std::string& out, const DataTable& table);
/// Appends the records that turn before into after; nothing when they are equal (to the bit).
void appendChangeRecords(std::string& out, const DataTable& before, const DataTable& after);
/// Appends the record of what the input line holds now (empty: nothing pending).
void appendInputRecord(std::string& out, const PendingInput& input);
/// Whether two tables hold the same counts, names and values, to the bit.
bool sameTable(const DataTable& a, const DataTable& b);

struct JournalContents {
    enum class Status {
        Whole,         ///< every record complete
        Damaged,       ///< cut off or garbled after wholeBytes; the table holds what came before
        NotAJournal,   ///< no valid header: nothing is taken from it
        NewerVersion,  ///< written by a newer program: nothing is taken from it
        OtherOwner,    ///< another user's: nothing is taken from it
    };
    Status status = Status::NotAJournal;
    /// The table as the complete records left it, starting from an empty table.
    DataTable table{};
    /// The input line as the last input-line record left it; empty when none was pending.
    PendingInput input{};
    int records = 0;
    /// Bytes up to the end of the last complete record (the header alone when there is none).
    std::size_t wholeBytes = 0;
};

/// Reads a journal's bytes for the user uid; never trusts a count, a length or a column number
/// it has not checked.
JournalContents readJournal(std::string_view bytes, uint32_t uid);

}  // namespace zepo
