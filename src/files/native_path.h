#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zepo {

// The core names files in cp1252, like every other text; the file system is reached through
// these, which convert at the boundary (UTF-8 names on Linux and macOS, wide names on Windows).

std::filesystem::path nativePath(std::string_view cp1252Path);
/// Whether anything exists under the name.
bool fileExists(std::string_view cp1252Path);
/// Removes the file; false when that failed.
bool deleteFile(std::string_view cp1252Path);
/// Opens for reading in binary mode (line ends are handled by ByteSource); null on failure.
std::FILE* openForReading(std::string_view cp1252Path);
/// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(std::string_view cp1252Path);
/// The name without its directory.
std::string_view fileTitleOf(std::string_view cp1252Path);

}  // namespace zepo
