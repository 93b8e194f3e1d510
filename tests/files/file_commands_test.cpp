/*
 * Drives saving, loading and deleting of data files, either through dispatchCommand or directly
 * through saveDataFile and loadDataFile, against files in a temporary folder. Answers to file
 * dialogs and message boxes are queued on a scripted desktop before a command runs, and what the
 * command asked for is read back from that desktop afterwards. The checks compare the messages,
 * the names and bytes on the disk, and the current path and title in app.files. Hosts and desktops
 * defined here add a record of captions, pointer changes and message order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "app/program_services.h"
#include "diagram/diagram_setup.h"
#include "files/file_commands.h"
#include "files/settings_profile.h"
#include "files/temp_dir.h"
#include "model/diagram_settings.h"
#include "model/point_list.h"
#include "platform/text_encoding.h"
#include "platform/utf8_path.h"
#include "support/test_support.h"
#include "table/point_transfer.h"
#include "table/table_allocation.h"

namespace zepo {
namespace {

using test::fixture;
using test::readBytes;
using test::TempDir;
using test::TestApp;
using test::writeBytes;

/// Records the plotter's caption.
struct CaptionHost : WindowHost {
    // Each caption is stored as a string of its own, so the record does not depend on how long the
    // view passed in stays valid.
    std::vector<std::string> captions;
    void setPlotterCaption(Cp1252View caption) override { captions.emplace_back(caption.bytes()); }
};

/// Records every change of the pointer.
struct CursorDesktop : test::ScriptedDesktop {
    // The override records and does not forward to ScriptedDesktop, so a test with this desktop
    // must look here for the pointer's state.
    std::vector<bool> cursor;
    void setWaitCursor(bool on) override { cursor.push_back(on); }
};

// One "save as" writes two files: the points under the chosen name and the profile under the same
// stem with the extension ZEP. Both are compared as raw bytes, so a change of line ends, number
// format or key order shows up against the golden files.
TEST(SaveCommand, TheStartUpParabolaAndItsProfileByteForByte) {
    TempDir dir;
    TestApp t;
    CaptionHost host;
    t.app.setWindowHost(&host);
    const std::string path = dir.file("PARABEL.TXT");
    t.desktop.fileAnswers.push_back(path);
    dispatchCommand(t.app, CmdSaveAs);
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_EQ(readBytes(path), readBytes(fixture("parabel_golden.txt")));
    EXPECT_EQ(readBytes(dir.file("PARABEL.ZEP")), readBytes(fixture("parabel_golden.zep")));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"PARABEL.TXT", "PARABEL.ZEP"}));
    EXPECT_EQ(t.app.files.currentPath, path);
    EXPECT_EQ(t.app.files.currentTitle, "PARABEL.TXT");
    EXPECT_EQ(host.captions, std::vector<std::string>{"PARABEL.TXT"});
}

// No file answers are queued, so each command gets no file and must end there without a message.
// What is checked is the request each one made, in the order of the dispatches.
TEST(FileCommands, TheDialogsAskedFor) {
    TestApp t;
    t.app.files.currentTitle = "VERSUCH.TXT";
    dispatchCommand(t.app, CmdLoad);
    dispatchCommand(t.app, CmdSaveAs);
    dispatchCommand(t.app, CmdDelete);
    // An assertion that stops the test, because the references below index the first three
    // requests.
    ASSERT_EQ(t.desktop.fileRequests.size(), 3u);
    const FileDialogRequest& load = t.desktop.fileRequests[0];
    EXPECT_EQ(load.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(load.title, "Laden ...");
    // String 1, then the CSV tables that "Tabelle exportieren ..." writes.
    EXPECT_EQ(load.filter,
              "Text-Dateien (*.TXT)|*.txt|ASCII-Dateien (*.ASC)|*.asc|Dateien der PORBE "
              "(*.TAB)|*.tab|CSV-Dateien (*.CSV)|*.csv|");
    EXPECT_EQ(load.filterIndex, 1);
    EXPECT_EQ(load.initialName, "VERSUCH.TXT");
    EXPECT_EQ(load.defaultExtension, "TXT");
    EXPECT_TRUE(load.mustExist);
    const FileDialogRequest& save = t.desktop.fileRequests[1];
    EXPECT_EQ(save.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(save.title, "Sichern als ...");
    EXPECT_EQ(save.filter, "Zweispaltig (*.TXT)|*.txt|");
    EXPECT_EQ(save.filterIndex, 1);
    EXPECT_EQ(save.initialName, "VERSUCH.TXT");
    EXPECT_EQ(save.defaultExtension, "TXT");
    EXPECT_FALSE(save.mustExist);
    const FileDialogRequest& remove = t.desktop.fileRequests[2];
    EXPECT_EQ(remove.kind, FileDialogRequest::Kind::Open);
    // The request carries cp1252 text while this source is UTF-8, so the expected title with its
    // umlaut is converted before comparing.
    EXPECT_EQ(remove.title, cp1252("Löschen ..."));
    EXPECT_EQ(remove.filter, "");
    EXPECT_EQ(remove.initialName, "*.*");
    EXPECT_EQ(remove.defaultExtension, "*");
    EXPECT_TRUE(remove.mustExist);
    EXPECT_TRUE(t.desktop.messages.empty());
}

TEST(SaveCommand, NothingToWriteIsSilent) {
    TempDir dir;
    {
        SCOPED_TRACE("Sichern right after start: no current path");
        TestApp t;
        dispatchCommand(t.app, CmdSave);
        EXPECT_TRUE(t.desktop.messages.empty());
    }
    {
        SCOPED_TRACE("an empty point list");
        TestApp t;
        // Emptying the point list alone would leave the old rows in the table, so the two are
        // brought into step before the save.
        t.app.currentPoints->count = 0;
        pointsToTable(t.app);  // as every change of the points puts them into the table
        t.desktop.fileAnswers.push_back(dir.file("leer.txt"));
        dispatchCommand(t.app, CmdSaveAs);
        EXPECT_TRUE(t.desktop.messages.empty());
        EXPECT_TRUE(dir.names().empty());
        EXPECT_EQ(t.app.files.currentTitle, "PARABEL.TXT");  // the save counts as failed
        EXPECT_TRUE(t.app.files.currentPath.empty());
    }
}

// The question decides whether the old bytes survive: Cancel leaves the file alone and writes no
// profile, OK replaces the file and adds the profile beside it.
TEST(SaveCommand, TheOverwriteQuestion) {
    TempDir dir;
    const std::string path = dir.file("alt.txt");
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        // Written anew in each round, so that there is a file to ask about and its old content is
        // known.
        writeBytes(path, "1 2\n");
        TestApp t;
        t.app.files.currentPath = path;
        t.desktop.messageAnswers.push_back(answer);
        dispatchCommand(t.app, CmdSave);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].text,
                  cp1252("Soll die Datei\n") + path + cp1252("\nüberschrieben werden?"));
        EXPECT_EQ(t.desktop.messages[0].caption, "ZEPO");
        EXPECT_EQ(t.desktop.messages[0].flags, MB_OKCANCEL | MB_ICONSTOP);
        if (answer == IDCANCEL) {
            EXPECT_EQ(readBytes(path), "1 2\n");
            EXPECT_EQ(dir.names(), std::vector<std::string>{"alt.txt"});
        } else {
            // The first row is 8 characters, a tab, 8 characters and CR LF, which makes the 19
            // bytes compared here.
            EXPECT_EQ(readBytes(path).substr(0, 19), "1.000000\t1.000000\r\n");
            // The names are expected in byte order, where the capital Z of "ZEP" comes before the
            // small t of "txt".
            EXPECT_EQ(dir.names(), (std::vector<std::string>{"alt.ZEP", "alt.txt"}));
        }
    }
    {
        // This block relies on the file the loop left at the path. A cancelled "save as" must not
        // adopt the chosen name, so the current path stays as empty as it was at the start.
        SCOPED_TRACE("Sichern als over an existing file, cancelled: the name stays");
        TestApp t;
        t.desktop.fileAnswers.push_back(path);
        t.desktop.messageAnswers.push_back(IDCANCEL);
        const std::string before = readBytes(path);
        dispatchCommand(t.app, CmdSaveAs);
        EXPECT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(readBytes(path), before);
        EXPECT_TRUE(t.app.files.currentPath.empty());
    }
}

// Title, path and caption may change only once the file has been written. A failure therefore
// leaves the start-up title, an empty path and no caption call, and the hourglass is off again.
TEST(SaveCommand, AFailedWriteIsReportedAndKeepsTheName) {
    TempDir dir;
    TestApp t;
    CaptionHost host;
    t.app.setWindowHost(&host);
    // The file does not exist yet, so no overwrite question comes first and the report is the one
    // message.
    const std::string path = dir.file("fehlt/neu.txt");  // no such folder
    t.desktop.fileAnswers.push_back(path);
    dispatchCommand(t.app, CmdSaveAs);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text,
              "Die Datei\n" + path + "\nkonnte nicht geschrieben werden.");
    EXPECT_EQ(t.desktop.messages[0].caption, "ZEPO");
    EXPECT_EQ(t.desktop.messages[0].flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(t.app.files.currentTitle, "PARABEL.TXT");
    EXPECT_TRUE(t.app.files.currentPath.empty());
    EXPECT_TRUE(host.captions.empty());
    EXPECT_FALSE(t.desktop.waitCursor);

    // "Sichern" to a path that has become unwritable says so too.
    t.app.files.currentPath = dir.path();      // a folder, not a file
    t.desktop.messageAnswers.push_back(IDOK);  // the overwrite question
    dispatchCommand(t.app, CmdSave);
    // One report from the first part, then the overwrite question, since the folder exists under
    // that path, then the second report: three in total, with the last at index 2.
    ASSERT_EQ(t.desktop.messages.size(), 3u);
    EXPECT_EQ(t.desktop.messages[2].text,
              "Die Datei\n" + dir.path() + "\nkonnte nicht geschrieben werden.");
}

// The application is assembled by hand here so that it runs on the recording desktop. The points
// are taken from the table, so the table has to be allocated before tableToPoints.
TEST(SaveCommand, TheHourglassWhileWriting) {
    TempDir dir;
    ManualClock clock;
    CursorDesktop desktop;
    AppState app(clock, desktop, buildProgramServices);
    initDiagramSettings(app);
    allocateTable(app);
    tableToPoints(app);
    EXPECT_EQ(saveDataFile(app, dir.file("a.txt")), SaveResult::Written);
    // Exactly one switch on and one switch off: a nested or repeated hourglass would add entries
    // and fail the comparison.
    EXPECT_EQ(desktop.cursor, (std::vector<bool>{true, false}));
    // Cleared so that the load is judged by its own pair. It reads the file the save has just
    // written.
    desktop.cursor.clear();
    EXPECT_TRUE(loadDataFile(app, dir.file("a.txt")));
    EXPECT_EQ(desktop.cursor, (std::vector<bool>{true, false}));
}

/// Records the pointer's changes and the message boxes in the order they come.
struct EventDesktop : test::ScriptedDesktop {
    std::vector<std::string> events;
    void setWaitCursor(bool on) override { events.push_back(on ? "wait" : "normal"); }
    int showMessage(Cp1252View text, Cp1252View caption, int flags) override {
        // Recorded before the base class answers, so the entry stands where the box opens relative
        // to the pointer's changes.
        events.push_back("message");
        return ScriptedDesktop::showMessage(text, caption, flags);
    }
};

// A box shown while the hourglass is still on would give "wait", "message", "normal". The expected
// lists put "normal" first, on the failing ways out as well as the successful ones.
TEST(SaveCommand, EveryWayOutEndsTheHourglassBeforeAnyMessage) {
    TempDir dir;
    writeBytes(dir.file("leer.txt"), "");
    ManualClock clock;
    EventDesktop desktop;
    AppState app(clock, desktop, buildProgramServices);
    initDiagramSettings(app);
    allocateTable(app);
    tableToPoints(app);
    using Events = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void()> command;
        Events events;
    };
    // The cases share one application and one folder, and their order matters: the first writes
    // a.txt, which the third loads. Saving over a folder gives a single message here, the report,
    // because saveDataFile itself does not ask before overwriting; the question belongs to the
    // menu command.
    const Case cases[] = {
        {"a save", [&] { saveDataFile(app, dir.file("a.txt")); }, Events{"wait", "normal"}},
        {"a save over a folder", [&] { saveDataFile(app, dir.path()); },
         Events{"wait", "normal", "message"}},
        {"a load", [&] { loadDataFile(app, dir.file("a.txt")); }, Events{"wait", "normal"}},
        {"a load of a missing file", [&] { loadDataFile(app, dir.file("fehlt.txt")); },
         Events{"wait", "normal", "message"}},
        {"a load without data", [&] { loadDataFile(app, dir.file("leer.txt")); },
         Events{"wait", "normal", "message"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.events.clear();
        c.command();
        EXPECT_EQ(desktop.events, c.events);
    }
}

TEST(SaveCommand, SavedPointsLoadBack) {
    TempDir dir;
    TestApp t;
    PointList& p = *t.app.currentPoints;
    p.count = 3;
    const double xs[] = {-1.5, 1e-7, 123456.789};
    const double ys[] = {2.25, -0.0000006, 1e6};
    for (int i = 0; i < 3; ++i)
        p.x[i] = xs[i], p.y[i] = ys[i];
    pointsToTable(t.app);
    const std::string path = dir.file("drei.txt");
    ASSERT_EQ(saveDataFile(t.app, path), SaveResult::Written);
    EXPECT_EQ(readBytes(path),
              "-1.500000\t2.250000\r\n0.000000\t-0.000001\r\n123456.789000\t1000000.000000\r\n");
    // A second application, so the values checked below can only have come from the file.
    TestApp u;
    ASSERT_TRUE(loadDataFile(u.app, path));
    EXPECT_EQ(u.app.currentPoints->count, 3);
    // Exact comparison holds because the text 123456.789000 and this literal name the same decimal
    // number and so give the same double.
    EXPECT_EQ(u.app.currentPoints->x[2], 123456.789);
    EXPECT_EQ(u.app.currentPoints->y[1], -0.000001);
}

// One name in two encodings: files and paths use UTF-8, the title and the caption use cp1252.
// Mixing them up would show as a wrong caption or as a second, misnamed file after saving.
TEST(LoadCommand, CaptionTitleInCp1252AndThePathAsOnTheDisk) {
    TempDir dir;
    // On the disk the name is UTF-8, and so is the path the dialog gives; the caption speaks
    // cp1252.
    writeBytes(dir.file("Meßpunkte.txt"), "1 1\n2 4\n3 9\n");
    TestApp t;
    CaptionHost host;
    t.app.setWindowHost(&host);
    const std::string path = dir.file("Meßpunkte.txt");
    t.desktop.fileAnswers.push_back(pathFromUtf8(path));
    dispatchCommand(t.app, CmdLoad);
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_EQ(t.app.currentPoints->count, 3);
    EXPECT_EQ(t.app.files.currentTitle, cp1252("Meßpunkte.txt"));
    EXPECT_EQ(host.captions, std::vector<std::string>{cp1252("Meßpunkte.txt")});
    // No profile beside it: every setting at the profile's defaults.
    EXPECT_EQ(t.app.diagram.Titel, "Titel");
    EXPECT_EQ(t.app.formulaTexts.functionFormula, "(9,81/2)*x^2");
    // Saving under it writes both files under their UTF-8 names.
    t.desktop.messageAnswers.push_back(IDOK);
    dispatchCommand(t.app, CmdSave);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Meßpunkte.ZEP", "Meßpunkte.txt"}));
}

// Three rounds on one path: cancelled, confirmed, and already gone. Deleting removes the data file
// alone, while the profile beside it and the current path stay as they were.
TEST(DeleteCommand, AsksOnlyForAnExistingFileAndKeepsItsProfile) {
    TempDir dir;
    const std::string path = dir.file("weg.txt");
    writeBytes(path, "1 2\n");
    writeBytes(dir.file("weg.ZEP"), "[GRAF]\r\n");
    TestApp t;
    t.app.files.currentPath = path;
    t.desktop.fileAnswers.push_back(path);
    t.desktop.messageAnswers.push_back(IDCANCEL);
    dispatchCommand(t.app, CmdDelete);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text,
              cp1252("Soll die Datei\n") + path + cp1252("\ngelöscht werden?"));
    EXPECT_EQ(t.desktop.messages[0].flags, MB_OKCANCEL | MB_ICONSTOP);
    EXPECT_EQ(dir.names().size(), 2u);

    t.desktop.fileAnswers.push_back(path);
    // The queued answer was used up by the first round, so this round relies on the scripted
    // desktop answering OK when nothing is queued.
    dispatchCommand(t.app, CmdDelete);  // OK
    EXPECT_EQ(dir.names(), std::vector<std::string>{"weg.ZEP"});
    EXPECT_EQ(t.app.files.currentPath, path);

    t.desktop.fileAnswers.push_back(path);  // gone now: no question, no report
    dispatchCommand(t.app, CmdDelete);
    // One question each from the cancelled and the confirmed round, and none from the third, which
    // found no file.
    EXPECT_EQ(t.desktop.messages.size(), 2u);
}

}  // namespace
}  // namespace zepo
