/*
 * Keeps a recovery journal in one folder: a snapshot of the table, followed by the records
 * appended since. useFolder comes first and settles the path; find reads what an earlier run left;
 * start writes a new snapshot or resume continues the old file, and append then adds to it. The
 * journal ends with remove, discard or setAside. While m_fd is -1 nothing can be appended, and
 * m_flusher is told which descriptor to follow. Errors go through fail, which closes the journal
 * and keeps the reason for later calls and for takeFailure. POSIX and Windows have separate
 * versions of the methods that touch the disk.
 */
#include "files/journal_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/recovery_journal.h"

#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/utf8_path.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zepo {
namespace {

/// A journal longer than this is not read past it: nothing the table can hold needs as much.
constexpr std::size_t kMaxJournalRead = std::size_t{64} << 20;

// Null and the empty string both count as not absolute.
bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

}  // namespace

// The first absolute path wins, and a relative one is passed over as if it were unset. With no
// xdgStateHome and home "/home/a" the result is "/home/a/.local/state/zepo". The empty string
// means that there is no place for a journal, and useFolder answers it with ENOENT.
std::string recoveryFolder(const char* xdgStateHome, const char* home) {
    if (isAbsolute(xdgStateHome)) return std::string(xdgStateHome) + "/zepo";
    if (isAbsolute(home)) return std::string(home) + "/.local/state/zepo";
    return {};
}

std::string defaultRecoveryFolder() {
#ifdef _WIN32
    // The local application data folder is the user's own and stays on this machine.
    const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
    if (!local || !*local) return {};
    const std::filesystem::path folder = std::filesystem::path(local) / L"ZEPO";
    // A relative value would tie the journal to the folder the program happens to be started in,
    // so it counts as none.
    return folder.is_absolute() ? utf8Of(folder) : std::string();
#else
    return recoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
#endif
}

JournalFile::~JournalFile() {
#ifdef _WIN32
    if (m_fd >= 0) ::_close(m_fd);
#else
    if (m_fd >= 0) ::close(m_fd);
#endif
}

// Gives a failure in either case: the reason kept by fail, or a general system error when none has
// been noted.
WriteResult JournalFile::disabledResult() const {
    return m_failure ? WriteResult::failed(WriteFailure::SystemError) : m_failure;
}

// True once at most until the next useFolder, so the user is not told again with each change that
// cannot be written.
bool JournalFile::takeFailure() {
    if (!m_failurePending || m_failureTaken) return false;
    m_failureTaken = true;
    return true;
}

// Ends the writing after an error. m_owned stays as it was, so discard can still remove a journal
// that had been started before the error.
WriteResult JournalFile::fail(WriteResult why) {
#ifdef _WIN32
    if (m_fd >= 0) ::_close(m_fd);
#else
    if (m_fd >= 0) ::close(m_fd);
#endif
    if (m_fd >= 0) m_flusher.follow(-1);
    m_fd = -1;
    m_size = 0;
    m_failure = why;
    m_failurePending = true;
    return why;
}

// For a folder that cannot be used at all: m_off lasts until useFolder is called again, whereas
// fail alone leaves it unset.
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
    // An empty folder is reported to the caller only; it does not pass through fail, so
    // takeFailure has nothing to tell.
    if (m_folder.empty()) return WriteResult::fromErrno(ENOENT);
    std::error_code ec;
    // The error is not looked at here: if a parent is still missing, the mkdir below fails and
    // gives the reason.
    std::filesystem::create_directories(std::filesystem::path(m_folder).parent_path(), ec);
    // Mode 0700 keeps a new folder to its owner. One that is already there is accepted for now and
    // judged by the checks below.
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
    // Creating, renaming and deleting the journal change the folder, which needs both write and
    // search permission on it.
    if (::access(m_folder.c_str(), W_OK | X_OK) != 0) return turnOff(WriteResult::fromErrno(errno));
    return {};
}

