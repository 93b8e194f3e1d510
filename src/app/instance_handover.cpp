/*
 * Turns a handover request into bytes and back. Encoding writes the magic, then both texts as
 * length-prefixed fields, and parsing reads them in the same order. The parser keeps no state
 * between calls, so after NeedMore the caller passes everything received so far again, from the
 * first byte. The caller's request changes only on Complete.
 */
#include "app/instance_handover.h"

#include <utility>

namespace zepo {
namespace {

constexpr std::string_view kMagic = "ZEPO 1\n";

void appendField(std::string& out, const std::string& value) {
    out += std::to_string(value.size());
    out += ':';
    out += value;
}

/// One <length>:<bytes> field at pos; advances pos past it when whole.
HandoverParse readField(std::string_view bytes, std::size_t& pos, std::size_t limit,
                        std::string& out) {
    std::size_t length = 0;
    std::size_t digits = 0;
    while (true) {
        if (pos + digits >= bytes.size()) return HandoverParse::NeedMore;
        const char c = bytes[pos + digits];
        if (c == ':') break;
        // A sixth digit is refused, so length stays below 100000 and cannot overflow.
        if (c < '0' || c > '9' || digits == 5) return HandoverParse::Invalid;
        if (digits > 0 && length == 0) return HandoverParse::Invalid;  // no leading zeros
        length = length * 10 + static_cast<std::size_t>(c - '0');
        ++digits;
    }
    // Checked before the bytes arrive, so an oversized field fails at once instead of waiting.
    if (digits == 0 || length > limit) return HandoverParse::Invalid;
    const std::size_t start = pos + digits + 1;
    // The colon was found inside bytes, so start is at most bytes.size() and the subtraction
    // cannot wrap.
    if (bytes.size() - start < length) return HandoverParse::NeedMore;
    out.assign(bytes.substr(start, length));
    pos = start + length;
    return HandoverParse::Complete;
}

}  // namespace

std::string encodeHandoverRequest(const HandoverRequest& request) {
    std::string out(kMagic);
    appendField(out, request.display);
    appendField(out, request.file);
    return out;
}

HandoverParse parseHandoverRequest(std::string_view bytes, HandoverRequest& out) {
    const std::size_t head = std::min(bytes.size(), kMagic.size());
    // Compares only what has arrived: "ZEP" needs more, "ZEX" is invalid at once.
    if (bytes.substr(0, head) != kMagic.substr(0, head)) return HandoverParse::Invalid;
    if (head < kMagic.size()) return HandoverParse::NeedMore;
    std::size_t pos = kMagic.size();
    HandoverRequest read;
    HandoverParse r = readField(bytes, pos, kHandoverMaxDisplay, read.display);
    if (r != HandoverParse::Complete) return r;
    r = readField(bytes, pos, kHandoverMaxFile, read.file);
    if (r != HandoverParse::Complete) return r;
    out = std::move(read);
    return HandoverParse::Complete;
}

}  // namespace zepo
