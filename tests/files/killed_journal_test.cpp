// A run that journals readings into its table, ended with TerminateProcess at a random
// reading: the next start restores every reading that had been journaled, to the bit. The
// Linux counterpart kills a whole measurement with SIGKILL (qt_recovery_kill_test.cpp).
//
// The journaling side is this test program again, run as a child with the disabled test
// KilledJournal.DISABLED_JournalsUntilKilled. ZEPO_JOURNAL_KILLS sets the number of kills
// (3 by default).
#ifdef _WIN32

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "files/journal_file.h"
#include "files/recovery_start.h"
#include "files/temp_dir.h"
#include "files/unsaved_table.h"
#include "support/environment.h"
#include "support/test_support.h"
#include "support/windows_process.h"

namespace zepo {
namespace {

constexpr const char* kFolderVariable = "ZEPO_TEST_JOURNAL_FOLDER";
constexpr const char* kParentVariable = "ZEPO_TEST_JOURNAL_PARENT";
constexpr const char* kReadyVariable = "ZEPO_TEST_JOURNAL_READY";
constexpr int kColumn = 2;

/// Readings with all bits of the mantissa in use.
double reading(int i) {
    return std::ldexp(static_cast<double>((uint64_t{2654435761u} * uint64_t(i + 1)) % 9999991u),
                      -11) /
           3.0;
}

std::string objectName(const char* what, unsigned long parent) {
    return std::string("Local\\zepo-journal-") + what + "-" + std::to_string(parent);
}

int killCount() {
    const char* n = std::getenv("ZEPO_JOURNAL_KILLS");
    return n ? std::max(1, std::atoi(n)) : 3;
}

TEST(KilledJournal, DISABLED_JournalsUntilKilled) {
    const char* folder = std::getenv(kFolderVariable);
    const char* parentId = std::getenv(kParentVariable);
    const char* readyAfter = std::getenv(kReadyVariable);
    if (!folder || !parentId || !readyAfter) GTEST_SKIP() << "runs only as the child";
    const unsigned long parent = std::stoul(parentId);
    test::SharedCounter journaled(objectName("count", parent), false);
    test::NamedEvent ready(objectName("ready", parent), false);
    ASSERT_TRUE(journaled.ok() && ready.ok());

    test::TestApp t;
    useRecoveryFolder(t.app, folder, currentUserId());
    ASSERT_TRUE(t.app.unsaved.journal.enabled());
    const int signalAt = std::atoi(readyAfter);
    Column& c = (*t.app.table)[kColumn];
    for (int i = 0; i < kMaxRows; ++i) {
        c.values[i] = reading(i);
        c.count = static_cast<int16_t>(i + 1);
        noteTableChanges(t.app);
        journaled.store(i + 1);
        if (i + 1 == signalAt) ready.set();
    }
    ready.set();
    // Killed here at the latest; should the parent be gone, end with it.
    test::waitForProcessEnd(parent);
}

TEST(KilledJournal, EveryJournaledReadingComesBackAfterTerminateProcess) {
    std::mt19937 random(20270101);
    const unsigned long self = test::currentProcessId();
    int midway = 0;  ///< kills that came before the last reading
    for (int trial = 0; trial < killCount(); ++trial) {
        test::TempDir dir;
        const std::string folder = dir.file("zepo");
        const int readyAfter = std::uniform_int_distribution<int>(1, kMaxRows)(random);
        SCOPED_TRACE("kill " + std::to_string(trial) + " after " + std::to_string(readyAfter));

        test::SharedCounter journaled(objectName("count", self), true);
        test::NamedEvent ready(objectName("ready", self), true);
        ASSERT_TRUE(journaled.ok() && ready.ok());
        test::setEnvironment(kFolderVariable, folder.c_str());
        test::setEnvironment(kParentVariable, std::to_string(self).c_str());
        test::setEnvironment(kReadyVariable, std::to_string(readyAfter).c_str());
        test::TestChild child("KilledJournal.DISABLED_JournalsUntilKilled");
        test::unsetEnvironment(kFolderVariable);
        test::unsetEnvironment(kParentVariable);
        test::unsetEnvironment(kReadyVariable);
        ASSERT_TRUE(child.started());
        const bool wasReady = child.waitFor(ready, 120000);
        child.terminate();
        ASSERT_TRUE(wasReady) << "the child ended or hung before it was ready";
        const long done = journaled.load();
        ASSERT_GE(done, readyAfter);

        test::TestApp next;
        useRecoveryFolder(next.app, folder, currentUserId());
        next.desktop.messageAnswers = {IDYES};
        offerRecovery(next.app);
        ASSERT_EQ(next.desktop.messages.size(), 1u);
        const Column& c = (*next.app.table)[kColumn];
        // The kill may fall between a journaled reading and the count.
        ASSERT_GE(c.count, done);
        ASSERT_LE(c.count, std::min<long>(done + 1, kMaxRows));
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(std::bit_cast<uint64_t>(c.values[i]), std::bit_cast<uint64_t>(reading(i)))
                << "reading " << i;
        next.app.unsaved.journal.remove();
        if (c.count < kMaxRows) ++midway;
    }
    std::cout << killCount() << " kills, " << midway << " of them while readings were journaled\n";
}

}  // namespace
}  // namespace zepo

#endif
