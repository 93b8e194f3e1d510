// The editor's input line in the recovery journal: a value typed and not committed survives a
// crash, comes back in the input line at its cell (not in the table), and is cleared from the
// journal when it is committed or discarded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/journal_file.h"
#include "files/recovery_journal.h"
#include "files/recovery_start.h"
#include "files/unsaved_table.h"
#include "journal_bytes.h"
#include "platform/virtual_keys.h"
#include "table/editor_fixture.h"
#include "temp_dir.h"

namespace zepo {
namespace {

using test::EditorFixture;

const uint32_t kUid = currentUserId();

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds the value that is used both as a record to write and as the result expected from reading.
PendingInput pending(int column, int row, const char* text) {
    PendingInput p;
    p.column = static_cast<int16_t>(column);
    p.row = static_cast<int16_t>(row);
    p.text = text;
    return p;
}

using test::framed;

// Lays out an input record's payload by hand: the byte 2, one byte for the column, the row as two
// bytes with the low one first, then the text. Row 1000 becomes E8 03. No range is checked, so
// that impossible cells can be built.
std::string inputPayload(int column, int row, const std::string& text) {
    std::string p;
    p.push_back('\2');
    p.push_back(static_cast<char>(column));
    p.push_back(static_cast<char>(row & 0xFF));
    p.push_back(static_cast<char>((row >> 8) & 0xFF));
    return p + text;
}

// Input records follow a table in the journal, so the tests start from a header and the records of
// one complete table.
std::string tableJournal() {
    test::TestApp t;
    std::string bytes = journalHeader(kUid);
    appendTableRecords(bytes, *t.app.table);
    return bytes;
}

// Each input record replaces the one before it, whichever cell it names, and an empty one clears
// the line. After "4" and then "4.2" at the same cell, "4.2" is pending; after "4" and an empty
// record, nothing is.
TEST(JournalInputRecord, TheLastRecordSaysWhatThePendingLineIs) {
    struct Case {
        const char* name;
        std::vector<PendingInput> records;
        PendingInput expected;
    };
    const std::vector<Case> cases = {
        {"none written", {}, {}},
        {"one line", {pending(2, 17, "4,25")}, pending(2, 17, "4,25")},
        {"the last row of F, 79 bytes",
         {pending(6, 999, std::string(79, '7').c_str())},
         pending(6, 999, std::string(79, '7').c_str())},
        {"a formula as typed", {pending(0, 0, "2*pi+sin(0.5)")}, pending(0, 0, "2*pi+sin(0.5)")},
        {"typed on", {pending(1, 3, "4"), pending(1, 3, "4.2")}, pending(1, 3, "4.2")},
        {"another cell", {pending(1, 3, "4"), pending(3, 8, "9")}, pending(3, 8, "9")},
        {"committed or discarded", {pending(1, 3, "4"), PendingInput{}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = tableJournal();
        for (const PendingInput& p : c.records)
            appendInputRecord(bytes, p);
        const JournalContents read = readJournal(bytes, kUid);
        EXPECT_EQ(read.status, JournalContents::Status::Whole);
        // Replaced and clearing records still count: a table followed by "4" and an empty record
        // gives kColumnCount + 2.
        EXPECT_EQ(read.records, kColumnCount + static_cast<int>(c.records.size()));
        EXPECT_TRUE(read.input == c.expected) << read.input.text.str();
        if (!c.expected.empty()) {
            EXPECT_EQ(read.input.column, c.expected.column);
            EXPECT_EQ(read.input.row, c.expected.row);
        }
    }
}

// The bad records carry a correct checksum, so they must be refused for their content. Reading
// stops in front of them and keeps what came before.
TEST(JournalInputRecord, RecordsThatCannotBeRightEndTheJournalBeforeThem) {
    struct Case {
        const char* name;
        std::string payload;
    };
    // Column 7, row 1000 and 80 bytes are each one past the last valid value: 6, 999 and 79. The
    // literal with the NUL is split because "\02" would be read as a single escape, and its length
    // is given because the NUL would otherwise end it. The last case loses the high byte of the
    // row.
    const std::vector<Case> cases = {
        {"column 7", inputPayload(7, 0, "1")},
        {"row 1000", inputPayload(1, 1000, "1")},
        {"a NUL in the text", inputPayload(1, 0,
                                           std::string("1\0"
                                                       "2",
                                                       3))},
        {"80 bytes of text", inputPayload(1, 0, std::string(80, '1'))},
        {"too short for the cell", inputPayload(1, 0, "").substr(0, 3)},
    };
    std::string good = tableJournal();
    appendInputRecord(good, pending(1, 4, "8"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JournalContents read = readJournal(good + framed(c.payload), kUid);
        EXPECT_EQ(read.status, JournalContents::Status::Damaged);
        // The whole part ends exactly where the bad record begins, so its frame is not counted
        // either.
        EXPECT_EQ(read.wholeBytes, good.size());
        EXPECT_TRUE(read.input == pending(1, 4, "8"));
    }
}

// [SECTION] The line as the editor holds it, journaled while the program runs

struct InputLineJournal : ::testing::Test {
    test::TempDir dir;
    std::string folder = dir.file("zepo");
    std::string journal = folder + "/recovery.journal";

    JournalContents onDisk() const { return readJournal(readAll(journal), kUid); }
    /// A run that types text into the cell at the cursor placed so, journals it and dies
    /// without a clean end; the cell's stored value.
    double crashWhileTyping(int firstRow, int firstYColumn, int cursorRow, int cursorColumn,
                            const char* text) {
        EditorFixture crashed;
        useRecoveryFolder(crashed.app, folder, kUid);
        crashed.place(firstRow, firstYColumn, cursorRow, cursorColumn);
        const EditorView& v = crashed.view;
        // Read before typing, so that the caller can later show that the cell did not take the
        // typed text.
        const double stored = (*crashed.app.table)[v.currentColumn].values[v.currentRow];
        // Escape empties the input line, so the text does not get appended to whatever the line
        // held at this cell.
        editorCharacter(crashed.app, 0x1B);
        crashed.type(text);
        noteTableChanges(crashed.app);
        return stored;
    }
};

// A line that is still being typed appears in the journal with its cell. Once it is committed,
// emptied or left with the cursor, the journal must hold no line, and only Return changes the
// cell.
TEST_F(InputLineJournal, TypedCommittedAndDiscardedLinesReachTheJournal) {
    struct Case {
        const char* name;
        std::function<void(EditorFixture&)> act;
        PendingInput expected;
        double cellAfter;  ///< column B, row 2
    };
    const std::vector<Case> cases = {
        {"typed", [](EditorFixture& f) { f.type("4,25"); }, pending(2, 2, "4,25"), 0},
        {"typed and corrected",
         [](EditorFixture& f) {
             f.type("4,259");
             // The backspace takes off the 9, which leaves "4,25".
             editorCharacter(f.app, 0x08);
         },
         pending(2, 2, "4,25"), 0},
        {"committed with Return", [](EditorFixture& f) { f.enter("4,25"); }, {}, 4.25},
        {"emptied with Escape",
         [](EditorFixture& f) {
             f.type("4,25");
             editorCharacter(f.app, 0x1B);
         },
         {},
         0},
        {"left by moving on",
         [](EditorFixture& f) {
             f.type("4,25");
             editorKeyDown(f.app, VK_UP);
         },
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        EditorFixture f;
        useRecoveryFolder(f.app, folder, kUid);
        (*f.app.table)[1].values[0] = 5;  // an unsaved change, so that the journal stays
        noteTableChanges(f.app);
        f.place(0, 0, 2, 2);  // column B, row 2
        editorCharacter(f.app, 0x1B);
        // Journaled before the action, so that the state afterwards comes from the action and not
        // from placing the cursor.
        noteTableChanges(f.app);
        c.act(f);
        noteTableChanges(f.app);
        const JournalContents read = onDisk();
        EXPECT_EQ(read.status, JournalContents::Status::Whole);
        EXPECT_TRUE(read.input == c.expected) << read.input.text.str();
        // Compared for cleared lines too: the cell must then be the one of a default PendingInput,
        // not the last cell typed in.
        EXPECT_EQ(read.input.column, c.expected.column);
        EXPECT_EQ(read.input.row, c.expected.row);
        EXPECT_EQ(read.table[2].values[2], c.cellAfter);
        EXPECT_EQ(read.table[1].values[0], 5);
    }
}

// A pending line is enough to keep a journal even when the table is unchanged. When neither a line
// nor a change is left, the file goes.
TEST_F(InputLineJournal, ALineTypedAfterASaveStartsAJournalAndGoesWithIt) {
    EditorFixture f;
    useRecoveryFolder(f.app, folder, kUid);
    f.place(0, 0, 1, 1);
    editorCharacter(f.app, 0x1B);
    f.type("7");
    noteTableChanges(f.app);
    EXPECT_FALSE(tableModified(f.app));  // the table itself is as saved
    EXPECT_TRUE(onDisk().input == pending(1, 1, "7"));

    // Discarded, nothing is left to restore.
    editorCharacter(f.app, 0x08);
    noteTableChanges(f.app);
    EXPECT_FALSE(std::filesystem::exists(journal));

    // A journal started afresh (after a save, say) takes the pending line along.
    f.type("8");
    (*f.app.table)[3].values[0] = 2;
    noteTableChanges(f.app);
    // Saving removes the journal although "8" is still uncommitted. The next noteTableChanges must
    // start a new one for the line alone, or a crash after the save would lose it.
    markTableSaved(f.app);
    EXPECT_FALSE(std::filesystem::exists(journal));
    noteTableChanges(f.app);
    EXPECT_TRUE(onDisk().input == pending(1, 1, "8"));
}

TEST_F(InputLineJournal, AfterACrashTheLineComesBackAtItsCellNotCommitted) {
    struct Case {
        const char* name;
        // The cell follows from the scroll position plus the cursor: first row 510 and cursor row
        // 7 give row 517, first Y column 3 and cursor column 1 give column 4, which is D.
        int firstRow, firstYColumn, cursorRow, cursorColumn;
        int column, row;  ///< the cell
    };
    const std::vector<Case> cases = {
        {"X, row 0", 0, 0, 0, 0, 0, 0},
        {"B, row 2", 0, 0, 2, 2, 2, 2},
        {"D, row 517, scrolled there", 510, 3, 7, 1, 4, 517},
        {"F, the last row", 982, 4, 17, 2, 6, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        // The run ends with "4,000777" typed but not committed, and returns what the cell held
        // before.
        const double stored =
            crashWhileTyping(c.firstRow, c.firstYColumn, c.cursorRow, c.cursorColumn, "4,000777");
        EditorFixture f;
        useRecoveryFolder(f.app, folder, kUid);
        f.t.desktop.messageAnswers = {IDYES};
        offerRecovery(f.app);
        ASSERT_EQ(f.t.desktop.messages.size(), 1u);
        EXPECT_EQ(f.view.inputLine.str(), "4,000777");
        EXPECT_EQ(f.view.currentColumn, c.column);
        EXPECT_EQ(f.view.currentRow, c.row);
        EXPECT_EQ(f.view.firstRow + f.view.cursorRow, c.row);
        // X stays column 0 however far the Y columns are scrolled, so the sum applies to the other
        // columns alone.
        EXPECT_EQ(c.column == 0 ? 0 : f.view.firstYColumn + f.view.cursorColumn, c.column);
        // The restored line must not reach the table by itself: the cell still holds its old value
        // until Return is pressed.
        EXPECT_EQ((*f.app.table)[c.column].values[c.row], stored);
        EXPECT_TRUE(inputLinePending(f.app));

        // The question covers it, and Return puts it into its cell.
        f.t.desktop.messageAnswers = {IDCANCEL};
        // The line counts as unsaved work, so leaving asks, and Cancel keeps the program open.
        // This is the second message, after the recovery question.
        EXPECT_FALSE(mayLeaveTable(f.app, Leaving::Program));
        EXPECT_EQ(f.t.desktop.messages.size(), 2u);
        editorKeyDown(f.app, VK_RETURN);
        // The line keeps its decimal comma as typed; committing it turns "4,000777" into the
        // number 4.000777.
        EXPECT_EQ((*f.app.table)[c.column].values[c.row], 4.000777);
        noteTableChanges(f.app);
        const JournalContents read = onDisk();
        EXPECT_TRUE(read.input.empty());
        EXPECT_EQ(read.table[c.column].values[c.row], 4.000777);
        markTableSaved(f.app);
    }
}

#ifndef _WIN32
// A link in the journal's place is a POSIX hazard; the Windows journal does not watch for it.
TEST_F(InputLineJournal, RestoredIntoAFreshJournalTheLineIsKept) {
    // Cursor row 3 and column 1 with nothing scrolled, hence the cell (1, 3) expected at the end.
    crashWhileTyping(0, 0, 3, 1, "12");
    // Something else put in the journal's place during the question: it is not written to,
    // and the fresh journal must hold the line again.
    EditorFixture f;
    useRecoveryFolder(f.app, folder, kUid);
    const std::string elsewhere = dir.file("elsewhere");
    std::ofstream(elsewhere) << "not a journal";
    // The swap happens while the question is open, after the line has been read from the old
    // journal and before the answer is carried out.
    f.t.desktop.whileMessageOpen = [&] {
        std::filesystem::remove(journal);
        std::filesystem::create_symlink(elsewhere, journal);
        f.t.desktop.whileMessageOpen = nullptr;
    };
    f.t.desktop.messageAnswers = {IDYES};
    offerRecovery(f.app);
    EXPECT_EQ(readAll(elsewhere), "not a journal");
    EXPECT_FALSE(std::filesystem::is_symlink(journal));
    EXPECT_EQ(f.view.inputLine.str(), "12");
    // No noteTableChanges is called in this test after the restore, so offerRecovery itself must
    // have written the line into the fresh journal.
    EXPECT_TRUE(onDisk().input == pending(1, 3, "12"));
    markTableSaved(f.app);
}
#endif

}  // namespace
}  // namespace zepo
