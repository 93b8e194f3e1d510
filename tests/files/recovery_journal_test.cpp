/*
 * Checks that a table can be rebuilt bit for bit from a journal of its changes, and what happens
 * when that journal is cut, garbled, foreign or no longer wanted. The first tests work on byte
 * strings: appendTableRecords lays down a starting table, appendChangeRecords adds the difference
 * between two tables, and readJournal replays the records up to the first bad one. Later tests put
 * such bytes on disk through JournalFile. The Recovery fixture then runs programs one after
 * another on one folder, so that the journal left by a crashed run is what the next one finds.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/file_commands.h"
#include "files/journal_file.h"
#include "files/recovery_journal.h"
#include "files/recovery_start.h"
#include "files/unsaved_table.h"
#include "journal_bytes.h"
#include "platform/text_encoding.h"
#include "support/test_support.h"
#include "temp_dir.h"

namespace zepo {
namespace {

const uint32_t kUid = currentUserId();

/// Values that only survive when kept to the bit.
const double kAwkward[] = {-0.0,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::infinity(),
                           0.1 + 0.2,
                           std::bit_cast<double>(uint64_t{0x7FF0000000000ABCu}),  // a NaN payload
                           1e308};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// One random edit: a cell, a count, a name, a marker or a whole column.
void randomEdit(DataTable& t, std::mt19937& rng) {
    const int col = static_cast<int>(rng() % kColumnCount);
    const int row = static_cast<int>(rng() % kMaxRows);
    Column& c = t[col];
    switch (rng() % 5) {
        case 0:
            c.values[row] = kAwkward[rng() % std::size(kAwkward)];
            break;
        case 1:
            c.count = static_cast<int16_t>(rng() % (kMaxRows + 1));
            break;
        case 2: {
            // At most nine characters, N and eight digits, which leaves room for the closing zero
            // within the ten name bytes.
            const std::string name = "N" + std::to_string(rng() % 100000000);
            setColumnName(c, name.c_str());
            break;
        }
        case 3:
            c.plotMarker() = c.plotMarker() == '#' ? ' ' : '#';
            break;
        default:
            // Scaling by a power of two spreads the values over many magnitudes without rounding:
            // 3 with the exponent -1 gives exactly 1.5. The row drawn above plays no part here.
            for (double& v : c.values)
                v = std::ldexp(static_cast<double>(rng()), -static_cast<int>(rng() % 60));
            break;
    }
}

/// A journal of edits, and the table after each of its records.
struct Recorded {
    std::string bytes;
    // Counted from the start of bytes, header included, so an end can be compared directly with a
    // cut position.
    std::vector<std::size_t> ends;  ///< where each record ends
    std::vector<DataTable> states;  ///< the table once that record is applied
};

// Collects the records in one string first and then walks them to find their boundaries. The
// number of edits is not the number of records: the starting table adds its own, and an edit that
// changes nothing adds none.
Recorded record(int edits, unsigned seed) {
    std::mt19937 rng(seed);
    test::TestApp t;
    DataTable table = *t.app.table;
    std::string records;
    appendTableRecords(records, table);
    for (int i = 0; i < edits; ++i) {
        // The copy has to be taken before the edit, because a change record is worked out from the
        // two tables.
        const DataTable before = table;
        randomEdit(table, rng);
        appendChangeRecords(records, before, table);
    }
    // Split at the record boundaries; the state after each is what its prefix reads as.
    Recorded r;
    r.bytes = journalHeader(kUid);
    for (std::size_t at = 0; at < records.size();) {
        uint32_t length = 0;
        // The length stands low byte first, so it is put together from byte 3 down to byte 0: 1C
        // 00 00 00 gives 28. With the 8 bytes of frame in front of the payload, that record takes
        // 36 bytes.
        for (int i = 3; i >= 0; --i)
            length =
                (length << 8) | static_cast<uint8_t>(records[at + static_cast<std::size_t>(i)]);
        r.bytes.append(records, at, 8 + length);
        at += 8 + length;
        r.ends.push_back(r.bytes.size());
        r.states.push_back(readJournal(r.bytes, kUid).table);
    }
    // The states come from readJournal itself, so the last one is compared with the table that was
    // edited directly. Without this, a reader that is wrong in a consistent way would go
    // unnoticed.
    EXPECT_TRUE(sameTable(r.states.back(), table));
    return r;
}

TEST(RecoveryJournal, ReplayGivesTheTableToTheBit) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        test::TestApp t;
        DataTable table = *t.app.table;
        std::string bytes = journalHeader(kUid);
        appendTableRecords(bytes, table);
        for (int i = 0; i < 300; ++i) {
            const DataTable before = table;
            randomEdit(table, rng);
            appendChangeRecords(bytes, before, table);
        }
        const JournalContents read = readJournal(bytes, kUid);
        EXPECT_EQ(read.status, JournalContents::Status::Whole);
        EXPECT_EQ(read.wholeBytes, bytes.size());
        EXPECT_TRUE(sameTable(read.table, table));
    }
}

TEST(RecoveryJournal, NoChangeWritesNothingAndOneCellWritesLittle) {
    test::TestApp t;
    DataTable a = *t.app.table;
    DataTable b = a;
    std::string records;
    appendChangeRecords(records, a, b);
    EXPECT_TRUE(records.empty());
    // 0.0 and -0.0 compare equal as numbers, but they are different readings' bits.
    b[3].values[10] = -0.0;
    appendChangeRecords(records, a, b);
    // 8 bytes of frame, 20 of fixed payload (kind, column, count, name, first row, number of
    // values) and 8 for the one double: 36 bytes instead of a whole column.
    EXPECT_EQ(records.size(), 8u + 20u + 8u);
}

TEST(RecoveryJournal, ACutJournalRestoresUpToItsLastWholeRecord) {
    const Recorded r = record(40, 7);
    // Every cut near a record's end and in the header, a sparse sample elsewhere.
    std::set<std::size_t> cuts;
    for (std::size_t cut = 0; cut <= r.bytes.size(); cut += 61)
        cuts.insert(cut);
    for (std::size_t cut = 0; cut <= kJournalHeaderSize + 30; ++cut)
        cuts.insert(cut);
    // Cuts run from 30 bytes before an end to 30 after it: an end at 200 gives 170 to 230.
    // std::min stops the unsigned subtraction from wrapping round below zero, and the set drops
    // positions that come up twice.
    for (const std::size_t end : r.ends)
        for (std::size_t cut = end - std::min<std::size_t>(end, 30); cut <= end + 30; ++cut)
            if (cut <= r.bytes.size()) cuts.insert(cut);
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const JournalContents read = readJournal(std::string_view(r.bytes).substr(0, cut), kUid);
        if (cut < kJournalHeaderSize) {
            EXPECT_EQ(read.status, JournalContents::Status::NotAJournal);
            continue;
        }
        // Counts the records that lie wholly before the cut. With ends at 100 and 136, a cut at
        // 135 gives 1 and a cut at 136 gives 2.
        int whole = 0;
        while (whole < static_cast<int>(r.ends.size()) && r.ends[whole] <= cut)
            ++whole;
        EXPECT_EQ(read.records, whole);
        // A prefix that stops exactly behind the header or a record is itself a complete journal,
        // and nothing in it shows that more once followed. Anywhere else there are leftover bytes,
        // which make it Damaged.
        const bool atBoundary =
            cut == kJournalHeaderSize || (whole > 0 && r.ends[whole - 1] == cut);
        EXPECT_EQ(read.status,
                  atBoundary ? JournalContents::Status::Whole : JournalContents::Status::Damaged);
        if (whole > 0) {
            EXPECT_TRUE(sameTable(read.table, r.states[whole - 1]));
            EXPECT_EQ(read.wholeBytes, r.ends[whole - 1]);
        }
    }
}

TEST(RecoveryJournal, AGarbledByteEndsTheJournalBeforeItsRecord) {
    const Recorded r = record(20, 11);
    std::mt19937 rng(5);
    for (int trial = 0; trial < 200; ++trial) {
        std::string bytes = r.bytes;
        const std::size_t at = kJournalHeaderSize + rng() % (bytes.size() - kJournalHeaderSize);
        // The mask lies between 1 and 255; 0 is left out because it would leave the byte as it
        // was.
        bytes[at] = static_cast<char>(bytes[at] ^ (1 + rng() % 255));
        SCOPED_TRACE(at);
        const JournalContents read = readJournal(bytes, kUid);
        int before = 0;
        // An end equal to at means that the byte is the first of the next record, so the finished
        // one still counts. The loop needs no bound, because at is below the size of the journal,
        // which is the last end.
        while (r.ends[before] <= at)
            ++before;
        EXPECT_EQ(read.status, JournalContents::Status::Damaged);
        EXPECT_EQ(read.records, before);
        if (before > 0) {
            EXPECT_TRUE(sameTable(read.table, r.states[before - 1]));
        }
    }
}

using test::framed;

/// The payload of a column record with n values (all 1.0) from row first.
std::string columnPayload(int kind, int column, int count, std::string name, int first, int n) {
    // Kind, column, count, 12 bytes of name, first row and number of values make 20 bytes before
    // the doubles; numbers go in low byte first. Nothing is checked here, so impossible records
    // can be built: a count of 1001 becomes E9 03, and -1 becomes FF FF.
    std::string p;
    p.push_back(static_cast<char>(kind));
    p.push_back(static_cast<char>(column));
    p.push_back(static_cast<char>(count & 0xFF));
    p.push_back(static_cast<char>((count >> 8) & 0xFF));
    // Pads a short name with zeros. Bytes 0 to 9 are the name with its closing zero, byte 10 is
    // the plot marker, and byte 11 has to be zero.
    name.resize(12, '\0');
    p += name;
    p.push_back(static_cast<char>(first & 0xFF));
    p.push_back(static_cast<char>((first >> 8) & 0xFF));
    p.push_back(static_cast<char>(n & 0xFF));
    p.push_back(static_cast<char>((n >> 8) & 0xFF));
    for (int i = 0; i < n; ++i) {
        const uint64_t one = std::bit_cast<uint64_t>(1.0);
        for (int k = 0; k < 8; ++k)
            p.push_back(static_cast<char>((one >> (8 * k)) & 0xFF));
    }
    return p;
}

TEST(RecoveryJournal, RecordsThatCannotBeRightAreNotApplied) {
    struct Case {
        const char* name;
        std::string payload;
    };
    // The length is given because the literal contains zeros; without it the string would end
    // after Zeit and lose the marker.
    const std::string marked("Zeit\0\0\0\0\0\0#\0", 12);
    // These payloads get the same framing as the good record, so their contents must lead to the
    // refusal. Two values from row 999 would reach past row 1000; 24 bytes are three doubles where
    // two are announced, and 16 bytes are two where three are. A first row of 1001 is refused even
    // with no values to store.
    const std::vector<Case> cases = {
        {"an unknown kind", columnPayload(9, 1, 1, "A", 0, 1)},
        {"column 7", columnPayload(1, 7, 1, "A", 0, 1)},
        {"column 255", columnPayload(1, 255, 1, "A", 0, 1)},
        {"a count of 1001", columnPayload(1, 1, 1001, "A", 0, 1)},
        {"a negative count", columnPayload(1, 1, -1, "A", 0, 1)},
        {"a name without its end", columnPayload(1, 1, 1, "ABCDEFGHIJ", 0, 1)},
        {"the last name byte set",
         columnPayload(1, 1, 1, std::string("A\0\0\0\0\0\0\0\0\0#X", 12), 0, 1)},
        {"rows past the table", columnPayload(1, 1, 1, "A", 999, 2)},
        {"first row past the table", columnPayload(1, 1, 1, "A", 1001, 0)},
        {"more values than announced",
         columnPayload(1, 1, 1, "A", 0, 2).substr(0, 20) + std::string(24, '\0')},
        {"fewer values than announced", columnPayload(1, 1, 1, "A", 0, 3).substr(0, 20 + 16)},
        {"too short for a record", std::string(5, '\1')},
    };
    const std::string good = framed(columnPayload(1, 2, 3, marked, 0, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad record stands between two good ones: the first must be applied, and the last
        // must not be reached.
        const std::string bytes = journalHeader(kUid) + good + framed(c.payload) + good;
        const JournalContents read = readJournal(bytes, kUid);
        EXPECT_EQ(read.status, JournalContents::Status::Damaged);
        EXPECT_EQ(read.records, 1);
        // wholeBytes is where the bad record starts, the length to which a file can be cut before
        // the journal goes on.
        EXPECT_EQ(read.wholeBytes, kJournalHeaderSize + good.size());
        EXPECT_EQ(read.table[2].count, 3);
        EXPECT_STREQ(read.table[2].name, "Zeit");
        EXPECT_EQ(read.table[2].plotMarker(), '#');
        // Several of the bad payloads name column 1 with a count of 1; a 0 here shows that no part
        // of them was stored before the refusal.
        EXPECT_EQ(read.table[1].count, 0);
    }
}

TEST(RecoveryJournal, TheHeaderDecidesWhetherAnythingIsTaken) {
    const std::string body = framed(columnPayload(1, 1, 1, "A", 0, 1));
    std::string newer = journalHeader(kUid);
    newer[8] = 2;
    {
        // Bytes 16 to 19 hold the checksum of the first 16, low byte first. It is worked out anew
        // after the version was changed, so the checksum matches and the version alone decides the
        // status.
        const uint32_t crc = journalChecksum(std::string_view(newer).substr(0, 16));
        for (int i = 0; i < 4; ++i)
            newer[16 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    std::string versionZero = journalHeader(kUid);
    // Version 0 counts as no journal, not as another format, even with a matching checksum.
    versionZero[8] = 0;
    {
        const uint32_t crc = journalChecksum(std::string_view(versionZero).substr(0, 16));
        for (int i = 0; i < 4; ++i)
            versionZero[16 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    std::string garbledCrc = journalHeader(kUid);
    garbledCrc[19] ^= 1;
    std::string otherMagic = journalHeader(kUid);
    otherMagic[0] = 'X';
    struct Case {
        const char* name;
        std::string bytes;
        uint32_t reader;
        JournalContents::Status status;
    };
    const std::vector<Case> cases = {
        {"ours", journalHeader(kUid) + body, kUid, JournalContents::Status::Whole},
        {"another user's", journalHeader(kUid + 1) + body, kUid,
         JournalContents::Status::OtherOwner},
        {"a newer format", newer + body, kUid, JournalContents::Status::NewerVersion},
        {"version 0", versionZero + body, kUid, JournalContents::Status::NotAJournal},
        {"a garbled header", garbledCrc + body, kUid, JournalContents::Status::NotAJournal},
        {"another file", otherMagic + body, kUid, JournalContents::Status::NotAJournal},
        {"empty", "", kUid, JournalContents::Status::NotAJournal},
        {"the header alone", journalHeader(kUid), kUid, JournalContents::Status::Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JournalContents read = readJournal(c.bytes, c.reader);
        EXPECT_EQ(read.status, c.status);
        if (c.status != JournalContents::Status::Whole) {
            EXPECT_EQ(read.records, 0);
        }
    }
}

TEST(RecoveryJournal, MalformedFixturesGiveWhatIsWhole) {
    using S = JournalContents::Status;
    struct Case {
        const char* file;
        S status;
        int records;
    };
    const std::vector<Case> cases = {
        {"column_7_with_good_checksum", S::Damaged, 1},
        {"count_1001_with_good_checksum", S::Damaged, 0},
        {"rows_past_the_table", S::Damaged, 0},
        {"name_without_end", S::Damaged, 0},
        {"length_of_4_gigabytes", S::Damaged, 0},
        {"length_past_the_end", S::Damaged, 1},
        {"announced_more_values_than_follow", S::Damaged, 0},
        {"newer_version", S::NewerVersion, 0},
        {"garbled_header", S::NotAJournal, 0},
        {"only_magic", S::NotAJournal, 0},
        {"nan_payload_values", S::Whole, 1},
        {"input_line_in_column_7", S::Damaged, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes =
            readAll(std::string(ZEPO_FIXTURES_DIR) + "/malformed/recovery_journal/" + c.file);
        // A missing fixture would also read as empty, and empty bytes give NotAJournal, which some
        // cases expect; without this check they would pass with no file there.
        ASSERT_FALSE(bytes.empty());
        // The fixtures were written for uid 1000.
        const JournalContents read = readJournal(bytes, 1000);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.records, c.records);
    }
    const JournalContents nan = readJournal(
        readAll(std::string(ZEPO_FIXTURES_DIR) + "/malformed/recovery_journal/nan_payload_values"),
        1000);
    // A NaN is unequal even to itself, so the bits are compared.
    EXPECT_EQ(std::bit_cast<uint64_t>(nan.table[1].values[0]), 0x7FF0000000000ABCu);
}

TEST(RecoveryFolder, FollowsTheStateHomeRule) {
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        std::string folder;
    };
    // An absolute state home wins; an unset, empty or relative one falls back to .local/state
    // below home. If home is not absolute either, the folder is an empty string.
    const std::vector<Case> cases = {
        {"state home set", "/s", "/h", "/s/zepo"},
        {"state home unset", nullptr, "/h", "/h/.local/state/zepo"},
        {"state home empty", "", "/h", "/h/.local/state/zepo"},
        {"state home relative: not valid", "rel", "/h", "/h/.local/state/zepo"},
        {"nothing absolute", nullptr, "h", ""},
        {"nothing at all", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recoveryFolder(c.xdg, c.home), c.folder);
    }
}

TEST(JournalFileTest, StartsAppendsResumesAndRemoves) {
    test::TempDir dir;
    test::TestApp t;
    // Held by pointer so that the writer can be destroyed halfway through and a second one can
    // take over its file.
    auto j = std::make_unique<JournalFile>();
    ASSERT_TRUE(j->useFolder(dir.file("state/zepo"), kUid));
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("state/zepo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
#endif
    EXPECT_EQ(j->find().kind, FoundJournal::Kind::None);

    DataTable table = *t.app.table;
    ASSERT_TRUE(j->start(table));
    DataTable changed = table;
    changed[1].values[5] = 0.1 + 0.2;
    std::string records;
    appendChangeRecords(records, table, changed);
    ASSERT_TRUE(j->append(records));
    // On disk at once, for any reader: the bytes went out with write(2).
    EXPECT_EQ(readAll(j->path()).size(), j->size());

    // A cut-off tail, as a killed writer may leave it, is dropped when the journal resumes.
    {
        std::ofstream tail(j->path(), std::ios::binary | std::ios::app);
        tail << "\x10\0\0";
    }
    const FoundJournal found = j->find();
    ASSERT_EQ(found.kind, FoundJournal::Kind::Ours);
    JournalContents read = readJournal(found.bytes, kUid);
    EXPECT_EQ(read.status, JournalContents::Status::Damaged);
    EXPECT_TRUE(sameTable(read.table, changed));
    // The writer is gone (on Windows an open file keeps its name until it is closed).
    j.reset();
    JournalFile next;
    ASSERT_TRUE(next.useFolder(dir.file("state/zepo"), kUid));
    // The file is cut back to its last good record, so the next append follows directly on it. If
    // the tail stayed, reading would stop there and the later records would be lost.
    ASSERT_TRUE(next.resume(read.wholeBytes));
    DataTable later = changed;
    later[0].count = 3;
    records.clear();
    appendChangeRecords(records, changed, later);
    ASSERT_TRUE(next.append(records));
    read = readJournal(next.find().bytes, kUid);
    EXPECT_EQ(read.status, JournalContents::Status::Whole);
    EXPECT_TRUE(sameTable(read.table, later));

    next.remove();
    EXPECT_EQ(next.find().kind, FoundJournal::Kind::None);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"state"});
}

#ifndef _WIN32
// Symbolic links need a privilege on Windows.
TEST(JournalFileTest, ALinkInItsPlaceIsNotFollowed) {
    test::TempDir dir;
    JournalFile j;
    ASSERT_TRUE(j.useFolder(dir.file("zepo"), kUid));
    {
        std::ofstream target(dir.file("elsewhere"));
        target << "precious";
    }
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), j.path().c_str()), 0);
    EXPECT_EQ(j.find().kind, FoundJournal::Kind::Foreign);
    // Resuming at 0 through the link would empty the file it points to; the text compared below
    // shows that it was left alone.
    EXPECT_FALSE(j.resume(0));
    EXPECT_EQ(readAll(dir.file("elsewhere")), "precious");
}
#endif

TEST(JournalFileTest, AFolderThatCannotBeMadeTurnsRecoveryOff) {
    test::TempDir dir;
    { std::ofstream file(dir.file("a-file")); }
    // A plain file stands where a parent folder would be needed, so the folder cannot be created,
    // whatever the rights of the user.
    JournalFile j;
    EXPECT_FALSE(j.useFolder(dir.file("a-file/zepo"), kUid));
    EXPECT_FALSE(j.enabled());
    // The failure is handed out once and is then cleared, which lets a caller report it a single
    // time.
    EXPECT_TRUE(j.takeFailure());
    EXPECT_FALSE(j.takeFailure());
    test::TestApp t;
    EXPECT_FALSE(j.start(*t.app.table));
}

// [SECTION] The start-up offer and the journal kept while the program runs

struct Recovery : ::testing::Test {
    // folder is built from dir, so dir must be declared first; members are initialised in this
    // order.
    test::TempDir dir;
    std::string folder = dir.file("zepo");

    /// A run that changes its table and then dies without a clean end.
    DataTable crashedRun(const std::function<void(DataTable&)>& change) {
        // The app goes out of scope without leaveCleanly, so the journal stays on disk as after a
        // crash. The folder is set before the change, and noteTableChanges then journals the
        // difference. The returned copy is what a restore has to give back.
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        change(*t.app.table);
        noteTableChanges(t.app);
        return *t.app.table;
    }
    std::string journalPath() const { return folder + "/recovery.journal"; }
};

TEST_F(Recovery, YesRestoresTheTableUnsavedAndJournalsOn) {
    // Changes a count, a name, a marker and values. -0.0 and NaN are among them because == would
    // judge both wrongly: -0.0 equals 0.0, and NaN does not equal itself.
    const DataTable crashed = crashedRun([](DataTable& t) {
        t[2].count = 3;
        t[2].values[2] = -0.0;
        setColumnName(t[2], "Volt");
        t[2].plotMarker() = '#';
        t[1].values[99] = std::numeric_limits<double>::quiet_NaN();
    });
    test::TestApp t;
    useRecoveryFolder(t.app, folder, kUid);
    t.desktop.messageAnswers = {IDYES};
    offerRecovery(t.app);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text,
              cp1252("ZEPO wurde beim letzten Mal nicht ordnungsgemäß beendet.\n"
                     "Die ungesicherte Tabelle wiederherstellen?"));
    EXPECT_EQ(t.desktop.messages[0].flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(sameTable(*t.app.table, crashed));
    // A restored table has not been saved by the user yet, so it must count as modified.
    EXPECT_TRUE(tableModified(t.app));
    EXPECT_EQ(t.app.currentPoints->count, 100);

    // The same journal goes on; a second crash keeps both runs' changes.
    (*t.app.table)[4].values[0] = 7;
    noteTableChanges(t.app);
    const JournalContents read = readJournal(readAll(journalPath()), kUid);
    EXPECT_EQ(read.status, JournalContents::Status::Whole);
    EXPECT_TRUE(sameTable(read.table, *t.app.table));
}

TEST_F(Recovery, NoRemovesTheJournal) {
    crashedRun([](DataTable& t) { t[1].values[0] = 5; });
    test::TestApp t;
    useRecoveryFolder(t.app, folder, kUid);
    t.desktop.messageAnswers = {IDNO};
    offerRecovery(t.app);
    // 1 is the value the table starts with; the 5 of the crashed run must not show up.
    EXPECT_EQ((*t.app.table)[1].values[0], 1);
    EXPECT_FALSE(tableModified(t.app));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"zepo"});
    EXPECT_FALSE(std::filesystem::exists(journalPath()));
}

TEST_F(Recovery, SaveNewAndACleanEndRemoveTheJournalAndNothingIsAskedThen) {
    struct Case {
        const char* name;
        std::function<void(test::TestApp&)> end;
    };
    const std::vector<Case> cases = {
        {"a save",
         [this](test::TestApp& t) {
             t.desktop.fileAnswers.push_back(dir.file("a.txt"));
             saveTable(t.app);
         }},
        {"Neu",
         [](test::TestApp& t) {
             t.desktop.messageAnswers = {IDNO};
             if (mayLeaveTable(t.app, Leaving::ForNew)) markTableSaved(t.app);
         }},
        {"a clean end", [](test::TestApp& t) { leaveCleanly(t.app); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        (*t.app.table)[1].values[0] = 5;
        // tableModified does more than answer here: the cell was set directly and noteTableChanges
        // is not called, yet the journal must exist afterwards.
        ASSERT_TRUE(tableModified(t.app));
        ASSERT_TRUE(std::filesystem::exists(journalPath()));
        c.end(t);
        EXPECT_FALSE(std::filesystem::exists(journalPath()));

        test::TestApp next;
        useRecoveryFolder(next.app, folder, kUid);
        offerRecovery(next.app);
        EXPECT_TRUE(next.desktop.messages.empty());
    }
}

TEST_F(Recovery, ADamagedJournalRestoresWhatIsWholeAndSaysSo) {
    crashedRun([](DataTable& t) { t[1].values[0] = 5; });
    {
        std::ofstream tail(journalPath(), std::ios::binary | std::ios::app);
        tail << "garbage after the last record";
    }
    test::TestApp t;
    useRecoveryFolder(t.app, folder, kUid);
    t.desktop.messageAnswers = {IDYES};
    offerRecovery(t.app);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_NE(t.desktop.messages[0].text.find(cp1252("beschädigt")), std::string::npos);
    EXPECT_EQ((*t.app.table)[1].values[0], 5);
    // The garbage is cut off, so that what is journaled from now on can be read.
    (*t.app.table)[1].values[1] = 6;
    noteTableChanges(t.app);
    const JournalContents read = readJournal(readAll(journalPath()), kUid);
    EXPECT_EQ(read.status, JournalContents::Status::Whole);
    EXPECT_EQ(read.table[1].values[1], 6);
}

TEST_F(Recovery, AJournalNotOursIsSetAsideWithAMessage) {
    std::string newer = journalHeader(kUid);
    newer[8] = 9;
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"another user's", journalHeader(kUid + 1) + std::string(40, 'x'),
         "gehört einem anderen Benutzer"},
        {"no journal at all", "#!/bin/sh\nrm -rf ~\n",
         "ist keine Wiederherstellungsdatei von ZEPO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder, since the one before leaves its journal and an
        // .ignored-1 file behind, and the name checked below ends in -1.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            std::ofstream out(journalPath(), std::ios::binary);
            out << c.bytes;
        }
        test::TestApp t;
        useRecoveryFolder(t.app, folder, kUid);
        offerRecovery(t.app);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_NE(t.desktop.messages[0].text.find(cp1252(Utf8View(c.why))), std::string::npos);
        EXPECT_EQ((*t.app.table)[1].values[0], 1);
        EXPECT_FALSE(tableModified(t.app));
        EXPECT_FALSE(std::filesystem::exists(journalPath()));
        // The foreign file is kept under another name with its bytes unchanged, which frees the
        // usual name for this run's own journal.
        EXPECT_EQ(readAll(journalPath() + ".ignored-1"), c.bytes);
        // This run journals as usual.
        (*t.app.table)[1].values[0] = 2;
        EXPECT_TRUE(tableModified(t.app));
        EXPECT_EQ(readJournal(readAll(journalPath()), kUid).table[1].values[0], 2);
    }
}

TEST_F(Recovery, AnUnwritableFolderIsSaidOnceAndTheProgramWorksOn) {
    { std::ofstream file(dir.file("a-file")); }
    test::TestApp t;
    useRecoveryFolder(t.app, dir.file("a-file/zepo"), kUid);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text,
              cp1252("Der Ordner\n") + dir.file("a-file/zepo") +
                  cp1252("\nist nicht beschreibbar: nach einem Absturz können ungesicherte "
                         "Daten nicht wiederhergestellt werden."));
    offerRecovery(t.app);
    (*t.app.table)[1].values[0] = 2;
    EXPECT_TRUE(tableModified(t.app));
    // Neither the offer, nor a change, nor this further call may add a second message.
    reportRecoveryOff(t.app);
    EXPECT_EQ(t.desktop.messages.size(), 1u);
}

}  // namespace
}  // namespace zepo
