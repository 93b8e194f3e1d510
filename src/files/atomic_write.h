#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace zepo {

/// Called after each block that reached the temporary file, with the bytes written so far.
/// Tests use it to stop the writer at a chosen point.
using WriteProgress = std::function<void(std::size_t written)>;

/// Replaces the file at cp1252Path by bytes, or creates it, so that it never holds a part:
/// the bytes go to a temporary file in the same directory (on Linux one without a name until
/// it is complete), which is flushed to the disk and then renamed over the target. On any
/// failure the old file stays as it was, the temporary is removed and the result is false.
/// A symbolic link is followed, and an existing file keeps its permissions.
bool writeFileAtomically(std::string_view cp1252Path, std::string_view bytes,
                         const WriteProgress& progress = {});

}  // namespace zepo
