// Requests of later starts: any bytes give an answer, a whole request keeps its limits and is
// encoded back to the bytes it was read from, and every beginning of those bytes waits for more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/instance_handover.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zepo;
    using fuzz::require;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    HandoverRequest request;
    if (parseHandoverRequest(bytes, request) != HandoverParse::Complete) return 0;
    require(request.display.size() <= kHandoverMaxDisplay);
    require(request.file.size() <= kHandoverMaxFile);
    const std::string encoded = encodeHandoverRequest(request);
    require(bytes.substr(0, encoded.size()) == encoded);
    for (size_t n = 0; n < encoded.size(); ++n) {
        HandoverRequest part;
        require(parseHandoverRequest(std::string_view(encoded).substr(0, n), part) ==
                HandoverParse::NeedMore);
    }
    return 0;
}
