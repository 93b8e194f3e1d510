#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "files/write_result.h"

namespace zepo {

/// Called after each block that reached the temporary file, with the bytes written so far.
/// Tests use it to stop the writer at a chosen point.
using WriteProgress = std::function<void(std::size_t written)>;

/// Where the bytes wait until they are complete.
enum class TemporaryFile {
    UnnamedWherePossible,  ///< a file without a name where the file system has them (Linux)
    Named,                 ///< always a named one beside the target
};

/// Replaces the file at path by bytes, or creates it, so that it never holds a part: the bytes
/// go to a temporary file in the same directory (on Linux one without a name until it is
/// complete), which is flushed to the disk and then renamed over the target. On any failure
/// the old file stays as it was, the temporary is removed and the result says why. A target
/// that is no regular file, or that the user may not write, is not replaced. A symbolic link
/// is followed, and an existing file keeps its permissions. Named temporaries that saves
/// killed earlier left in the folder are removed first.
WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const WriteProgress& progress = {},
                                TemporaryFile temporary = TemporaryFile::UnnamedWherePossible);

/// Whether name is one that the writer gives its named temporaries ("<target>.~<pid>-<n>"),
/// and if so the process id in it.
bool isTemporaryName(std::string_view name, long& pid);

}  // namespace zepo
