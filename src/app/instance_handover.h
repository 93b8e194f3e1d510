#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zepo {

/// What a second start asks of the running ZEPO: raise the frame and, with a file, load it.
/// Both texts are bytes as the second process has them (the file an absolute local path).
struct HandoverRequest {
    std::string display;  ///< the display the second start runs on; empty when unknown
    std::string file;     ///< UTF-8; empty: only raise
};

enum class HandoverParse {
    NeedMore,  ///< a correct beginning; wait for more bytes
    Complete,  ///< the request is whole; the bytes after it are ignored
    Invalid,   ///< not a request of ours: close the connection
};

/// The answers of the running ZEPO, one line each.
inline constexpr std::string_view kHandoverTaken = "OK\n";
inline constexpr std::string_view kHandoverOtherDisplay = "DISPLAY\n";

/// The longest display name and path a request may carry.
inline constexpr std::size_t kHandoverMaxDisplay = 256;
inline constexpr std::size_t kHandoverMaxFile = 16384;

/// "ZEPO 1\n", then the display and the file, each as <decimal length>:<bytes>.
std::string encodeHandoverRequest(const HandoverRequest& request);

/// Reads a request from the bytes received so far.
HandoverParse parseHandoverRequest(std::string_view bytes, HandoverRequest& out);

}  // namespace zepo
