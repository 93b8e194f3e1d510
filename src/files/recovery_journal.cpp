/*
 * Writes and reads the bytes of a journal: a header with magic, version and user id, then framed
 * records that hold either a column's head with a run of its values or the input line. The append
 * functions add to the string they are given, and frameRecord completes each record once its
 * payload is there. readJournal goes the other way: it starts from an empty table and applies
 * records in order up to the first that does not check out. Records carry new values, not
 * differences, so a later one overrides an earlier one. Numbers are stored little-endian on every
 * machine.
 */
#include "files/recovery_journal.h"

#include <array>
#include <bit>
#include <cstring>

namespace zepo {
namespace {

constexpr char kMagic[8] = {'Z', 'E', 'P', 'O', 'J', 'R', 'N', 'L'};
constexpr uint8_t kColumnRecord = 1;
constexpr uint8_t kInputRecord = 2;
// Kind, column, count, name, first row and number of rows: 20 bytes, so the values start at
// payload offset 20. applyColumnRecord reads by these fixed offsets and must change together with
// appendColumnRecord.
constexpr std::size_t kColumnRecordFixed = 1 + 1 + 2 + 12 + 2 + 2;
constexpr std::size_t kInputRecordFixed = 1 + 1 + 2;
constexpr std::size_t kMaxPayload = kColumnRecordFixed + 8 * kMaxRows;
/// Changed rows closer than this are carried in one record: a record's own bytes cost more
/// than the few unchanged values between them.
constexpr int kMergeGap = 3;

/// Slicing-by-8 tables: table[0] is the classic byte table, table[k] advances k bytes more.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

CrcTables makeCrcTables() {
    CrcTables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // Needs t[0] complete, since each step looks up an arbitrary entry of it; that is why this is
    // a second loop.
    for (uint32_t i = 0; i < 256; ++i)
        for (std::size_t k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

void putU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint16_t getU16(const char* p) {
    // Without the casts a byte from 0x80 up would be sign-extended where char is signed: 0x80 0x01
    // is to give 384, not 0xFF80.
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
}

uint32_t getU32(const char* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(p[i]);
    return v;
}

uint64_t getU64(const char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(p[i]);
    return v;
}

// Compares bits, as the memcmp calls on whole columns do: a NaN equals itself, and 0.0 differs
// from -0.0.
bool sameValue(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

/// The length and checksum in front of the payload that starts at payloadAt - 8.
void frameRecord(std::string& out, std::size_t payloadAt) {
    const std::string_view payload(out.data() + payloadAt, out.size() - payloadAt);
    char frame[8];
    const auto length = static_cast<uint32_t>(payload.size());
    const uint32_t crc = journalChecksum(payload);
    for (int i = 0; i < 4; ++i) {
        frame[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        frame[4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    std::memcpy(out.data() + payloadAt - 8, frame, sizeof frame);
}

/// One record: the column's count and name, and the values of rows first .. first + n - 1.
void appendColumnRecord(std::string& out, const Column& c, int column, int first, int n) {
    // Room for the frame. The payload's place is kept as an index because out may move in memory
    // while it grows.
    out.append(8, '\0');
    const std::size_t payloadAt = out.size();
    out.push_back(static_cast<char>(kColumnRecord));
    out.push_back(static_cast<char>(column));
    putU16(out, static_cast<uint16_t>(c.count));
    out.append(c.name, sizeof c.name);
    putU16(out, static_cast<uint16_t>(first));
    putU16(out, static_cast<uint16_t>(n));
    // Here the values in memory already have the journal's byte order and go in as one block; the
    // other branch yields the same bytes.
    if constexpr (std::endian::native == std::endian::little) {
        out.append(reinterpret_cast<const char*>(c.values + first),
                   8 * static_cast<std::size_t>(n));
    } else {
        for (int i = first; i < first + n; ++i)
            putU64(out, std::bit_cast<uint64_t>(c.values[i]));
    }
    frameRecord(out, payloadAt);
}

void emptyTable(DataTable& t) {
    t = DataTable{};
    for (int i = 0; i < kColumnCount; ++i) {
        setColumnName(t[i], defaultColumnName(i));
        t[i].plotMarker() = i == 1 ? '#' : ' ';
    }
}

/// Applies one column record; false when its contents cannot be right.
bool applyColumnRecord(DataTable& t, std::string_view p) {
    if (p.size() < kColumnRecordFixed || static_cast<uint8_t>(p[0]) != kColumnRecord) return false;
    const int column = static_cast<uint8_t>(p[1]);
    const auto count = static_cast<int16_t>(getU16(p.data() + 2));
    const char* name = p.data() + 4;
    const int first = getU16(p.data() + 16);
    const int n = getU16(p.data() + 18);
    if (column >= kColumnCount || count < 0 || count > kMaxRows) return false;
    // The name is NUL-terminated within its ten bytes; the last byte is always 0.
    if (name[9] != 0 || name[11] != 0) return false;
    // Written as a subtraction from the row limit: with 1000 rows, first 990 leaves room for 10,
    // so n = 20 is refused. The count is not involved, as rows beyond it are carried too.
    if (first > kMaxRows || n > kMaxRows - first) return false;
    if (p.size() != kColumnRecordFixed + 8 * static_cast<std::size_t>(n)) return false;
    Column& c = t[column];
    c.count = count;
    std::memcpy(c.name, name, sizeof c.name);
    for (int i = 0; i < n; ++i)
        c.values[first + i] = std::bit_cast<double>(getU64(p.data() + 20 + 8 * i));
    return true;
}

/// Applies one input-line record; false when its contents cannot be right.
bool applyInputRecord(PendingInput& input, std::string_view p) {
    // A text longer than the input line can hold is refused, not cut.
    if (p.size() < kInputRecordFixed || p.size() > kInputRecordFixed + input.text.capacity())
        return false;
    const int column = static_cast<uint8_t>(p[1]);
    const int row = getU16(p.data() + 2);
    const std::string_view text = p.substr(kInputRecordFixed);
    if (column >= kColumnCount || row >= kMaxRows || text.find('\0') != std::string_view::npos)
        return false;
    input.column = static_cast<int16_t>(column);
    input.row = static_cast<int16_t>(row);
    input.text = text;
    return true;
}

bool applyRecord(JournalContents& r, std::string_view p) {
    // This stops a tail of zero bytes: it reads as length 0 with checksum 0, which is just the
    // checksum of an empty payload, so the checksum test lets it through.
    if (p.empty()) return false;
    switch (static_cast<uint8_t>(p[0])) {
        case kColumnRecord:
            return applyColumnRecord(r.table, p);
        case kInputRecord:
            return applyInputRecord(r.input, p);
        // An unknown kind ends the reading at that record, and readJournal then reports the
        // journal as Damaged.
        default:
            return false;
    }
}

}  // namespace

uint32_t journalChecksum(std::string_view bytes) {
    // Eight bytes a step: a whole table's records are checked in tens of microseconds.
    static const CrcTables t = makeCrcTables();
    uint32_t c = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    std::size_t n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        // The running checksum is folded into the first four bytes. The first byte has seven more
        // behind it in this step and so goes through t[7], the last one through t[0].
        const uint32_t lo = c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                 uint32_t{p[3]} << 24);
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string journalHeader(uint32_t uid) {
    std::string out(kMagic, sizeof kMagic);
    putU32(out, kJournalVersion);
    putU32(out, uid);
    // Covers the 16 bytes before it; readJournal looks for it at offset 16.
    putU32(out, journalChecksum(out));
    return out;
}

// Writes all rows of every column, also those beyond its count, so that reading gives this table
// whatever the records before held.
void appendTableRecords(std::string& out, const DataTable& table) {
    for (int i = 0; i < kColumnCount; ++i)
        appendColumnRecord(out, table[i], i, 0, kMaxRows);
}

void appendChangeRecords(std::string& out, const DataTable& before, const DataTable& after) {
    for (int col = 0; col < kColumnCount; ++col) {
        const Column& b = before[col];
        const Column& a = after[col];
        const bool headChanged =
            a.count != b.count || std::memcmp(a.name, b.name, sizeof a.name) != 0;
        bool wrote = false;
        // Most columns are untouched: one block compare settles them.
        int row = std::memcmp(a.values, b.values, sizeof a.values) == 0 ? kMaxRows : 0;
        while (row < kMaxRows) {
            if (sameValue(a.values[row], b.values[row])) {
                ++row;
                continue;
            }
            // A run of changed rows, with short gaps of unchanged ones inside it.
            const int first = row;
            int last = row;
            // The limit moves along with last. Changes in rows 5 and 8 make one record of rows 5
            // to 8, since two unchanged values cost 16 bytes and another record 28; changes in
            // rows 5 and 9 make two records.
            for (int i = row + 1; i < kMaxRows && i <= last + kMergeGap; ++i)
                if (!sameValue(a.values[i], b.values[i])) last = i;
            appendColumnRecord(out, a, col, first, last - first + 1);
            wrote = true;
            row = last + 1;
        }
        // Records with values carry the count and name anyway; only a change of the head alone
        // needs one without rows.
        if (headChanged && !wrote) appendColumnRecord(out, a, col, 0, 0);
    }
}

void appendInputRecord(std::string& out, const PendingInput& input) {
    out.append(8, '\0');
    const std::size_t payloadAt = out.size();
    out.push_back(static_cast<char>(kInputRecord));
    // With nothing pending, column and row are written as 0, so that whatever they hold then
    // cannot fail the range checks on reading.
    out.push_back(static_cast<char>(input.empty() ? 0 : input.column));
    putU16(out, static_cast<uint16_t>(input.empty() ? 0 : input.row));
    out += input.text.view();
    frameRecord(out, payloadAt);
}

// Rows beyond the count are compared as well, in keeping with appendChangeRecords, which records
// changes there too.
bool sameTable(const DataTable& a, const DataTable& b) {
    for (int i = 0; i < kColumnCount; ++i) {
        const Column& x = a[i];
        const Column& y = b[i];
        // Field by field: the padding after the name is no part of the table.
        if (x.count != y.count || std::memcmp(x.name, y.name, sizeof x.name) != 0 ||
            std::memcmp(x.values, y.values, sizeof x.values) != 0)
            return false;
    }
    return true;
}

JournalContents readJournal(std::string_view bytes, uint32_t uid) {
    JournalContents r;
    emptyTable(r.table);
    if (bytes.size() < kJournalHeaderSize ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
        getU32(bytes.data() + 16) != journalChecksum(bytes.substr(0, 16)))
        return r;
    const uint32_t version = getU32(bytes.data() + 8);
    if (version == 0) return r;  // never written by any version
    // Judged before the owner, so another user's newer journal counts as NewerVersion. Versions
    // from 1 up to the current one are all read by the loop below.
    if (version > kJournalVersion) {
        r.status = JournalContents::Status::NewerVersion;
        return r;
    }
    if (getU32(bytes.data() + 12) != uid) {
        r.status = JournalContents::Status::OtherOwner;
        return r;
    }
    std::size_t at = kJournalHeaderSize;
    r.wholeBytes = at;
    r.status = JournalContents::Status::Whole;
    while (at < bytes.size()) {
        // Also keeps the subtraction in the length check below from wrapping round.
        if (bytes.size() - at < 8) break;
        const uint32_t length = getU32(bytes.data() + at);
        const uint32_t crc = getU32(bytes.data() + at + 4);
        if (length > kMaxPayload || length > bytes.size() - at - 8) break;
        const std::string_view payload = bytes.substr(at + 8, length);
        if (journalChecksum(payload) != crc) break;
        // A record that fails its checks after its checksum passed is garbled all the same;
        // it is checked whole before any of it is applied.
        if (!applyRecord(r, payload)) break;
        // Moves on only after the record was applied, so wholeBytes is the end of the last good
        // record, where JournalFile::resume can cut and continue.
        at += 8 + length;
        r.wholeBytes = at;
        ++r.records;
    }
    // Bytes left over mean a torn or garbled tail. The records before it stay applied: if 5 bytes
    // follow the last good record, the table is kept and only those 5 are left out.
    if (r.wholeBytes != bytes.size()) r.status = JournalContents::Status::Damaged;
    return r;
}

}  // namespace zepo
