#include "files/journal_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/recovery_journal.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace zepo {
namespace {

/// A journal longer than this is not read past it: nothing the table can hold needs as much.
constexpr std::size_t kMaxJournalRead = std::size_t{64} << 20;

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

std::string recoveryFolder(const char* xdgStateHome, const char* home) {
    if (isAbsolute(xdgStateHome)) return std::string(xdgStateHome) + "/zepo";
    if (isAbsolute(home)) return std::string(home) + "/.local/state/zepo";
    return {};
}

JournalFile::~JournalFile() {
#ifndef _WIN32
    if (m_fd >= 0) ::close(m_fd);
#endif
}

WriteResult JournalFile::disabledResult() const {
    return m_failure ? WriteResult::failed(WriteFailure::SystemError) : m_failure;
}

bool JournalFile::takeFailure() {
    if (!m_failurePending || m_failureTaken) return false;
    m_failureTaken = true;
    return true;
}

WriteResult JournalFile::fail(WriteResult why) {
#ifndef _WIN32
    if (m_fd >= 0) ::close(m_fd);
#endif
    if (m_fd >= 0) m_flusher.follow(-1);
    m_fd = -1;
    m_size = 0;
    m_failure = why;
    m_failurePending = true;
    return why;
}

WriteResult JournalFile::turnOff(WriteResult why) {
    m_off = true;
    return fail(why);
}

#ifndef _WIN32

uint32_t currentUserId() {
    return static_cast<uint32_t>(::getuid());
}

WriteResult JournalFile::useFolder(std::string folder, uint32_t uid) {
    m_folder = std::move(folder);
    m_path = m_folder.empty() ? std::string() : m_folder + "/recovery.journal";
    m_uid = uid;
    m_off = false;
    m_unsafeFolder = false;
    m_failurePending = false;
    m_failureTaken = false;
    m_failure = {};
    if (m_folder.empty()) return WriteResult::fromErrno(ENOENT);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(m_folder).parent_path(), ec);
    if (::mkdir(m_folder.c_str(), 0700) != 0 && errno != EEXIST)
        return turnOff(WriteResult::fromErrno(errno));
    struct stat st {};
    if (::stat(m_folder.c_str(), &st) != 0) return turnOff(WriteResult::fromErrno(errno));
    if (!S_ISDIR(st.st_mode)) return turnOff(WriteResult::failed(WriteFailure::NotRegularFile));
    // Whoever else may write the folder may delete or replace the journal in it.
    if (st.st_uid != m_uid || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        m_unsafeFolder = true;
        return turnOff(WriteResult::failed(WriteFailure::NoPermission));
    }
    if (::access(m_folder.c_str(), W_OK | X_OK) != 0) return turnOff(WriteResult::fromErrno(errno));
    return {};
}

int JournalFile::openOwn(const std::string& name, int flags) const {
    const int fd = ::open(name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != m_uid) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

bool JournalFile::replaced() const {
    if (m_fd < 0) return false;
    // One call per reading: a deleted journal has no name, a replaced one another inode.
    struct stat named {};
    if (::lstat(m_path.c_str(), &named) != 0) return true;
    return static_cast<uint64_t>(named.st_dev) != m_device ||
           static_cast<uint64_t>(named.st_ino) != m_inode;
}

void JournalFile::noteIdentity() {
    struct stat held {};
    if (::fstat(m_fd, &held) != 0) return;
    m_device = static_cast<uint64_t>(held.st_dev);
    m_inode = static_cast<uint64_t>(held.st_ino);
}

FoundJournal JournalFile::find() const {
    FoundJournal found;
    if (m_folder.empty()) return found;
    const int fd = ::open(path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return found;
        // A link in its place is no journal of ours.
        found.kind = errno == ELOOP ? FoundJournal::Kind::Foreign : FoundJournal::Kind::Unreadable;
        return found;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        found.kind = FoundJournal::Kind::Unreadable;
    } else if (!S_ISREG(st.st_mode) || st.st_uid != m_uid) {
        found.kind = FoundJournal::Kind::Foreign;
    } else {
        found.kind = FoundJournal::Kind::Ours;
        const auto want = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), kMaxJournalRead);
        found.bytes.resize(want);
        std::size_t got = 0;
        while (got < want) {
            const ssize_t n = ::read(fd, found.bytes.data() + got, want - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        found.bytes.resize(got);
    }
    ::close(fd);
    return found;
}

WriteResult JournalFile::start(const DataTable& table) {
    if (!enabled()) return disabledResult();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_flusher.follow(-1);
    }
    m_fd = -1;
    m_size = 0;
    std::string bytes = journalHeader(m_uid);
    appendTableRecords(bytes, table);
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_APPEND;
    // Where there is no journal yet (the first change after a save) it is written in place;
    // one that is there is replaced in one step, so that a crash meanwhile leaves either.
    m_fd = openOwn(path(), kFlags);
    if (m_fd >= 0) {
        m_owned = true;
        noteIdentity();
        m_flusher.follow(m_fd);
        if (const WriteResult written = append(bytes); !written) {
            ::unlink(path().c_str());  // a cut first record would restore a part of the table
            return written;
        }
        return {};
    }
    if (errno != EEXIST) return fail(WriteResult::fromErrno(errno));
    const std::string fresh = path() + ".new";
    ::unlink(fresh.c_str());
    m_fd = openOwn(fresh, kFlags);
    if (m_fd < 0) return fail(WriteResult::fromErrno(errno));
    if (const WriteResult written = append(bytes); !written) {
        ::unlink(fresh.c_str());
        return written;
    }
    if (::rename(fresh.c_str(), path().c_str()) != 0) {
        const int error = errno;
        ::unlink(fresh.c_str());
        return fail(WriteResult::fromErrno(error));
    }
    m_owned = true;
    noteIdentity();
    m_flusher.follow(m_fd);
    return {};
}

