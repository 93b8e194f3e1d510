/*
 * Checks the export of a table column to a text file and the import back, with a scripted desktop
 * in place of real dialogs. A test queues the file and message answers first, then runs the
 * command, and afterwards reads the requests and messages the desktop has recorded. The fixture
 * fills column C with recognisable negative values, so a row the import left alone can be told
 * from one it wrote. The last test uses the editor fixture instead and looks at what is drawn.
 */
#include "files/measured_value_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/temp_dir.h"
#include "platform/text_encoding.h"
#include "platform/utf8_path.h"
#include "state/app_state.h"
#include "support/test_support.h"
#include "table/editor_fixture.h"

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// ZEPO_FIXTURES_DIR is a string macro set by the build, so the fixtures are found from any working
// directory.
std::string datFixture(const std::string& name) {
    return std::string(ZEPO_FIXTURES_DIR) + "/dat/" + name;
}

/// Column C (index 3) holding -1, -2, ... in all 1000 rows, 7 of them counted, named "Alt" and
/// marked for drawing; the editor's current column.
void prepareColumnC(AppState& app) {
    Column& c = (*app.table)[3];
    // Row i holds -(i + 1), also beyond the count: row 4 still reading -5 after an import proves
    // that the import did not touch it.
    for (int i = 0; i < kMaxRows; ++i)
        c.values[i] = -(i + 1);
    c.count = 7;
    setColumnName(c, "Alt");
    c.plotMarker() = '#';
    app.editor.currentColumn = 3;
}

// Reads at most ten characters and stops at the first zero, so a name that fills its field cannot
// run on into other memory.
std::string nameOf(const Column& c) {
    return std::string(c.name, strnlen(c.name, 10));
}

// The order of the members matters: app and columnC are references into t, so t has to be
// constructed first. columnC stays column 3 even when a test moves the editor's current column
// elsewhere.
struct MeasuredValues : ::testing::Test {
    test::TestApp t;
    AppState& app = t.app;
    TempDir dir;
    Column& columnC = (*app.table)[3];

    void SetUp() override { prepareColumnC(app); }
    // Queues the path as the answer to the open dialog, then imports into the current column. The
    // result is true for a chosen file even if it held no usable values; a cancelled dialog gives
    // false.
    bool importFile(const std::string& path) {
        t.desktop.fileAnswers.push_back(pathFromUtf8(path));
        return importColumn(app);
    }
};

TEST_F(MeasuredValues, ExportWritesTheCountThenSixSignificantDigits) {
    const double values[] = {1.5, 2, 1e-7, 123456789};
    // Overwrites rows 0 to 3 only. The last two values force the exponent form, and 123456789 has
    // more than six digits, so it is written rounded as 1.23457e+08.
    std::copy(std::begin(values), std::end(values), columnC.values);
    columnC.count = 4;
    const std::string path = dir.file("C.DAT");
    t.desktop.fileAnswers.push_back(path);
    dispatchCommand(app, CmdExport);

    EXPECT_EQ(readBytes(path), "4\r\n1.5\r\n2\r\n1e-07\r\n1.23457e+08\r\n");
    // The same bytes serve as an import fixture, which ties the written format to the one that is
    // read.
    EXPECT_EQ(readBytes(path), readBytes(datFixture("MESS1.DAT")));
    ASSERT_EQ(t.desktop.fileRequests.size(), 1u);
    const FileDialogRequest& r = t.desktop.fileRequests[0];
    EXPECT_EQ(r.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(r.title, "Export");
    EXPECT_EQ(r.filter, cp1252("Meßwert-Dateien (*.DAT)|*.dat|"));
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.initialName, "Alt");
    EXPECT_EQ(r.defaultExtension, "DAT");
    EXPECT_FALSE(t.desktop.waitCursor);
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_EQ(columnC.count, 4);  // export changes nothing in the table

    // The next export proposes the name of the column it is called for.
    app.editor.currentColumn = 0;
    // An empty answer stands for a cancelled dialog. The request is recorded all the same, so the
    // proposed name can be checked without writing a file.
    t.desktop.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(exportColumn(app));
    EXPECT_EQ(t.desktop.fileRequests.back().initialName, "X-Achse");

    // The column's cp1252 name becomes a file name that the file system spells as UTF-8.
    setColumnName((*app.table)[0], cp1252("Meßwert").c_str());
    t.desktop.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(exportColumn(app));
    EXPECT_EQ(utf8Of(t.desktop.fileRequests.back().initialName), "Meßwert");
}

TEST_F(MeasuredValues, ExportOfAnEmptyColumnOpensNoDialog) {
    columnC.count = 0;
    EXPECT_FALSE(exportColumn(app));
    EXPECT_TRUE(t.desktop.fileRequests.empty());
    EXPECT_TRUE(t.desktop.messages.empty());
}

