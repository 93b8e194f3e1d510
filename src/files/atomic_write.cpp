#include "files/atomic_write.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/native_path.h"

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace zepo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlock = 4096;

fs::path resolveTarget(const fs::path& target) {
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::canonical(target, ec);
        if (!ec) return resolved;
    }
    return target;
}

/// Beside the target, so that the rename stays within one file system. A stale one left by a
/// process that died is skipped by the next attempt.
std::string temporaryName(const fs::path& target, int attempt) {
#ifdef _WIN32
    const unsigned long pid = 0;
#else
    const unsigned long pid = static_cast<unsigned long>(::getpid());
#endif
    return target.string() + ".~" + std::to_string(pid) + "-" + std::to_string(attempt);
}

#ifndef _WIN32

bool writeAll(int fd, std::string_view bytes, const WriteProgress& progress) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = std::min(kBlock, bytes.size() - done);
        const ssize_t w = ::write(fd, bytes.data() + done, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) return false;
        done += static_cast<std::size_t>(w);
        if (progress) progress(done);
    }
    return true;
}

#endif

}  // namespace

#ifndef _WIN32

namespace {

/// Writes, gives the old file's permissions and flushes to the disk.
bool fill(int fd, std::string_view bytes, const WriteProgress& progress, const struct stat* old) {
    if (!writeAll(fd, bytes, progress)) return false;
    if (old) ::fchmod(fd, old->st_mode & 07777);
    return ::fsync(fd) == 0;
}

/// A complete unnamed file gets a temporary name of its own; "" when that is not possible here.
std::string nameUnnamed(int fd, const fs::path& target) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string named = temporaryName(target, attempt);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return named;
        if (errno != EEXIST) break;
    }
    return {};
}

}  // namespace

bool writeFileAtomically(std::string_view cp1252Path, std::string_view bytes,
                         const WriteProgress& progress) {
    if (cp1252Path.empty()) return false;
    const fs::path target = resolveTarget(nativePath(cp1252Path));
    fs::path directory = target.parent_path();
    if (directory.empty()) directory = ".";

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return false;
    const struct stat* keepMode = replacing ? &old : nullptr;

    std::string named;
#ifdef O_TMPFILE
    // An unnamed file vanishes by itself if the program dies before it is complete.
    const int unnamedFd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamedFd >= 0) {
        const bool ok = fill(unnamedFd, bytes, progress, keepMode);
        if (ok) named = nameUnnamed(unnamedFd, target);
        const bool closed = ::close(unnamedFd) == 0;
        if (!ok || !closed) {
            if (!named.empty()) ::unlink(named.c_str());
            return false;
        }
    }
#endif
    if (named.empty()) {
        // No unnamed files here (or no way to name one): a named temporary from the start.
        int fd = -1;
        for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
            named = temporaryName(target, attempt);
            fd = ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) return false;
        const bool ok = fill(fd, bytes, progress, keepMode);
        if (::close(fd) != 0 || !ok) {
            ::unlink(named.c_str());
            return false;
        }
    }
    if (::rename(named.c_str(), target.c_str()) != 0) {
        ::unlink(named.c_str());
        return false;
    }
    // The folder is not flushed: should the rename itself be lost, the old file is still whole.
    return true;
}

#else

bool writeFileAtomically(std::string_view cp1252Path, std::string_view bytes,
                         const WriteProgress& progress) {
    if (cp1252Path.empty()) return false;
    const fs::path target = resolveTarget(nativePath(cp1252Path));
    std::error_code ec;
    if (fs::exists(target, ec) && !fs::is_regular_file(target, ec)) return false;
    const fs::path temporary = fs::path(temporaryName(target, 0));
    bool ok;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        ok = static_cast<bool>(out);
        for (std::size_t done = 0; ok && done < bytes.size();) {
            const std::size_t n = std::min(kBlock, bytes.size() - done);
            ok = static_cast<bool>(out.write(bytes.data() + done, std::streamsize(n)));
            done += n;
            if (ok && progress) progress(done);
        }
        ok = ok && static_cast<bool>(out.flush());
    }
    if (ok) fs::rename(temporary, target, ec);  // replaces an existing file
    if (!ok || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

#endif

}  // namespace zepo
