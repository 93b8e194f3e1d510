// The session manager's request before a logout or shutdown: the unsaved-data question where
// the manager lets the program ask, the journal on the disk where it does not.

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
#include "platform/text_encoding.h"
#include "table/editor_fixture.h"
#include "temp_dir.h"

namespace zepo {
namespace {

/// A session manager that lets the program talk to the user or not, and notes the answers.
struct ScriptedSessionEnd : SessionEndRequest {
    explicit ScriptedSessionEnd(bool interactionAllowed) : allowed(interactionAllowed) {}
    // Each call is counted, so a test can tell a refused question from one that was not put at
    // all.
    bool allowsInteraction() override {
        ++asked;
        return allowed;
    }
    void release() override { ++released; }
    void cancel() override { ++cancelled; }

    bool allowed;
    int asked = 0;
    int released = 0;
    int cancelled = 0;
};

// Binary mode keeps the bytes as they are on the disk. A file that cannot be opened gives an empty
// string, so a missing journal shows up later as empty contents, not as an exception here.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string kQuestion =
    cp1252("Die Tabelle enthält ungesicherte Änderungen.\n\nVor dem Beenden sichern?");

// The members are initialised in the order they stand: folder needs dir, and journal needs folder.
// GoogleTest builds a new fixture for each test, but the passes of a loop inside one test share
// the editor and the journal.
struct SessionEnd : ::testing::Test {
    test::TempDir dir;
    std::string folder = dir.file("zepo");
    std::string journal = folder + "/recovery.journal";
    test::EditorFixture f;

    void SetUp() override { useRecoveryFolder(f.app, folder, currentUserId()); }
    JournalContents onDisk() const { return readJournal(readAll(journal), currentUserId()); }
};

TEST_F(SessionEnd, WithNothingUnsavedNothingIsAskedOrKept) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        ScriptedSessionEnd request(allowed);
        answerSessionEnd(f.app, request);
        EXPECT_EQ(request.asked, 0);  // the manager need not wait for this program
        EXPECT_EQ(request.cancelled, 0);
        EXPECT_TRUE(f.t.desktop.messages.empty());
        EXPECT_FALSE(std::filesystem::exists(journal));
    }
}

TEST_F(SessionEnd, WhereTheUserMayBeAskedTheQuestionDecides) {
    struct Case {
        const char* name;
        int answer;
        bool saved;
        bool cancelled;
    };
    const std::vector<Case> cases = {
        {"Ja saves", IDYES, true, false},
        {"Abbrechen cancels the end", IDCANCEL, false, true},
        {"Nein ends, the journal kept", IDNO, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first three letters of the case name make a file name of its own for each pass
        // ("Abb.txt", "Nei.txt"), so the file saved under "Ja" cannot be taken for one saved by a
        // later pass.
        const std::string file = dir.file(std::string(c.name).substr(0, 3) + ".txt");
        (*f.app.table)[1].values[0] = 0.1 + 0.2;  // not yet noted
        f.t.desktop.messages.clear();
        f.t.desktop.messageAnswers = {c.answer};
        // Used up only by the answer "Ja", which goes on to the file dialog; the assignment in the
        // next pass replaces an answer left over.
        f.t.desktop.fileAnswers = {file};
        ScriptedSessionEnd request(true);
        answerSessionEnd(f.app, request);
        ASSERT_EQ(f.t.desktop.messages.size(), 1u);
        EXPECT_EQ(f.t.desktop.messages[0].text, kQuestion);
        // Once the user has been asked, the manager is released exactly once, after a cancelled
        // end too.
        EXPECT_EQ(request.released, 1);
        EXPECT_EQ(request.cancelled, c.cancelled ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(file), c.saved);
        EXPECT_EQ(tableModified(f.app), !c.saved);
        EXPECT_EQ(std::filesystem::exists(journal), !c.saved);
        // 0.1 + 0.2 is 0.30000000000000004 as a double, so exact equality fails if the journal
        // rounds the value to 0.3.
        if (!c.saved) {
            EXPECT_EQ(onDisk().table[1].values[0], 0.1 + 0.2);
        }
        // Back to a saved table with 1 in the cell. Without this the next pass would write the
        // value that is already there, and there would be no change to ask about.
        markTableSaved(f.app);
        (*f.app.table)[1].values[0] = 1;
        noteTableChanges(f.app);
        markTableSaved(f.app);
    }
}

TEST_F(SessionEnd, WhereNobodyMayBeAskedTheJournalKeepsEverything) {
    struct Case {
        const char* name;
        std::function<void(test::EditorFixture&)> change;
    };
    const std::vector<Case> cases = {
        {"a change not yet noted",
         [](test::EditorFixture& t) { (*t.app.table)[1].values[7] = 0.25; }},
        {"a value typed, not committed",
         [](test::EditorFixture& t) {
             t.place(0, 0, 7, 1);
             editorCharacter(t.app, 0x1B);
             t.type("0.25");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(f);
        ScriptedSessionEnd request(false);
        answerSessionEnd(f.app, request);
        EXPECT_TRUE(f.t.desktop.messages.empty());
        EXPECT_EQ(request.released, 0);
        EXPECT_EQ(request.cancelled, 0);
        const JournalContents read = onDisk();
        EXPECT_EQ(read.status, JournalContents::Status::Whole);
        // The journal holds an uncommitted entry as the input line, not as a cell. Where that line
        // is empty, the value must stand in column 1, row 7.
        const bool typed = !read.input.empty();
        EXPECT_EQ(typed ? std::stod(read.input.text.str()) : read.table[1].values[7], 0.25);
        EXPECT_EQ(inputLinePending(f.app), typed);
        // The program goes on: nothing was saved, nothing given up.
        EXPECT_TRUE(unsavedData(f.app));
        // Escape drops the typed line and the mark clears the flag, so the next case starts with
        // nothing pending.
        editorCharacter(f.app, 0x1B);
        markTableSaved(f.app);
    }
}

}  // namespace
}  // namespace zepo