// Opens a journal file only if it is a regular file of this user. A link is refused, and
// O_NONBLOCK keeps a FIFO under the name from holding up the program. The mode 0600 matters only
// when flags contain O_CREAT.
int JournalFile::openOwn(const std::string& name, int flags) const {
    const int fd = ::open(name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != m_uid) {
        ::close(fd);
        // Set after the close, which may change errno itself. It must not be EEXIST, which start
        // takes to mean that a journal is already there.
        errno = EPERM;
        return -1;
    }
    return fd;
}

// Tells whether the path still names the file that m_fd writes to. If it does not, further records
// would go to a file that no later run finds under that name.
bool JournalFile::replaced() const {
    if (m_fd < 0) return false;
    // One call per reading: a deleted journal has no name, a replaced one another inode.
    struct stat named {};
    // lstat, not stat: a link put in the journal's place is then compared by its own inode and
    // counts as a replacement.
    if (::lstat(m_path.c_str(), &named) != 0) return true;
    return static_cast<uint64_t>(named.st_dev) != m_device ||
           static_cast<uint64_t>(named.st_ino) != m_inode;
}

// Has to run after each open for writing, or replaced() would compare the path with an earlier
// file. A rename keeps the inode, so start may call it after moving the new journal into place.
void JournalFile::noteIdentity() {
    struct stat held {};
    if (::fstat(m_fd, &held) != 0) return;
    m_device = static_cast<uint64_t>(held.st_dev);
    m_inode = static_cast<uint64_t>(held.st_ino);
}

// Reads the journal without taking it over: the descriptor is closed again and no member changes,
// so resume has to open the file anew.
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
        // A file of 100 MiB gives its first 67108864 bytes (64 << 20), and an odd negative size
        // counts as empty.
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
        // If the file ended early or a read failed, the unfilled rest is cut off, so no zero bytes
        // pose as journal content.
        found.bytes.resize(got);
    }
    ::close(fd);
    return found;
}

// Begins a journal that can restore the table by itself: header, table records, then the pending
// input if there is some. The bytes are built in memory before a file is created, and m_size
// starts from zero and is raised by append.
WriteResult JournalFile::start(const DataTable& table, const PendingInput& input) {
    if (!enabled()) return disabledResult();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_flusher.follow(-1);
    }
    m_fd = -1;
    m_size = 0;
    std::string bytes = journalHeader(m_uid);
    appendTableRecords(bytes, table);
    if (!input.empty()) appendInputRecord(bytes, input);
    // O_EXCL makes the open fail with EEXIST when a journal is there, and that error chooses
    // between the two ways below.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_APPEND;
    // Where there is no journal yet (the first change after a save) it is written in place;
    // one that is there is replaced in one step, so that a crash meanwhile leaves either.
    m_fd = openOwn(path(), kFlags);
    if (m_fd >= 0) {
        m_owned = true;
        noteIdentity();
        // Comes before append, which reports the written bytes to the flusher.
        m_flusher.follow(m_fd);
        if (const WriteResult written = append(bytes); !written) {
            ::unlink(path().c_str());  // a cut first record would restore a part of the table
            return written;
        }
        return {};
    }
    if (errno != EEXIST) return fail(WriteResult::fromErrno(errno));
    // A ".new" file left by a run that was cut short would make the exclusive open fail, so it is
    // deleted first. Until the rename the old journal stays untouched under its own name.
    const std::string fresh = path() + ".new";
    ::unlink(fresh.c_str());
    m_fd = openOwn(fresh, kFlags);
    if (m_fd < 0) return fail(WriteResult::fromErrno(errno));
    // append has already closed the descriptor through fail; only the unfinished file is left to
    // delete.
    if (const WriteResult written = append(bytes); !written) {
        ::unlink(fresh.c_str());
        return written;
    }
    if (::rename(fresh.c_str(), path().c_str()) != 0) {
        // Kept before the unlink, which may overwrite errno.
        const int error = errno;
        ::unlink(fresh.c_str());
        return fail(WriteResult::fromErrno(error));
    }
    // The descriptor opened under the ".new" name stays valid after the rename, so later records
    // go on into the same file.
    m_owned = true;
    noteIdentity();
    m_flusher.follow(m_fd);
    return {};
}

