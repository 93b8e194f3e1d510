#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zepo {

// Where the exports (pictures, CSV tables) go.

/// The data file's title with its extension replaced, the export dialogs' initial name:
/// "PARABEL.TXT" and "CSV" give "PARABEL.CSV".
std::string exportFileName(std::string_view title, std::string_view extension);

/// Whether a file must not be written under the name: a folder stands there, or a file that
/// its owner has made read-only. A missing file is no reason (its folder decides on writing).
bool refusesWriting(const std::filesystem::path& path);

}  // namespace zepo