WriteResult JournalFile::resume(std::size_t wholeBytes) {
    if (!enabled()) return disabledResult();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_flusher.follow(-1);
    }
    m_fd = openOwn(path(), O_WRONLY | O_APPEND);
    if (m_fd < 0) return fail(WriteResult::fromErrno(errno));
    if (::ftruncate(m_fd, static_cast<off_t>(wholeBytes)) != 0)
        return fail(WriteResult::fromErrno(errno));
    m_size = wholeBytes;
    m_owned = true;
    noteIdentity();
    m_flusher.follow(m_fd);
    return {};
}

WriteResult JournalFile::append(std::string_view records) {
    if (m_fd < 0) return disabledResult();
    std::size_t done = 0;
    while (done < records.size()) {
        const ssize_t n = ::write(m_fd, records.data() + done, records.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // What reached the file is whole up to its last complete record.
        if (n < 0) return fail(WriteResult::fromErrno(errno));
        if (n == 0) return fail(WriteResult::fromErrno(ENOSPC));
        done += static_cast<std::size_t>(n);
    }
    m_size += done;
    m_flusher.written();
    return {};
}

void JournalFile::flushNow() {
    if (m_fd >= 0) ::fdatasync(m_fd);
}

void JournalFile::remove() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_flusher.follow(-1);
    }
    m_fd = -1;
    m_size = 0;
    m_owned = false;
    if (!m_folder.empty()) ::unlink(path().c_str());
}

void JournalFile::discard() {
    if (m_owned) remove();
}

std::string JournalFile::setAside() {
    if (m_folder.empty()) return {};
    // The numbers of the set-aside journals there are, oldest first.
    const std::string prefix = "recovery.journal.ignored-";
    std::vector<long> numbers;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        numbers.push_back(std::stol(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string aside = path() + ".ignored-" + std::to_string(next);
    if (::rename(path().c_str(), aside.c_str()) != 0) {
        fail(WriteResult::fromErrno(errno));
        return {};
    }
    // Each crash with a bad journal would add one: only the newest few stay.
    const std::size_t kept = kAsideKept - 1;
    for (std::size_t i = 0; i + kept < numbers.size(); ++i)
        ::unlink((path() + ".ignored-" + std::to_string(numbers[i])).c_str());
    return aside;
}

#else

// No journal on Windows yet: recovery is off there.
uint32_t currentUserId() {
    return 0;
}
WriteResult JournalFile::useFolder(std::string, uint32_t) {
    m_folder.clear();
    m_path.clear();
    return disabledResult();
}
FoundJournal JournalFile::find() const {
    return {};
}
WriteResult JournalFile::start(const DataTable&) {
    return disabledResult();
}
WriteResult JournalFile::resume(std::size_t) {
    return disabledResult();
}
WriteResult JournalFile::append(std::string_view) {
    return disabledResult();
}
bool JournalFile::replaced() const {
    return false;
}
void JournalFile::flushNow() {}
void JournalFile::remove() {}
void JournalFile::discard() {}
std::string JournalFile::setAside() {
    return {};
}

#endif

}  // namespace zepo