TEST_F(MeasuredValues, ExportAsksBeforeOverwritingAndReportsAFailedWrite) {
    const std::string path = dir.file("C.DAT");
    writeBytes(path, "alt");
    t.desktop.fileAnswers.push_back(path);
    // Cancelling the overwrite question ends the export with false and leaves the old bytes in
    // place.
    t.desktop.messageAnswers.push_back(IDCANCEL);
    EXPECT_FALSE(exportColumn(app));
    EXPECT_EQ(readBytes(path), "alt");
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text,
              cp1252("Soll die Datei\n") + path + cp1252("\nüberschrieben werden?"));
    EXPECT_EQ(t.desktop.messages[0].flags, MB_OKCANCEL | MB_ICONSTOP);

    t.desktop.fileAnswers.push_back(path);
    t.desktop.messageAnswers.push_back(IDOK);
    EXPECT_TRUE(exportColumn(app));
    // Eight bytes cover the count 7, the first value and the minus sign of the second: 3 + 4 + 1.
    EXPECT_EQ(readBytes(path).substr(0, 8), "7\r\n-1\r\n-");

    // The folder does not exist, so there is nothing to overwrite and no question comes first: the
    // third message is already the error.
    const std::string unwritable = dir.file("fehlt/C.DAT");
    t.desktop.fileAnswers.push_back(unwritable);
    EXPECT_FALSE(exportColumn(app));
    ASSERT_EQ(t.desktop.messages.size(), 3u);
    EXPECT_EQ(t.desktop.messages[2].text,
              "Die Datei\n" + unwritable + "\nkonnte nicht geschrieben werden.");
    EXPECT_EQ(t.desktop.messages[2].flags, MB_OK | MB_ICONSTOP);
    EXPECT_FALSE(t.desktop.waitCursor);
}