// Continues a journal already on disk: it is cut to wholeBytes and appended to from there. With
// 1000 bytes in the file and wholeBytes 960, the last 40 go and the next record starts at 960.
// wholeBytes must not exceed the file's length, since ftruncate would fill the gap with zero
// bytes. There is no O_CREAT, so a missing journal is a failure.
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
    // A write may take only a part: of 500 bytes it may store 300, and the next round offers the
    // other 200 from offset 300.
    while (done < records.size()) {
        const ssize_t n = ::write(m_fd, records.data() + done, records.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // What reached the file is whole up to its last complete record.
        if (n < 0) return fail(WriteResult::fromErrno(errno));
        // Without progress the loop would never end, so zero bytes written counts as a full disk.
        if (n == 0) return fail(WriteResult::fromErrno(ENOSPC));
        done += static_cast<std::size_t>(n);
    }
    // Reached only once all the bytes are written; after a failure fail has set the size to 0.
    m_size += done;
    m_flusher.written();
    return {};
}

// Waits until the data is on the disk, so it can hold up the caller.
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
    // Deletes by path, even with no descriptor open, so a journal that was found but never resumed
    // goes as well.
    if (!m_folder.empty()) ::unlink(path().c_str());
}

// Spares a journal that this object neither started nor resumed, such as one from an earlier run
// that is still undecided.
void JournalFile::discard() {
    if (m_owned) remove();
}

// Renames the journal to the next free number and returns the new path, or an empty string when
// there is no folder or the rename failed. A failed rename also goes through fail and so ends the
// writing.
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
        // Nine digits at most keep std::stol in range even where long has 32 bits: 999999999 is
        // below 2147483647.
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        numbers.push_back(std::stol(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    // One above the highest, not the first gap, so that the order of the numbers stays the order
    // of age: 3 and 5 are followed by 6.
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string aside = path() + ".ignored-" + std::to_string(next);
    if (::rename(path().c_str(), aside.c_str()) != 0) {
        fail(WriteResult::fromErrno(errno));
        return {};
    }
    // Each crash with a bad journal would add one: only the newest few stay.
    const std::size_t kept = kAsideKept - 1;
    // Were kAsideKept 3, kept would be 2: of 1, 2, 3 and 4 the first two go, and 3, 4 and the new
    // 5 remain. Adding kept on the left avoids an unsigned subtraction that would wrap when there
    // are fewer numbers than that.
    for (std::size_t i = 0; i + kept < numbers.size(); ++i)
        ::unlink((path() + ".ignored-" + std::to_string(numbers[i])).c_str());
    return aside;
}

#else

// The same journal through the C runtime's descriptors, which the flusher shares. There are no
// user ids: the folder under the user's local application data is private to the user.

namespace {

std::filesystem::path nativePath(const std::string& utf8) {
    return pathFromUtf8(utf8);
}

// Translates to the errno values the callers branch on: find takes ENOENT as no journal, and start
// takes EEXIST as one to replace. Codes not listed become EIO.
int errnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

/// A C runtime descriptor for the journal (flags: _O_RDONLY, or _O_WRONLY with _O_APPEND and
/// perhaps _O_CREAT | _O_EXCL). It shares deletion, so that the journal can be removed and
/// replaced while the flusher still holds its copy; a link in its place is not followed.
int openJournal(const std::string& utf8, int flags) {
    // _O_RDONLY is zero and cannot be tested as a bit, so reading means that no write flag is set.
    const bool reading = (flags & (_O_WRONLY | _O_RDWR)) == 0;
    const bool creating = (flags & _O_CREAT) != 0;
    const HANDLE file =
        ::CreateFileW(nativePath(utf8).c_str(), reading ? GENERIC_READ : GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      creating ? CREATE_NEW : OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = errnoOf(::GetLastError());
        return -1;
    }
    // On success the descriptor owns the handle, and closing the one closes the other; only on
    // failure is the handle closed here. _O_BINARY prevents line-end translation, so the file
    // grows by exactly the bytes counted in m_size.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file),
                                     (flags & (_O_RDONLY | _O_WRONLY | _O_APPEND)) | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(file);
        errno = EMFILE;
    }
    return fd;
}

bool isReparsePoint(const std::string& utf8) {
    const DWORD attributes = ::GetFileAttributesW(nativePath(utf8).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

uint32_t currentUserId() {
    return 0;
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
    const std::filesystem::path native = nativePath(m_folder);
    std::error_code ec;
    // A folder that already exists is no error here; ec is set only when it could not be made.
    std::filesystem::create_directories(native, ec);
    if (ec) return turnOff(WriteResult::fromErrorCode(ec));
    if (!std::filesystem::is_directory(native, ec))
        return turnOff(WriteResult::failed(WriteFailure::NotRegularFile));
    const DWORD attributes = ::GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY))
        return turnOff(WriteResult::fromErrno(EACCES));
    return {};
}

FoundJournal JournalFile::find() const {
    FoundJournal found;
    if (m_folder.empty()) return found;
    // A link in its place is no journal of ours.
    if (isReparsePoint(path())) {
        found.kind = FoundJournal::Kind::Foreign;
        return found;
    }
    const int fd = openJournal(path(), _O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT) return found;
        found.kind = FoundJournal::Kind::Unreadable;
        return found;
    }
    struct _stat64 st {};
    if (::_fstat64(fd, &st) != 0) {
        found.kind = FoundJournal::Kind::Unreadable;
    } else if (!(st.st_mode & _S_IFREG)) {
        found.kind = FoundJournal::Kind::Foreign;
    } else {
        found.kind = FoundJournal::Kind::Ours;
        const auto want = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<__int64>(st.st_size, 0)), kMaxJournalRead);
        found.bytes.resize(want);
        std::size_t got = 0;
        while (got < want) {
            // Read in pieces of at most 1 MiB, since _read takes an unsigned count and returns an
            // int.
            const int n =
                ::_read(fd, found.bytes.data() + got,
                        static_cast<unsigned>(std::min<std::size_t>(want - got, 1 << 20)));
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        found.bytes.resize(got);
    }
    ::_close(fd);
    return found;
}

