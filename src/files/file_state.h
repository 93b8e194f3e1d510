#pragma once

namespace zepo {

/// The current data file's path and title.
struct FileState {};

}  // namespace zepo