TEST_F(MeasuredValues, ImportFixtures) {
    struct Case {
        std::string name;
        std::string file;
        int count;                   ///< the column's count afterwards
        std::vector<double> values;  ///< rows 0.. afterwards (-(i + 1): kept from before)
        std::string columnName;
    };
    // The announced count decides the column's count, even if fewer values follow: short.dat gives
    // 3 although row 2 keeps its -3. Where no positive count can be read, count, rows and name all
    // stay, yet the import returns true and shows no message.
    const std::vector<Case> cases = {
        {"the exported file", "MESS1.DAT", 4, {1.5, 2, 1e-07, 123457000, -5}, "MESS1"},
        {"more values announced than follow: the rest keep theirs",
         "short.dat",
         3,
         {10, 20, -3, -4},
         "short"},
        {"unreadable tokens keep their rows, the next row reads on",
         "bad_tokens.dat",
         5,
         {1, -2, 3, 4, -5, -6},
         "bad_token"},
        {"line breaks only separate", "one_line.dat", 3, {7, 8, 9, -4}, "one_line"},
        {"a count of 0", "zero_count.dat", 7, {-1, -2}, "Alt"},
        {"a negative count", "negative_count.dat", 7, {-1, -2}, "Alt"},
        {"a text first", "text_header.dat", 7, {-1, -2}, "Alt"},
        {"an empty file", "empty.dat", 7, {-1}, "Alt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the column is reset each time; otherwise values and name
        // from the case before would pass for kept ones.
        prepareColumnC(app);
        EXPECT_TRUE(importFile(datFixture(c.file)));
        EXPECT_EQ(columnC.count, c.count);
        // Several lists go one row past the count, such as -5 in row 4 after four imported values,
        // to show that the rows behind the import are untouched.
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_DOUBLE_EQ(columnC.values[i], c.values[i]) << "row " << i;
        EXPECT_EQ(nameOf(columnC), c.columnName);
        EXPECT_EQ(columnC.plotMarker(), '#');
        EXPECT_FALSE(t.desktop.waitCursor);
    }
    EXPECT_TRUE(t.desktop.messages.empty());
}

TEST_F(MeasuredValues, ImportStopsAtTheTableCapacity) {
    EXPECT_TRUE(importFile(datFixture("count_1500.dat")));
    EXPECT_EQ(columnC.count, kMaxRows);
    EXPECT_EQ(columnC.values[0], 1);
    EXPECT_EQ(columnC.values[kMaxRows - 1], kMaxRows);
    // Column 4 is the neighbour that a write past row kMaxRows - 1 of column 3 could reach first.
    EXPECT_EQ((*app.table)[4].values[0], 0);  // nothing beyond the column
}

TEST_F(MeasuredValues, FullColumnComesBackWhole) {
    for (int i = 0; i < kMaxRows; ++i)
        columnC.values[i] = std::sqrt(i + 0.5) * 1e3;
    columnC.count = kMaxRows;
    const std::string path = dir.file("VOLL.DAT");
    t.desktop.fileAnswers.push_back(path);
    ASSERT_TRUE(exportColumn(app));
    // Imports into another column, so that column C keeps the unrounded values to compare with.
    app.editor.currentColumn = 5;
    ASSERT_TRUE(importFile(path));
    const Column& e = (*app.table)[5];
    EXPECT_EQ(e.count, kMaxRows);
    // Six significant digits round by at most 5e-6 of the value. Row 0 is about 707.10678 and
    // comes back as 707.107, off by 0.0002 where 0.0035 is allowed.
    for (int i = 0; i < kMaxRows; ++i)
        ASSERT_NEAR(e.values[i], columnC.values[i], 5e-6 * columnC.values[i]) << i;
    EXPECT_EQ(nameOf(e), "VOLL");
}

TEST_F(MeasuredValues, ColumnNameIsTheFileNameWithoutExtension) {
    struct Case {
        std::string name;
        std::string file;  ///< UTF-8 on disk
        int column;
        std::string columnName;  ///< cp1252
    };
    // The name ends at the first dot, not the last, and after nine characters. If nothing is left,
    // the column gets its default letter, C for column 3.
    const std::vector<Case> cases = {
        {"8.3 name", "MESS2.DAT", 3, "MESS2"},
        {"cut at the first dot", "Versuch.Nr2.dat", 3, "Versuch"},
        {"cut to the nine characters of the field", "Schwingungsdauer.dat", 3, "Schwingun"},
        {"umlauts in cp1252", "Meßreihe.dat", 3, cp1252("Meßreihe")},
        {"no extension", "WERTE", 3, "WERTE"},
        {"nothing before the dot: the default name", ".dat", 3, "C"},
        {"into X", "ZEIT.DAT", 0, "ZEIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepareColumnC(app);
        app.editor.currentColumn = static_cast<int16_t>(c.column);
        const std::string path = dir.file(c.file);
        // Plain line feeds are accepted too, although the export writes carriage return and line
        // feed. The 6 expected in row 1 shows that the chosen column received the data.
        writeBytes(path, "2\n5\n6\n");
        EXPECT_TRUE(importFile(path));
        EXPECT_EQ(nameOf((*app.table)[c.column]), c.columnName);
        EXPECT_EQ((*app.table)[c.column].values[1], 6);
        // Byte 11 of the name has to stay zero even after a file name longer than the field.
        EXPECT_EQ((*app.table)[c.column].name[11], 0);
    }
}

TEST_F(MeasuredValues, ImportDialogOpensWhereTheLastFileWas) {
    t.desktop.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(importColumn(app));
    EXPECT_EQ(columnC.count, 7);
    ASSERT_EQ(t.desktop.fileRequests.size(), 1u);
    // A copy, not a reference: the later imports append to fileRequests, which may move its
    // elements.
    FileDialogRequest r = t.desktop.fileRequests[0];
    EXPECT_EQ(r.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(r.title, "Import");
    EXPECT_EQ(r.filter, cp1252("Meßwert-Dateien (*.DAT)|*.dat|"));
    EXPECT_TRUE(r.mustExist);
    EXPECT_EQ(r.initialName, "");
    EXPECT_EQ(r.defaultExtension, "");
    EXPECT_EQ(r.initialDir, std::filesystem::current_path());

    EXPECT_TRUE(importFile(datFixture("MESS1.DAT")));
    // The cancelled dialog only serves to record a request, which now has to carry the name and
    // folder of the file imported before.
    t.desktop.fileAnswers.push_back(std::nullopt);
    importColumn(app);
    r = t.desktop.fileRequests.back();
    EXPECT_EQ(r.initialName, "MESS1.DAT");
    EXPECT_EQ(r.initialDir, std::string(ZEPO_FIXTURES_DIR) + "/dat");
}

/// The import redraws the column and its heading in the editor, under the cursor.
TEST(MeasuredValueImport, RedrawsTheHeadingAndTheColumn) {
    test::EditorFixture f;
    f.place(0, 0, 0, 1);  // cursor in A
    ASSERT_EQ(f.view.currentColumn, 1);
    f.t.desktop.fileAnswers.push_back(datFixture("MESS1.DAT"));
    // Goes through the command dispatch instead of calling importColumn, so the redraw that
    // belongs to the command is covered as well.
    dispatchCommand(f.app, CmdImport);
    EXPECT_EQ(f.app.table->columns[1].count, 4);
    std::vector<std::string> texts;
    for (const auto& c : f.canvas.callsOf("text"))
        texts.push_back(c.text);
    // The heading: the drawing marker, then the name.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "#MESS1   "), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "     1.500"), texts.end());
    // The imported 123457000 appears in a short exponent form, unlike the 1.5 above with its three
    // decimals.
    EXPECT_NE(std::find(texts.begin(), texts.end(), " 1.2e+08"), texts.end());
    // The cursor is inverted back before and again after: it stands where it stood.
    EXPECT_EQ(f.canvas.callsOf("invert").size(), 2u);
    EXPECT_EQ(f.host.editorActivations, 1);
    // The first imported value is 1.5, so a 1 here shows that it reached the table column only.
    EXPECT_EQ(f.app.currentPoints->y[0], 1);  // the point list is left alone
}

}  // namespace
}  // namespace zepo