WriteResult JournalFile::start(const DataTable& table, const PendingInput& input) {
    if (!enabled()) return disabledResult();
    if (m_fd >= 0) ::_close(m_fd);
    m_fd = -1;
    m_size = 0;
    std::string bytes = journalHeader(m_uid);
    appendTableRecords(bytes, table);
    if (!input.empty()) appendInputRecord(bytes, input);
    constexpr int kFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_APPEND;
    // As on POSIX: written in place where there is none, else replaced in one step.
    if (!isReparsePoint(path())) m_fd = openJournal(path(), kFlags);
    if (m_fd >= 0) {
        m_owned = true;
        m_flusher.follow(m_fd);
        return append(bytes);
    }
    if (errno != EEXIST) return fail(WriteResult::fromErrno(errno));
    const std::string fresh = path() + ".new";
    ::DeleteFileW(nativePath(fresh).c_str());
    m_fd = openJournal(fresh, kFlags);
    if (m_fd < 0) return fail(WriteResult::fromErrno(errno));
    if (const WriteResult written = append(bytes); !written) {
        ::DeleteFileW(nativePath(fresh).c_str());
        return written;
    }
    // An open file may be renamed on Windows when it was opened with delete sharing; the
    // C runtime does not ask for that, so the new journal is closed, moved and opened again.
    ::_close(m_fd);
    // Cleared at once: if the move fails, fail would otherwise close the same descriptor number a
    // second time.
    m_fd = -1;
    // Write-through makes the call return only after the move has reached the disk.
    if (!::MoveFileExW(nativePath(fresh).c_str(), nativePath(path()).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // The error code is fetched before DeleteFileW, which may replace it.
        const WriteResult why = WriteResult::fromErrorCode(
            std::error_code(static_cast<int>(::GetLastError()), std::system_category()));
        ::DeleteFileW(nativePath(fresh).c_str());
        return fail(why);
    }
    // Opened for appending, so new records follow the snapshot; m_size still holds from the append
    // above, as the move did not change the contents.
    m_fd = openJournal(path(), _O_WRONLY | _O_APPEND);
    if (m_fd < 0) return fail(WriteResult::fromErrno(errno));
    m_owned = true;
    m_flusher.follow(m_fd);
    return {};
}

WriteResult JournalFile::resume(std::size_t wholeBytes) {
    if (!enabled()) return disabledResult();
    if (m_fd >= 0) ::_close(m_fd);
    m_fd = -1;
    // openJournal would open the link itself and not its target, so a link is turned away
    // beforehand.
    if (isReparsePoint(path())) return fail(WriteResult::failed(WriteFailure::NotRegularFile));
    m_fd = openJournal(path(), _O_WRONLY | _O_APPEND);
    if (m_fd < 0) return fail(WriteResult::fromErrno(errno));
    struct _stat64 st {};
    if (::_fstat64(m_fd, &st) != 0) return fail(WriteResult::fromErrno(errno));
    if (!(st.st_mode & _S_IFREG)) return fail(WriteResult::failed(WriteFailure::NotRegularFile));
    // _chsize_s returns its error code directly. Like ftruncate it would lengthen a shorter file
    // with zero bytes, so wholeBytes must lie within the file.
    if (const errno_t e = ::_chsize_s(m_fd, static_cast<__int64>(wholeBytes)); e != 0)
        return fail(WriteResult::fromErrno(e));
    m_size = wholeBytes;
    m_owned = true;
    m_flusher.follow(m_fd);
    return {};
}

WriteResult JournalFile::append(std::string_view records) {
    if (m_fd < 0) return disabledResult();
    std::size_t done = 0;
    while (done < records.size()) {
        // At most 1 MiB at a time, to suit the unsigned count and int result of _write: 2.5 MiB go
        // out in three calls if each is taken whole.
        const unsigned chunk =
            static_cast<unsigned>(std::min<std::size_t>(records.size() - done, 1 << 20));
        const int n = ::_write(m_fd, records.data() + done, chunk);
        // What reached the file is whole up to its last complete record.
        if (n < 0) return fail(WriteResult::fromErrno(errno));
        if (n == 0) return fail(WriteResult::fromErrno(ENOSPC));
        done += static_cast<std::size_t>(n);
    }
    m_size += done;
    m_flusher.written();
    return {};
}

// Not watched on Windows: the user's local application data is not open to other users.
bool JournalFile::replaced() const {
    return false;
}

void JournalFile::flushNow() {
    // The handle is only borrowed from the descriptor and must not be closed here.
    if (m_fd >= 0) ::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(m_fd)));
}

