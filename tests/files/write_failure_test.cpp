/*
 * Checks that a failed write reports its reason, as a WriteFailure together with the system's
 * error number. The tests go from the mapping of error numbers up to the atomic file write and the
 * journal, which both answer with a WriteResult. On POSIX they provoke real failures in a
 * temporary folder, by mode bits and by a file size limit set in a forked child. Mode bits do not
 * bind a process with the file access override, so those tests first call
 * ranInChildWithoutFileAccessOverride and return when it gives true.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/atomic_write.h"
#include "files/journal_file.h"
#include "files/temp_dir.h"
#ifndef _WIN32
#include "files/without_file_access_override.h"
#endif
#include "files/write_result.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

const uint32_t kUid = currentUserId();

TEST(WriteFailure, SystemErrorNumbersGiveTheirReason) {
    struct Case {
        int systemError;
        WriteFailure failure;
    };
    const Case cases[] = {
        {ENOSPC, WriteFailure::NoSpace},
#ifdef EDQUOT
        {EDQUOT, WriteFailure::NoSpace},
#endif
        {EFBIG, WriteFailure::NoSpace},         {EACCES, WriteFailure::NoPermission},
        {EPERM, WriteFailure::NoPermission},    {EROFS, WriteFailure::ReadOnlyFileSystem},
        {EISDIR, WriteFailure::NotRegularFile}, {EIO, WriteFailure::SystemError},
        {ENOENT, WriteFailure::SystemError},    {ENOTDIR, WriteFailure::SystemError},
        {0, WriteFailure::SystemError},  // a failure without a number is still a failure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemError);
        // EIO, ENOENT and ENOTDIR share SystemError, so only the number kept in the result tells
        // them apart.
        EXPECT_EQ(writeFailureOf(c.systemError), c.failure);
        const WriteResult r = WriteResult::fromErrno(c.systemError);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(r.systemError, c.systemError);
    }
    EXPECT_TRUE(WriteResult{});
}

#ifndef _WIN32
// Mode bits, a file size limit and a process without the file access override: POSIX only.

/// In a child whose files may grow to limit bytes at most: a write beyond it fails with
/// EFBIG, as on a full disk. Exits 0 when body returned the expected failure.
template <class Body>
int failureWithFileSizeLimit(rlim_t limit, Body&& body) {
    // The limit and the ignored signal hold for the child alone, so the test process can go on
    // writing. By default SIGXFSZ would kill the child before the write could return EFBIG. The
    // child leaves by _exit, which skips destructors, so it does not clean up objects that the
    // parent still uses.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(2);
        const WriteResult result = body();
        ::_exit(result.failure == WriteFailure::NoSpace && result.systemError == EFBIG ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 0 is the expected failure, 2 a limit that could not be set, 3 another result, success
    // included, and -1 a child that did not exit by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WriteFailure, TheAtomicWriteSaysWhy) {
    if (test::ranInChildWithoutFileAccessOverride()) return;
    TempDir dir;
    std::filesystem::create_directory(dir.file("ordner"));
    std::filesystem::create_directory(dir.file("nur-lesen"));
    ::chmod(dir.file("nur-lesen").c_str(), 0555);
    writeBytes(dir.file("gesperrt.txt"), "alt");
    ::chmod(dir.file("gesperrt.txt").c_str(), 0444);

    struct Case {
        const char* name;
        std::string path;
        WriteFailure failure;
        int systemError;
    };
    const Case cases[] = {
        {"a folder in place of the file", dir.file("ordner"), WriteFailure::NotRegularFile, 0},
        {"a new file in a read-only folder", dir.file("nur-lesen/neu.txt"),
         WriteFailure::NoPermission, EACCES},
        {"a read-only file", dir.file("gesperrt.txt"), WriteFailure::NoPermission, EACCES},
        {"a missing folder", dir.file("fehlt/neu.txt"), WriteFailure::SystemError, ENOENT},
        {"no name", "", WriteFailure::SystemError, ENOENT},
    };
    // The reason must not depend on the kind of temporary file, so each target is tried with both.
    for (TemporaryFile temporary : {TemporaryFile::UnnamedWherePossible, TemporaryFile::Named}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(writeFileAtomically(c.path, "x", {}, temporary),
                      WriteResult::failed(c.failure, c.systemError));
        }
    }
    EXPECT_EQ(readBytes(dir.file("gesperrt.txt")), "alt");
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("nur-lesen")));
    ::chmod(dir.file("nur-lesen").c_str(), 0755);

    // 65536 bytes against a limit of 4096, so the content cannot fit.
    const std::string large(64 * 1024, '7');
    for (TemporaryFile temporary : {TemporaryFile::UnnamedWherePossible, TemporaryFile::Named}) {
        EXPECT_EQ(
            failureWithFileSizeLimit(
                4096,
                [&] { return writeFileAtomically(dir.file("voll.txt"), large, {}, temporary); }),
            0);
    }
    // The child worked in this same folder, so a remnant of voll.txt or of a temporary file would
    // be listed here. "fehlt" is absent too: a missing folder is not made.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"gesperrt.txt", "nur-lesen", "ordner"}));
}

TEST(WriteFailure, TheJournalSaysWhyAndKeepsTheReason) {
    if (test::ranInChildWithoutFileAccessOverride()) return;
    TempDir dir;
    writeBytes(dir.file("a-file"), "");
    std::filesystem::create_directory(dir.file("read-only"));
    ::chmod(dir.file("read-only").c_str(), 0555);
    std::filesystem::create_directory(dir.file("locked"));
    ::chmod(dir.file("locked").c_str(), 0500);

    struct Case {
        const char* name;
        std::string folder;
        WriteResult result;
    };
    const Case cases[] = {
        {"a file in place of the folder", dir.file("a-file"),
         WriteResult::failed(WriteFailure::NotRegularFile)},
        {"a folder that may not be made", dir.file("read-only/zepo"),
         WriteResult::fromErrno(EACCES)},
        {"a folder that may not be written", dir.file("locked"), WriteResult::fromErrno(EACCES)},
        {"a file on the way", dir.file("a-file/zepo"), WriteResult::fromErrno(ENOTDIR)},
        {"no folder", "", WriteResult::fromErrno(ENOENT)},
    };
    test::TestApp t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new journal for each case, so a reason kept from the one before cannot pass for this
        // one.
        JournalFile j;
        EXPECT_EQ(j.useFolder(c.folder, kUid), c.result);
        if (c.folder.empty()) continue;  // no folder is recovery off, not a failure
        EXPECT_EQ(j.failure(), c.result);
        // Every later write fails for the same reason.
        EXPECT_EQ(j.start(*t.app.table), c.result);
        EXPECT_EQ(j.append("x"), c.result);
    }
    ::chmod(dir.file("read-only").c_str(), 0755);
    ::chmod(dir.file("locked").c_str(), 0755);

    // A journal that no longer fits, whether at its start or later.
    const auto overflow = [&] {
        // Runs in the child. An empty WriteResult means success, which the child turns into exit
        // code 3, so an unusable folder or a reason that failure() does not repeat fails the test.
        // It does not matter whether the table alone exceeds 4096 bytes, as the append adds 65536
        // more.
        JournalFile j;
        if (!j.useFolder(dir.file("zepo"), kUid)) return WriteResult{};
        WriteResult r = j.start(*t.app.table);
        if (r) r = j.append(std::string(64 * 1024, 'x'));
        return r == j.failure() ? r : WriteResult{};
    };
    EXPECT_EQ(failureWithFileSizeLimit(4096, overflow), 0);
}

#endif

}  // namespace
}  // namespace zepo
