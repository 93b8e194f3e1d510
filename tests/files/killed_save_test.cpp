// Saves killed at chosen and at random moments: the folder holds the old or the new data file
// and, after the next save at most, nothing else. ZEPO_SAVE_KILLS sets the number of kills
// (20 by default; tests/files/many_killed_saves.sh runs 200). On Windows the saving side is
// this test program again, ended with TerminateProcess half-way through a save.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "files/atomic_write.h"
#include "files/temp_dir.h"
#include "files/text_data_file.h"
#include "model/point_list.h"
#ifdef _WIN32
#include "support/environment.h"
#include "support/windows_process.h"
#endif

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;

std::string thousandRows(double factor) {
    auto points = std::make_unique<PointList>();
    points->count = kMaxRows;
    for (int i = 0; i < kMaxRows; ++i) {
        points->x[i] = i;
        points->y[i] = i * factor;
    }
    return formatPointsAsText(*points);
}

int killCount() {
    const char* n = std::getenv("ZEPO_SAVE_KILLS");
    return n ? std::max(1, std::atoi(n)) : 20;
}

bool onlyTemporariesBeside(const std::vector<std::string>& names, const std::string& data) {
    for (const std::string& name : names) {
        long pid = 0;
        if (name != data && !isTemporaryName(name, pid)) return false;
    }
    return true;
}

#ifndef _WIN32

