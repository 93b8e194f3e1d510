/*
 * Builds an export's initial name from a title and tells beforehand whether a path refuses
 * writing; it opens and creates nothing itself.
 */
#include "files/export_target.h"

#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zepo {

std::string exportFileName(std::string_view title, std::string_view extension) {
    std::string name(title);
    // Only the last dot counts: "A.B.TXT" with "CSV" gives "A.B.CSV", while ".TXT" leaves nothing
    // and becomes "ZEPO.CSV".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    if (name.empty()) name = "ZEPO";
    return name + "." + std::string(extension);
}

bool refusesWriting(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // status follows links, so a link is judged by its target.
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return false;
    if (!fs::is_regular_file(status)) return true;
    // The write bits count even where the user may override them (root): read-only was meant.
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & kWrite) == fs::perms::none) return true;
#ifdef _WIN32
    return false;
#else
    return ::access(path.c_str(), W_OK) != 0;
#endif
}

}  // namespace zepo
