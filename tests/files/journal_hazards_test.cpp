// The recovery journal against what the disk and the state folder may do to it: things put in
// its place, a folder others can write, empty and cut journals, a full disk. POSIX only: the
// hazards are FIFOs, links, modes, owners and a small tmpfs.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/journal_file.h"
#include "files/recovery_journal.h"
#include "files/recovery_start.h"
#include "files/unsaved_table.h"
#include "platform/text_encoding.h"
#include "small_disk.h"
#include "support/test_support.h"
#include "temp_dir.h"

namespace zepo {
namespace {

// The same id is used to write a journal's header and to read it back, so a journal made by these
// tests counts as the user's own.
const uint32_t kUid = currentUserId();

// Reads raw bytes without newline translation. A file that cannot be opened gives an empty string,
// not an error, so a missing journal shows up later as wrong contents.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that is destroyed at the end of the statement, so the bytes are
// written and the file is closed when this returns.
void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Messages are held in cp1252, so the UTF-8 literal is converted before the search; otherwise
// words with umlauts would not match.
bool contains(const std::string& text, const char* utf8) {
    return text.find(cp1252(Utf8View(utf8))) != std::string::npos;
}

// The members are built in this order because each path uses the one before it. The recovery
// folder itself is not created here: a test either makes it with the mode it needs or leaves that
// to useRecoveryFolder.
struct JournalHazards : ::testing::Test {
    test::TempDir dir;
    std::string folder = dir.file("zepo");
    std::string journal = folder + "/recovery.journal";

