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
#include <thread>
#include <vector>

#include "files/atomic_write.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "platform/utf8_path.h"
#include "support/test_support.h"
#include "table/point_transfer.h"
#ifdef _WIN32
#include "support/windows_process.h"
#endif

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

#ifndef _WIN32
/// Runs body in a child process and returns how the child ended (waitpid status).
template <class Body>
int inChild(Body&& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int code = body();
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}
#endif

TEST(AtomicWrite, ReplacesLeavingNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("daten.txt");
    writeBytes(path, "alt");
#ifndef _WIN32
    ::chmod(path.c_str(), 0640);
#endif
    ASSERT_TRUE(writeFileAtomically(path, "neu"));
    EXPECT_EQ(readBytes(path), "neu");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"daten.txt"});
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the old file's permissions

    // Through a symbolic link the linked file is replaced and the link stays.
    const std::string link = dir.file("verweis.txt");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_TRUE(writeFileAtomically(link, "über den Verweis"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(path), "über den Verweis");
#endif
}

TEST(AtomicWrite, SavesOfOneFileAtOnceAllSucceed) {
    TempDir dir;
    const std::string path = dir.file("daten.txt");
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const std::string a(64 * 1024, 'a');
        const std::string b(64 * 1024, 'b');
        WriteResult first;
        WriteResult second;
        std::thread other([&] { first = writeFileAtomically(path, a); });
        second = writeFileAtomically(path, b);
        other.join();
        EXPECT_TRUE(first) << int(first.failure) << " " << first.systemError;
        EXPECT_TRUE(second) << int(second.failure) << " " << second.systemError;
        const std::string now = readBytes(path);
        EXPECT_TRUE(now == a || now == b);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"daten.txt"});
    }
}

#ifdef _WIN32
TEST(AtomicWrite, WhatWindowsRefusesKeepsTheOldFileAndLeavesNoTemporary) {
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string readOnly = dir.file("nur-lesen.txt");
    const std::string held = dir.file("offen.txt");
    writeBytes(readOnly, "alt");
    writeBytes(held, "alt");
    fs::permissions(pathFromUtf8(readOnly), fs::perms::all & ~fs::perms::owner_write);
    {
        test::ExclusivelyOpen other(pathFromUtf8(held));
        ASSERT_TRUE(other.ok());
        EXPECT_EQ(writeFileAtomically(held, "neu").failure, WriteFailure::NoPermission);
    }
    EXPECT_EQ(writeFileAtomically(readOnly, "neu"), WriteResult::fromErrno(EACCES));
    EXPECT_FALSE(writeFileAtomically(dir.file("a<b>.txt"), "neu"));  // a name Windows forbids
    EXPECT_EQ(readBytes(readOnly), "alt");
    EXPECT_EQ(readBytes(held), "alt");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"nur-lesen.txt", "offen.txt"}));
    fs::permissions(pathFromUtf8(readOnly), fs::perms::owner_write, fs::perm_options::add);
}

TEST(AtomicWrite, LeftoversOfGoneProcessesAreRemoved) {
    TempDir dir;
    // Process ids are multiples of four and stay far below this one.
    const std::string gone = dir.file("c.txt.~2147483644-0");
    const std::string mine = dir.file("c.txt.~" + std::to_string(test::currentProcessId()) + "-3");
    writeBytes(gone, "halb");
    writeBytes(mine, "halb");
    // Beyond long there: no temporary of ours, and no exception from the scan either.
    writeBytes(dir.file("c.txt.~4294967292-0"), "fremd");
    ASSERT_TRUE(writeFileAtomically(dir.file("c.txt"), "ganz"));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{
                               "c.txt", "c.txt.~" + std::to_string(test::currentProcessId()) + "-3",
                               "c.txt.~4294967292-0"}));
}
#endif

TEST(AtomicWrite, FailuresLeaveTheOldFileAndNoTemporary) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("ordner"));
    EXPECT_FALSE(writeFileAtomically(dir.file("fehlt/neu.txt"), "x"));
    EXPECT_FALSE(writeFileAtomically(dir.file("ordner"), "x"));  // a folder is no file
    EXPECT_FALSE(writeFileAtomically("", "x"));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"ordner"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("ordner")));
}

#ifndef _WIN32
// fork and SIGKILL; the Windows kill test is in killed_save_test.cpp.
TEST(AtomicWrite, KilledHalfWayTheOldFileStaysWhole) {
    TempDir dir;
    const std::string path = dir.file("daten.txt");
    writeBytes(path, "die alten Daten\r\n");
    const std::string large(1 << 20, '7');
    const int status = inChild([&] {
        // Killed after the second block reached the disk, long before the end.
        writeFileAtomically(path, large, [](std::size_t written) {
            if (written >= 8192) ::raise(SIGKILL);
        });
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(readBytes(path), "die alten Daten\r\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"daten.txt"});
}
#endif

#ifndef _WIN32
// A file size limit (setrlimit) stands in for a full disk; Windows has none.
/// A save in a child process whose files may grow to limit bytes at most (SIGXFSZ ignored, so
/// a write beyond it fails with EFBIG as on a full disk). Exits 0 when the save gave expected
/// and told the user about the file named shown.
int saveWithFileSizeLimit(const std::string& path, rlim_t limit, int points, SaveResult expected,
                          const std::string& shown) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &r) != 0) return 2;
    test::TestApp t;
    t.app.currentPoints->count = static_cast<int16_t>(points);
    for (int i = 0; i < points; ++i)
        t.app.currentPoints->x[i] = t.app.currentPoints->y[i] = i;
    pointsToTable(t.app);
    if (saveDataFile(t.app, path) != expected) return 3;
    if (t.desktop.messages.size() != 1) return 4;
    if (t.desktop.messages[0].text.find(shown) == std::string::npos) return 5;
    if (t.desktop.messages[0].flags != (MB_OK | MB_ICONSTOP)) return 6;
    return 0;
}

TEST(AtomicWrite, AFullDiskKeepsTheOldFilesAndSaysSo) {
    TempDir dir;
    const std::string path = dir.file("voll.txt");
    const std::string profile = dir.file("voll.ZEP");
    writeBytes(path, "alte Daten\r\n");
    writeBytes(profile, "[GRAF]\r\nTitel=alt\r\n");
    {
        SCOPED_TRACE("the data file does not fit");
        const int status = inChild(
            [&] { return saveWithFileSizeLimit(path, 4096, 1000, SaveResult::Failed, path); });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(readBytes(path), "alte Daten\r\n");
        EXPECT_EQ(readBytes(profile), "[GRAF]\r\nTitel=alt\r\n");
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"voll.ZEP", "voll.txt"}));
    }
    {
        SCOPED_TRACE("the data fit, the profile does not");
        const int status = inChild(
            [&] { return saveWithFileSizeLimit(path, 1024, 3, SaveResult::Written, profile); });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(readBytes(path),
                  "0.000000\t0.000000\r\n1.000000\t1.000000\r\n2.000000\t2.000000\r\n");
        EXPECT_EQ(readBytes(profile), "[GRAF]\r\nTitel=alt\r\n");
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"voll.ZEP", "voll.txt"}));
    }
}
#endif

}  // namespace
}  // namespace zepo
