/*
 * Checks that written data is flushed at the latest by stop(). The period of one hour keeps the
 * timer out of it, so a flush that is counted must come from the stop. The order is follow(), then
 * a write reported through written(), then stop().
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "files/journal_flusher.h"
#include "temp_dir.h"

namespace zepo {
namespace {

using namespace std::chrono_literals;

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
        const int fd = ::open(dir.file("journal").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // A period longer than the test: only the stop can flush.
        JournalFlusher flusher(1h);
        flusher.follow(fd);
        if (c.written) {
            ASSERT_EQ(::write(fd, "x", 1), 1);
            flusher.written();
        }
        // Closed before the stop, so a flush through fd itself would fail; only a duplicate of the
        // descriptor can still reach the file.
        if (c.closeTheOriginal) ::close(fd);
        flusher.stop();
        EXPECT_EQ(flusher.flushes(), c.flushes);
        if (!c.closeTheOriginal) ::close(fd);
    }
}

TEST(JournalFlusher, NoJournalNoThread) {
    JournalFlusher f(1h);
    // Reported with no journal followed, and -1 is no descriptor either, so neither call may lead
    // to a flush.
    f.written();
    f.follow(-1);
    EXPECT_EQ(f.flushes(), 0);
}

}  // namespace
}  // namespace zepo