    /// A run that changes its table, journals it and dies without a clean end.
    DataTable crashedRun(const std::function<void(DataTable&)>& change) {
        // The application is local and goes out of scope without markTableSaved, which is what
        // leaves the journal behind. The table is returned as a copy because the original goes
        // with it.
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        change(*t.app.table);
        noteTableChanges(t.app);
        return *t.app.table;
    }
    /// What the journal on disk holds, read as the next start reads it.
    JournalContents onDisk() const { return readJournal(readAll(journal), kUid); }
};

// The table offered has already been read when the question appears, so it comes back even though
// the file is swapped before the answer. Journaling afterwards must notice that the path no longer
// leads to the journal it knew.
TEST_F(JournalHazards, WhatTakesTheJournalsPlaceDuringTheQuestionIsNeitherWaitedForNorWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> replace;
    };
    const std::string elsewhere = dir.file("elsewhere");
    const std::vector<Case> cases = {
        {"a FIFO",
         [](const std::string& path) {
             std::filesystem::remove(path);
             // Opening a FIFO for one direction normally blocks until the other end is opened, so
             // careless opening would hang the program here.
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
        {"a link",
         [elsewhere](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_symlink(elsewhere, path);
         }},
        {"a folder",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        // The link case points at this file, so any write that follows the link would change
        // "precious".
        writeAll(elsewhere, "precious");
        const DataTable crashed = crashedRun([](DataTable& t) { t[1].values[3] = 42; });
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        t.desktop.messageAnswers = {IDYES};
        t.desktop.whileMessageOpen = [&] {
            c.replace(journal);
            t.desktop.whileMessageOpen = nullptr;
        };
        offerRecovery(t.app);  // a hang here is the fault
        EXPECT_TRUE(sameTable(*t.app.table, crashed));
        EXPECT_TRUE(tableModified(t.app));
        (*t.app.table)[1].values[4] = 43;
        noteTableChanges(t.app);
        EXPECT_EQ(readAll(elsewhere), "precious");
        // symlink_status looks at the link itself, whereas status would judge its target. If the
        // path still holds a FIFO or a folder, the journal is not read, which also keeps readAll
        // from blocking.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(journal))) {
            EXPECT_TRUE(sameTable(onDisk().table, *t.app.table));
        }
    }
}

// A new journal is prepared under the name with ".new" added. A link left there must be removed,
// because opening it for writing would overwrite the file it points to.
TEST_F(JournalHazards, ALinkAsTheNewFileIsRemovedNotFollowed) {
    writeAll(dir.file("elsewhere"), "precious");
    crashedRun([](DataTable& t) { t[1].values[3] = 42; });
    std::filesystem::create_symlink(dir.file("elsewhere"), journal + ".new");
    JournalFile j;
    ASSERT_TRUE(j.useFolder(folder, kUid));
    test::TestApp t;
    EXPECT_TRUE(j.start(*t.app.table));
    EXPECT_EQ(readAll(dir.file("elsewhere")), "precious");
    EXPECT_TRUE(sameTable(onDisk().table, *t.app.table));
}

TEST_F(JournalHazards, AFolderOthersCanWriteTurnsRecoveryOffWithOneMessage) {
    std::filesystem::create_directory(folder);
    // The mode is set separately because the one given at creation is reduced by the umask, which
    // could take away the write permission this test needs.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    test::TestApp t;
    useRecoveryFolder(t.app, folder, kUid);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_TRUE(contains(t.desktop.messages[0].text, "andere Benutzer"))
        << t.desktop.messages[0].text;
    (*t.app.table)[1].values[0] = 5;
    EXPECT_TRUE(tableModified(t.app));
    // Asking for the report again must not repeat it: the user is told once, and changes of the
    // table are still tracked without a journal.
    reportRecoveryOff(t.app);
    EXPECT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(journal));
}

TEST_F(JournalHazards, AFolderOfAnotherUserTurnsRecoveryOff) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
    std::filesystem::create_directory(folder);
    // Mode 0700 leaves the owner as the one thing wrong with the folder, so the refusal cannot
    // come from its permissions.
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
    test::TestApp t;
    useRecoveryFolder(t.app, folder, kUid);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_FALSE(t.app.unsaved.journal.enabled());
}

// On POSIX an open descriptor keeps pointing at the old file after it is deleted or renamed over,
// so appending would go on without an error into a file that has lost its name. The second change
// must therefore produce a complete journal at the path, holding both the 5 and the 6.
TEST_F(JournalHazards, AJournalDeletedOrReplacedWhileRunningStartsAfreshWhole) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> act;
    };
    const std::vector<Case> cases = {
        {"deleted", [](const std::string& path) { std::filesystem::remove(path); }},
        {"replaced",
         [](const std::string& path) {
             writeAll(path + ".other", "someone else's");
             // Renaming puts a different file at the path, where writing in place would have kept
             // the same one.
             std::filesystem::rename(path + ".other", path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        (*t.app.table)[1].values[0] = 5;
        noteTableChanges(t.app);
        c.act(journal);
        (*t.app.table)[1].values[1] = 6;
        noteTableChanges(t.app);
        const JournalContents read = onDisk();
        EXPECT_EQ(read.status, JournalContents::Status::Whole);
        EXPECT_TRUE(sameTable(read.table, *t.app.table));
    }
}

TEST_F(JournalHazards, AnEmptyOrHeaderOnlyJournalGoesSilently) {
    const std::string header = journalHeader(kUid);
    // Three lengths without a single record: nothing at all, a header cut after 7 bytes, and a
    // complete header. None holds a table, so there is nothing to ask or report, and the file is
    // removed rather than set aside.
    for (const std::string& bytes : {std::string(), header.substr(0, 7), header}) {
        SCOPED_TRACE(bytes.size());
        std::filesystem::create_directories(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
        writeAll(journal, bytes);
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        offerRecovery(t.app);
        EXPECT_TRUE(t.desktop.messages.empty());
        EXPECT_EQ(test::TempDir::namesIn(folder), std::vector<std::string>{});
    }
}

// Each run finds an unreadable journal, reports it once, sets it aside and starts a good one. The
// number of files set aside must stop growing at kAsideKept while new journals keep working.
TEST_F(JournalHazards, SetAsideJournalsAreCappedAndRecoveryStaysOn) {
    for (int run = 0; run < 12; ++run) {
        std::filesystem::create_directories(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
        writeAll(journal, "not a journal " + std::to_string(run));
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        offerRecovery(t.app);
        EXPECT_EQ(t.desktop.messages.size(), 1u);
        (*t.app.table)[1].values[0] = run + 0.5;
        noteTableChanges(t.app);
        EXPECT_TRUE(sameTable(onDisk().table, *t.app.table)) << run;
        // The good journal is taken away so that the final listing holds set-aside files and
        // nothing else.
        std::filesystem::remove(journal);
    }
    const std::vector<std::string> names = test::TempDir::namesIn(folder);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(JournalFile::kAsideKept));
    // Runs count from 0 and the suffixes from 1, so run 11 ends up as number 12. The numbers go on
    // rising past the cap, and the newest file is among those kept.
    EXPECT_EQ(readAll(journal + ".ignored-12"), "not a journal 11");
}

TEST_F(JournalHazards, ACutJournalSaysWhatCameBack) {
    crashedRun([](DataTable& t) {
        t[1].values[0] = 5;
        t[2].count = 3;
    });
    const std::string whole = readAll(journal);
    // A whole table is written as one record per column. This is the end of the first one: the
    // header, 8 bytes of length and checksum, and a payload with 8 bytes for each row. Cutting 100
    // bytes later leaves one complete column and no complete table.
    const std::size_t firstRecord = kJournalHeaderSize + 8 + 20 + 8 * kMaxRows;
    {
        SCOPED_TRACE("cut inside the first whole table");
        writeAll(journal, whole.substr(0, firstRecord + 100));
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        offerRecovery(t.app);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        // The low four bits of the flags select the buttons. MB_OK means the box only informs:
        // there is no table to offer.
        EXPECT_EQ(t.desktop.messages[0].flags & 0x0F, MB_OK);
        EXPECT_TRUE(contains(t.desktop.messages[0].text, "keine vollständige Tabelle"));
        EXPECT_EQ((*t.app.table)[1].values[0], 1);
        EXPECT_FALSE(tableModified(t.app));
    }
    {
        // The first run leaves a 5 in row 0. The second restores it and adds a 6 in row 1, and the
        // cut of 3 bytes damages that last record. The 5 must come back, and row 1 keeps its start
        // value of 4.
        SCOPED_TRACE("cut in a later change");
        crashedRun([](DataTable& t) { t[1].values[0] = 5; });
        const std::string bytes = readAll(journal);
        test::TestApp t0;
        useRecoveryFolder(t0.app, folder, kUid);
        t0.desktop.messageAnswers = {IDYES};
        offerRecovery(t0.app);
        (*t0.app.table)[1].values[1] = 6;
        noteTableChanges(t0.app);
        const std::string more = readAll(journal);
        writeAll(journal, more.substr(0, more.size() - 3));
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        t.desktop.messageAnswers = {IDYES};
        offerRecovery(t.app);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_TRUE(contains(t.desktop.messages[0].text, "mit 100 Zeilen"))
            << t.desktop.messages[0].text;
        EXPECT_TRUE(contains(t.desktop.messages[0].text, "verloren"));
        EXPECT_EQ((*t.app.table)[1].values[0], 5);
        EXPECT_EQ((*t.app.table)[1].values[1], 4);
    }
}

using test::SmallDisk;

TEST_F(JournalHazards, AFullDiskIsNamedOnceAndJournalingResumesWhenThereIsRoom) {
    SmallDisk disk(dir.file("small"));
    if (!disk.mounted()) GTEST_SKIP() << "no file system of its own can be mounted here";
    const std::string small = dir.file("small/zepo");
    const std::string filler = dir.file("small/filler");
    // Takes up most of the room, so that the journal can begin but runs out of space during the
    // loop below.
    writeAll(filler, std::string(40 * 1024, 'x'));
    test::TestApp t;
    useRecoveryFolder(t.app, small, kUid);
    ASSERT_TRUE(t.desktop.messages.empty());
    for (int reading = 0; reading < 50; ++reading) {
        (*t.app.table)[1].values[reading] = reading + 0.5;
        noteTableChanges(t.app);
        // Called after every change, as long as the disk stays full, yet one message must be all
        // that appears.
        reportRecoveryOff(t.app);
    }
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_TRUE(contains(t.desktop.messages[0].text, "keinen freien Platz"))
        << t.desktop.messages[0].text;
    // With room again, the next change has to bring back a complete journal, including the
    // readings that could not be written in between, and without a further message.
    std::filesystem::remove(filler);
    (*t.app.table)[1].values[60] = 60.5;
    noteTableChanges(t.app);
    reportRecoveryOff(t.app);
    EXPECT_EQ(t.desktop.messages.size(), 1u);
    // onDisk reads the journal in the fixture's usual folder, so the one on the small disk is read
    // directly.
    const JournalContents read = readJournal(readAll(small + "/recovery.journal"), kUid);
    EXPECT_EQ(read.status, JournalContents::Status::Whole);
    EXPECT_TRUE(sameTable(read.table, *t.app.table));
}

}  // namespace
}  // namespace zepo

#endif  // _WIN32
