#include "files/atomic_write.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cerrno>

#include "platform/utf8_path.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace zepo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlock = 4096;
constexpr int kAttempts = 16;

fs::path resolveTarget(const fs::path& target) {
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::canonical(target, ec);
        if (!ec) return resolved;
    }
    return target;
}

unsigned long ownProcessId() {
#ifdef _WIN32
    return static_cast<unsigned long>(::GetCurrentProcessId());
#else
    return static_cast<unsigned long>(::getpid());
#endif
}

/// Beside the target, so that the rename stays within one file system. A stale one left by a
/// process that died is skipped by the next attempt, and removed by the next save there.
fs::path temporaryName(const fs::path& target, int attempt) {
    fs::path name = target;
    name += ".~" + std::to_string(ownProcessId()) + "-" + std::to_string(attempt);
    return name;
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.size() <= 10 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isTemporaryName(std::string_view name, long& pid) {
    const std::size_t mark = name.rfind(".~");
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view rest = name.substr(mark + 2);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view digits = rest.substr(0, dash);
    const std::string_view attempt = rest.substr(dash + 1);
    if (!allDigits(digits) || !allDigits(attempt) || attempt.size() > 2) return false;
    int n = 0;
    long id = 0;
    if (std::from_chars(attempt.data(), attempt.data() + attempt.size(), n).ec != std::errc() ||
        n >= kAttempts)
        return false;
    // A number beyond long (32 bits on Windows) is no process id of ours.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), id).ec != std::errc())
        return false;
    pid = id;
    return true;
}

#ifndef _WIN32

namespace {

/// 0, or the error number of the write that failed.
int writeAll(int fd, std::string_view bytes, const WriteProgress& progress) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = std::min(kBlock, bytes.size() - done);
        const ssize_t w = ::write(fd, bytes.data() + done, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (w == 0) return ENOSPC;  // a regular file takes nothing more only when it is full
        done += static_cast<std::size_t>(w);
        if (progress) progress(done);
    }
    return 0;
}

/// Writes, gives the old file's permissions and flushes to the disk; 0 or the error number.
int fill(int fd, std::string_view bytes, const WriteProgress& progress, const struct stat* old) {
    if (const int e = writeAll(fd, bytes, progress)) return e;
    if (old) ::fchmod(fd, old->st_mode & 07777);
    return ::fsync(fd) == 0 ? 0 : errno;
}

/// Named temporaries of saves that were killed before their rename: only files of this
/// naming, owned by this user, whose process is gone.
void removeLeftovers(const fs::path& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!isTemporaryName(entry->d_name, pid) || pid <= 0 || pid == self) continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

/// Gives a complete unnamed file the target's name where there is none yet, else a temporary
/// name of its own; "" when neither is possible here.
fs::path nameUnnamed(int fd, const fs::path& target, bool replacing) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    if (!replacing) {
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return target;
        if (errno != EEXIST) return {};
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        fs::path named = temporaryName(target, attempt);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return named;
        if (errno != EEXIST) break;
    }
    return {};
}

}  // namespace

