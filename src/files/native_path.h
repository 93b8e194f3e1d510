#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace zepo {

// Paths travel as the file system spells them (UTF-8 on Linux and macOS, wide characters on
// Windows), from the file dialog to the open call; only a path shown in a window becomes
// cp1252 text.

/// The path as a text for a message or a caption: cp1252, with '?' for what cp1252 lacks.
std::string shownPath(const std::filesystem::path& path);
/// Whether anything exists under the name.
bool fileExists(const std::filesystem::path& path);
/// Removes the file; false when that failed.
bool deleteFile(const std::filesystem::path& path);
/// Opens a regular file for reading in binary mode (ByteSource makes the line ends), without
/// waiting on a FIFO or a device; null when it is no regular file or cannot be opened.
std::FILE* openForReading(const std::filesystem::path& path);
/// The name without its directory.
std::filesystem::path fileTitleOf(const std::filesystem::path& path);

}  // namespace zepo
