#pragma once

// Paths from and to UTF-8 text. A plain std::string turns into a path byte by byte in the
// narrow code page on Windows, so every path made from text goes through here.

#include <filesystem>
#include <string>
#include <string_view>

namespace zepo {

/// The path that the UTF-8 text names.
inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

/// The path as UTF-8 text (what pathFromUtf8 takes back).
inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace zepo