void JournalFile::remove() {
    if (m_fd >= 0) {
        ::_close(m_fd);
        m_flusher.follow(-1);
    }
    m_fd = -1;
    m_size = 0;
    m_owned = false;
    if (!m_folder.empty()) ::DeleteFileW(nativePath(path()).c_str());
}

void JournalFile::discard() {
    if (m_owned) remove();
}

// Takes the lowest free number from 1 to 99, where the POSIX version goes one above the highest
// and deletes old ones. With 1 and 2 taken, the journal becomes number 3.
std::string JournalFile::setAside() {
    if (m_folder.empty()) return {};
    for (int n = 1; n < 100; ++n) {
        const std::string aside = path() + ".ignored-" + std::to_string(n);
        if (::GetFileAttributesW(nativePath(aside).c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        // Without MOVEFILE_REPLACE_EXISTING the move fails if the name has been taken since the
        // check, so no earlier set-aside journal is overwritten.
        if (::MoveFileExW(nativePath(path()).c_str(), nativePath(aside).c_str(),
                          MOVEFILE_WRITE_THROUGH))
            return aside;
        fail(WriteResult::fromErrorCode(
            std::error_code(static_cast<int>(::GetLastError()), std::system_category())));
        return {};
    }
    // All 99 names are taken: the journal stays where it is, and the caller gets an empty string.
    fail(WriteResult::fromErrno(EEXIST));
    return {};
}

#endif

}  // namespace zepo
