#pragma once

// A fresh directory per test, removed with everything in it afterwards.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/utf8_path.h"

namespace zepo::test {

class TempDir {
public:
    // create_directory fails on an existing name, so a fresh name is ours alone.
    TempDir() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const std::filesystem::path candidate =
                base / ("zepo-files-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, ec)) m_path = utf8Of(candidate);
        }
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(pathFromUtf8(m_path), ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// A path in the directory as UTF-8 text (the name is ASCII or UTF-8).
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

    /// The names in the directory, sorted.
    std::vector<std::string> names() const { return namesIn(m_path); }
    /// The names in any directory, sorted.
    static std::vector<std::string> namesIn(const std::string& directory) {
        std::vector<std::string> result;
        for (const auto& e : std::filesystem::directory_iterator(pathFromUtf8(directory)))
            result.push_back(utf8Of(e.path().filename()));
        std::sort(result.begin(), result.end());
        return result;
    }

private:
    std::string m_path;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(pathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string fixture(const std::string& name) {
    return std::string(ZEPO_FIXTURES_DIR) + "/files/" + name;
}

}  // namespace zepo::test