TEST(KilledSaves, LeaveTheOldOrTheNewFileAndNothingElseAfterTheNextSave) {
    TempDir dir;
    const std::string path = dir.file("m.txt");
    const std::string old = thousandRows(2);
    const std::string fresh = thousandRows(3);
    ASSERT_TRUE(writeFileAtomically(path, old));
    std::mt19937 random(20261224);
    const int kills = killCount();
    int leftovers = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Half the saves as where the file system has no unnamed files.
        const TemporaryFile temporary =
            round % 2 ? TemporaryFile::Named : TemporaryFile::UnnamedWherePossible;
        const std::string& current = readBytes(path) == old ? old : fresh;
        const std::string& next = &current == &old ? fresh : old;
        // Every third kill from inside, after a chosen block; the others from outside, when a
        // temporary shows in the folder or after a random number of looks at it.
        const bool fromInside = round % 3 == 0;
        const std::size_t killAfter =
            std::uniform_int_distribution<std::size_t>(4096, next.size())(random);
        const int looks = std::uniform_int_distribution<int>(0, 400)(random);
        const pid_t child = ::fork();
        if (child == 0) {
            writeFileAtomically(
                path, next,
                [&](std::size_t written) {
                    if (fromInside && written >= killAfter) ::raise(SIGKILL);
                },
                temporary);
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        if (!fromInside) {
            for (int look = 0; look < looks; ++look) {
                int status = 0;
                if (::waitpid(child, &status, WNOHANG) == child) break;
                if (dir.names().size() > 1) break;
            }
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string now = readBytes(path);
        EXPECT_TRUE(now == old || now == fresh);
        const std::vector<std::string> names = dir.names();
        EXPECT_TRUE(onlyTemporariesBeside(names, "m.txt"));
        if (names.size() > 1) ++leftovers;

        // The next save clears what the killed one left.
        ASSERT_TRUE(writeFileAtomically(path, now, {}, temporary));
        EXPECT_EQ(dir.names(), std::vector<std::string>{"m.txt"});
    }
    std::cout << leftovers << " of " << kills << " kills left a temporary behind\n";
}

TEST(KilledSaves, OnlyTheLeftoversOfGoneProcessesAreRemoved) {
    TempDir dir;
    // A process id that is surely gone: a child that has ended and been reaped.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string goneId = std::to_string(gone);
    const std::string liveId = std::to_string(::getppid());
    const std::vector<std::string> kept = {
        "a.txt.~" + liveId + "-0",   // its process still runs
        "a.txt.~" + goneId + "-16",  // beyond the writer's attempts
        "a.txt.~" + goneId + "-x",   // no number
        "a.txt.~" + goneId,          // no attempt
        "a.txt.~1~",                 // an editor's numbered backup
        ".~" + goneId + "-0",        // no target name
        "notiz.txt",
    };
    const std::vector<std::string> removed = {"a.txt.~" + goneId + "-0",
                                              "b.ZEP.~" + goneId + "-15"};
    for (const auto& names : {kept, removed})
        for (const std::string& name : names)
            test::writeBytes(dir.file(name), "rest");
    std::filesystem::create_directory(dir.file("c.txt.~" + goneId + "-1"));  // no file

    ASSERT_TRUE(writeFileAtomically(dir.file("neu.txt"), "neu"));
    std::vector<std::string> expected = kept;
    expected.push_back("c.txt.~" + goneId + "-1");
    expected.push_back("neu.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.names(), expected);
}

#else  // _WIN32

constexpr const char* kPathVariable = "ZEPO_TEST_SAVE_PATH";
constexpr const char* kFactorVariable = "ZEPO_TEST_SAVE_FACTOR";
constexpr const char* kAfterVariable = "ZEPO_TEST_SAVE_KILL_AFTER";
constexpr const char* kParentVariable = "ZEPO_TEST_SAVE_PARENT";

std::string readyName(unsigned long parent) {
    return "Local\\zepo-save-ready-" + std::to_string(parent);
}

TEST(KilledSaves, DISABLED_SavesUntilKilled) {
    const char* path = std::getenv(kPathVariable);
    const char* factor = std::getenv(kFactorVariable);
    const char* after = std::getenv(kAfterVariable);
    const char* parent = std::getenv(kParentVariable);
    if (!path || !factor || !after || !parent) GTEST_SKIP() << "runs only as the child";
    test::NamedEvent ready(readyName(std::stoul(parent)), false);
    ASSERT_TRUE(ready.ok());
    const std::size_t killAfter = std::stoul(after);
    writeFileAtomically(path, thousandRows(std::atof(factor)), [&](std::size_t written) {
        // Held here, half-way, until the parent ends the process.
        if (written >= killAfter) {
            ready.set();
            test::waitForProcessEnd(std::stoul(parent));
        }
    });
}

TEST(KilledSaves, LeaveTheOldOrTheNewFileAndNothingElseAfterTheNextSave) {
    TempDir dir;
    const std::string path = dir.file("m.txt");
    const std::string old = thousandRows(2);
    const std::string fresh = thousandRows(3);
    ASSERT_TRUE(writeFileAtomically(path, old));
    std::mt19937 random(20261224);
    const unsigned long self = test::currentProcessId();
    const int kills = killCount();
    int leftovers = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool oldNow = readBytes(path) == old;
        const std::string& next = oldNow ? fresh : old;
        const std::size_t killAfter =
            std::uniform_int_distribution<std::size_t>(4096, next.size())(random);
        test::NamedEvent ready(readyName(self), true);
        ASSERT_TRUE(ready.ok());
        test::setEnvironment(kPathVariable, path.c_str());
        test::setEnvironment(kFactorVariable, oldNow ? "3" : "2");
        test::setEnvironment(kAfterVariable, std::to_string(killAfter).c_str());
        test::setEnvironment(kParentVariable, std::to_string(self).c_str());
        test::TestChild child("KilledSaves.DISABLED_SavesUntilKilled");
        for (const char* v : {kPathVariable, kFactorVariable, kAfterVariable, kParentVariable})
            test::unsetEnvironment(v);
        ASSERT_TRUE(child.started());
        const bool wasReady = child.waitFor(ready, 120000);
        child.terminate();
        EXPECT_TRUE(wasReady) << "the child ended or hung before the save was half-way";

        const std::string now = readBytes(path);
        EXPECT_TRUE(now == old || now == fresh);
        const std::vector<std::string> names = dir.names();
        EXPECT_TRUE(onlyTemporariesBeside(names, "m.txt"));
        if (names.size() > 1) ++leftovers;

        // The next save clears what the killed one left.
        ASSERT_TRUE(writeFileAtomically(path, now));
        EXPECT_EQ(dir.names(), std::vector<std::string>{"m.txt"});
    }
    std::cout << leftovers << " of " << kills << " kills left a temporary behind\n";
}

#endif

}  // namespace
}  // namespace zepo
