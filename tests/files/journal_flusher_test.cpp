/*
 * Checks that JournalFlusher flushes what was reported as written by the time it stops, counting
 * flushes rather than looking at the disk. A test opens a file, hands its descriptor to follow,
 * writes a byte, calls written and then stop. The small wrappers give Windows and POSIX the same
 * three calls.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <chrono>
#include <string>

#include "files/journal_flusher.h"
#include "temp_dir.h"

namespace zepo {
namespace {

using namespace std::chrono_literals;

#ifdef _WIN32
int openJournal(const std::string& path) {
    return ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT, 0600);
}
int writeOne(int fd) {
    return ::_write(fd, "x", 1);
}
void closeJournal(int fd) {
    ::_close(fd);
}
#else
int openJournal(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
}
int writeOne(int fd) {
    return static_cast<int>(::write(fd, "x", 1));
}
void closeJournal(int fd) {
    ::close(fd);
}
#endif

TEST(JournalFlusher, WhatWasWrittenIsFlushedAtTheLatestWhenItStops) {
    struct Case {
        const char* name;
        bool written;
        bool closeTheOriginal;
        int flushes;
    };
    const Case cases[] = {
        {"nothing written: no flush", false, false, 0},
        {"written", true, false, 1},
        {"written, and the journal's own descriptor closed: its copy is flushed", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const int fd = openJournal(dir.file("journal"));
        ASSERT_GE(fd, 0);
        // A period longer than the test: only the stop can flush.
        JournalFlusher flusher(1h);
        flusher.follow(fd);
        if (c.written) {
            ASSERT_EQ(writeOne(fd), 1);
            flusher.written();
        }
        // The flusher must work on a duplicate of the descriptor: closing the original before stop
        // would otherwise leave it nothing valid to flush.
        if (c.closeTheOriginal) closeJournal(fd);
        flusher.stop();
        EXPECT_EQ(flusher.flushes(), c.flushes);
        if (!c.closeTheOriginal) closeJournal(fd);
    }
}

// A descriptor of -1 means there is no journal, so neither call may lead to a flush.
TEST(JournalFlusher, NoJournalNoThread) {
    JournalFlusher f(1h);
    f.written();
    f.follow(-1);
    EXPECT_EQ(f.flushes(), 0);
}

}  // namespace
}  // namespace zepo
