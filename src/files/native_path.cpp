#include "files/native_path.h"

#include <system_error>

#include "platform/text_encoding.h"

namespace zepo {

std::filesystem::path nativePath(std::string_view cp1252Path) {
#ifdef _WIN32
    const std::string utf8 = cp1252ToUtf8(cp1252Path);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return std::filesystem::path(cp1252ToUtf8(cp1252Path));
#endif
}

bool fileExists(std::string_view cp1252Path) {
    if (cp1252Path.empty()) return false;
    std::error_code ec;
    return std::filesystem::exists(nativePath(cp1252Path), ec);
}

bool deleteFile(std::string_view cp1252Path) {
    if (cp1252Path.empty()) return false;
    std::error_code ec;
    return std::filesystem::remove(nativePath(cp1252Path), ec);
}

std::FILE* openForReading(std::string_view cp1252Path) {
    if (cp1252Path.empty()) return nullptr;
#ifdef _WIN32
    return _wfopen(nativePath(cp1252Path).c_str(), L"rb");
#else
    return std::fopen(nativePath(cp1252Path).c_str(), "rb");
#endif
}

std::optional<std::string> readWholeFile(std::string_view cp1252Path) {
    std::FILE* f = openForReading(cp1252Path);
    if (!f) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return bytes;
}

std::string_view fileTitleOf(std::string_view cp1252Path) {
#ifdef _WIN32
    const std::size_t slash = cp1252Path.find_last_of("/\\:");
#else
    const std::size_t slash = cp1252Path.rfind('/');
#endif
    return slash == std::string_view::npos ? cp1252Path : cp1252Path.substr(slash + 1);
}

}  // namespace zepo