WriteResult writeFileAtomically(const fs::path& path, std::string_view bytes,
                                const WriteProgress& progress, TemporaryFile temporary) {
    if (path.empty()) return WriteResult::fromErrno(ENOENT);
    const fs::path target = resolveTarget(path);
    fs::path directory = target.parent_path();
    if (directory.empty()) directory = ".";

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return WriteResult::failed(WriteFailure::NotRegularFile);
    // The rename needs only the folder's permission: a file the user may not write is kept.
    if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return WriteResult::fromErrno(errno);
    const struct stat* keepMode = replacing ? &old : nullptr;
    removeLeftovers(directory);

    fs::path named;
#ifdef O_TMPFILE
    // An unnamed file vanishes by itself if the program dies before it is complete.
    const int unnamedFd = temporary == TemporaryFile::UnnamedWherePossible
                              ? ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
                              : -1;
    if (unnamedFd >= 0) {
        int error = fill(unnamedFd, bytes, progress, keepMode);
        if (!error) {
            named = nameUnnamed(unnamedFd, target, replacing);
            // Where no name can be had, a named temporary below is tried, which reports anew.
        }
        if (::close(unnamedFd) != 0 && !error) error = errno;
        if (error) {
            if (!named.empty()) ::unlink(named.c_str());
            return WriteResult::fromErrno(error);
        }
        if (named == target) return {};  // linked straight in as a new file
    }
#else
    (void)temporary;
#endif
    if (named.empty()) {
        // No unnamed files here (or no way to name one): a named temporary from the start.
        int fd = -1;
        int error = 0;
        for (int attempt = 0; fd < 0 && attempt < kAttempts; ++attempt) {
            named = temporaryName(target, attempt);
            fd = ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            error = fd < 0 ? errno : 0;
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) return WriteResult::fromErrno(error);
        error = fill(fd, bytes, progress, keepMode);
        if (::close(fd) != 0 && !error) error = errno;
        if (error) {
            ::unlink(named.c_str());
            return WriteResult::fromErrno(error);
        }
    }
    if (::rename(named.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(named.c_str());
        return WriteResult::fromErrno(error);
    }
    // The folder is not flushed: should the rename itself be lost, the old file is still whole.
    return {};
}

#else

namespace {

bool isSharingConflict(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

WriteResult lastFailure() {
    const DWORD error = ::GetLastError();
    // Another program holds the file open: the user may not write it now.
    if (isSharingConflict(error))
        return WriteResult::failed(WriteFailure::NoPermission, static_cast<int>(error));
    return WriteResult::fromErrorCode(
        std::error_code(static_cast<int>(error), std::system_category()));
}

/// Repeats step while another save has the file open for a moment (a save of the same file
/// in another window or process); one that holds it longer is reported. A file in the middle
/// of being replaced also refuses access for that moment.
template <class Step>
bool despiteBriefSharing(Step&& step) {
    for (int attempt = 0;; ++attempt) {
        if (step()) return true;
        const DWORD error = ::GetLastError();
        if (attempt == 50 || !(isSharingConflict(error) || error == ERROR_ACCESS_DENIED))
            return false;
        ::Sleep(2);
    }
}

/// True only when the process is known to have ended; one we may not look at counts as alive.
bool processIsGone(long pid) {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    const bool gone = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return gone;
}

/// Named temporaries of saves that were killed before their rename, whose process is gone.
void removeLeftovers(const fs::path& directory) {
    std::error_code ec;
    const long self = static_cast<long>(::GetCurrentProcessId());
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        long pid = 0;
        if (!isTemporaryName(utf8Of(it->path().filename()), pid) || pid <= 0 || pid == self)
            continue;
        std::error_code typeEc;
        if (it->is_symlink(typeEc) || !it->is_regular_file(typeEc)) continue;
        if (processIsGone(pid)) ::DeleteFileW(it->path().c_str());
    }
}

/// Writes all bytes and flushes them to the disk.
bool fill(HANDLE file, std::string_view bytes, const WriteProgress& progress) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD n = static_cast<DWORD>(std::min(kBlock, bytes.size() - done));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, n, &written, nullptr)) return false;
        if (written == 0) {
            ::SetLastError(ERROR_DISK_FULL);
            return false;
        }
        done += written;
        if (progress) progress(done);
    }
    return ::FlushFileBuffers(file) != 0;
}

}  // namespace

WriteResult writeFileAtomically(const fs::path& path, std::string_view bytes,
                                const WriteProgress& progress, TemporaryFile) {
    if (path.empty()) return WriteResult::fromErrno(ENOENT);
    const fs::path target = resolveTarget(path);
    fs::path directory = target.parent_path();
    if (directory.empty()) directory = ".";

    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
    if (replacing && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return WriteResult::failed(WriteFailure::NotRegularFile);
    // The replace would go through a read-only file, and through one another program holds
    // open for writing: both are kept.
    if (replacing && (attributes & FILE_ATTRIBUTE_READONLY)) return WriteResult::fromErrno(EACCES);
    if (replacing && !despiteBriefSharing([&] {
            const HANDLE old =
                ::CreateFileW(target.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (old == INVALID_HANDLE_VALUE) return false;
            ::CloseHandle(old);
            return true;
        }))
        return lastFailure();
    removeLeftovers(directory);

    fs::path named;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; file == INVALID_HANDLE_VALUE && attempt < kAttempts; ++attempt) {
        named = temporaryName(target, attempt);
        file = ::CreateFileW(named.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) return lastFailure();
    bool ok = fill(file, bytes, progress);
    WriteResult result = ok ? WriteResult{} : lastFailure();
    ::CloseHandle(file);
    if (ok) {
        // ReplaceFileW keeps the old file's attributes and security; MoveFileExW where the
        // target is new, or where the file system cannot replace.
        ok = despiteBriefSharing([&] {
            if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
                ::ReplaceFileW(target.c_str(), named.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
                return true;
            return ::MoveFileExW(named.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        });
        if (!ok) result = lastFailure();
    }
    if (!ok) ::DeleteFileW(named.c_str());
    return result;
}

#endif

}  // namespace zepo
