// Recovery journals: any bytes read into a table and an input line that stay within their
// limits; what was taken is exactly what the whole records before wholeBytes give, and it
// journals and reads back to the bit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "files/recovery_journal.h"
#include "fuzz_require.h"

namespace {

using namespace zepo;
using fuzz::require;

/// The owner named in the header, so that the records behind it are reached.
uint32_t ownerOf(std::string_view bytes) {
    if (bytes.size() < 16) return 0;
    uint32_t v = 0;
    for (int i = 15; i >= 12; --i)
        v = (v << 8) | static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zepo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const uint32_t uid = ownerOf(bytes);
    const JournalContents r = readJournal(bytes, uid);
    require(r.wholeBytes <= bytes.size());
    require(r.records >= 0);
    for (const Column& c : r.table.columns) {
        require(c.count >= 0 && c.count <= kMaxRows);
        require(c.name[9] == 0 && c.name[11] == 0);
    }
    const PendingInput& input = r.input;
    require(input.text.size() <= input.text.capacity());
    if (!input.empty()) {
        require(input.column >= 0 && input.column < kColumnCount);
        require(input.row >= 0 && input.row < kMaxRows);
    }
    if (r.status != JournalContents::Status::Whole &&
        r.status != JournalContents::Status::Damaged) {
        require(r.records == 0);
        return 0;
    }
    // The whole part alone reads as whole, to the same table.
    const JournalContents whole = readJournal(bytes.substr(0, r.wholeBytes), uid);
    require(whole.status == JournalContents::Status::Whole);
    require(whole.records == r.records);
    require(sameTable(whole.table, r.table));
    require(whole.input == r.input);
    // The table and the input line journal and read back to the bit.
    std::string again = journalHeader(uid);
    appendTableRecords(again, r.table);
    appendInputRecord(again, r.input);
    const JournalContents back = readJournal(again, uid);
    require(back.status == JournalContents::Status::Whole);
    require(sameTable(back.table, r.table));
    require(back.input == r.input);
    if (!r.input.empty())
        require(back.input.column == r.input.column && back.input.row == r.input.row);
    return 0;
}
