/*
 * Turns native paths into cp1252 text for display, and tests, deletes or opens files with failures
 * returned as false or null.
 */
#include "files/native_path.h"

#include <system_error>

#include "files/file_reader.h"
#include "platform/text_encoding.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zepo {

std::string shownPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return utf8ToCp1252(
        Utf8View(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size())));
}

bool fileExists(const std::filesystem::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool deleteFile(const std::filesystem::path& path) {
    if (path.empty()) return false;
    // The error_code overload reports a failure instead of throwing; the result is also false when
    // there was nothing to delete.
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

std::FILE* openForReading(const std::filesystem::path& path) {
    ReadFailure failure;
    const int fd = openRegularFile(path, failure);
    if (fd < 0) return nullptr;
#ifdef _WIN32
    std::FILE* file = ::_fdopen(fd, "rb");
    if (!file) ::_close(fd);
#else
    std::FILE* file = ::fdopen(fd, "rb");
    // fdopen takes over the descriptor only when it succeeds; after a failure it is still ours to
    // close.
    if (!file) ::close(fd);
#endif
    return file;
}

std::filesystem::path fileTitleOf(const std::filesystem::path& path) {
    return path.filename();
}

}  // namespace zepo
