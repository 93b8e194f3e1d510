#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/atomic_write.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "support/test_support.h"
#include "table/point_transfer.h"

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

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

TEST(AtomicWrite, ReplacesLeavingNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("daten.txt");
    writeBytes(path, "alt");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(path, "neu"));
    EXPECT_EQ(readBytes(path), "neu");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"daten.txt"});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the old file's permissions

    // Through a symbolic link the linked file is replaced and the link stays.
    const std::string link = dir.file("verweis.txt");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_TRUE(writeFileAtomically(link, "über den Verweis"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(path), "über den Verweis");
}

TEST(AtomicWrite, FailuresLeaveTheOldFileAndNoTemporary) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("ordner"));
    EXPECT_FALSE(writeFileAtomically(dir.file("fehlt/neu.txt"), "x"));
    EXPECT_FALSE(writeFileAtomically(dir.file("ordner"), "x"));  // a folder is no file
    EXPECT_FALSE(writeFileAtomically("", "x"));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"ordner"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("ordner")));
}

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

}  // namespace
}  // namespace zepo
