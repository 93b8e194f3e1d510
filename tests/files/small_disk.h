#pragma once

// A small file system of its own that fills up as a full disk does. POSIX only, and only where
// root may mount it.

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zepo::test {

/// A 64 KiB file system of its own, where root may mount one.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& path) : m_path(path) {
        std::filesystem::create_directories(path);
        m_mounted = ::geteuid() == 0 &&
                    ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (m_mounted) ::umount(m_path.c_str());
    }
    bool mounted() const { return m_mounted; }

private:
    std::string m_path;
    bool m_mounted = false;
};

}  // namespace zepo::test
