/*
 * Checks the reading of plain text tables at three levels: one line split into numbers by
 * parseDataLine, a byte source read into a table and a point list by readTextTable, and a file
 * loaded through the menu command with a scripted file dialog. The upper level also covers what
 * the user sees: messages, title, path, column marks and the wait cursor. A new TestApp starts
 * with 100 points, and several tests use that to show that a load without a result leaves them
 * alone. Queued dialog answers must be in place before the command is dispatched, since it runs
 * the dialog to its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "files/text_data_file.h"
#include "files/unsaved_table.h"
#include "model/point_list.h"
#include "platform/text_encoding.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::fixture;
using test::TempDir;
using test::TestApp;

TEST(DataLine, NumbersSeparatorsAndStops) {
    struct Case {
        const char* name;
        // A std::string and not a C string, since one case carries a NUL in the middle of the
        // line.
        std::string line;
        std::vector<double> expected;
    };
    // The separators found in the line choose the rule. With a tab or semicolon a comma can be a
    // decimal comma: "0,5;1,25" gives 0.5 and 1.25. With neither, a comma separates numbers and
    // each number needs one after it, so "1,5 2,5" gives 1 and 5 and stops at the blank. In "1 2 3
    // ," the late comma already applies to the first number, which leaves only 1.
    const std::vector<Case> cases = {
        {"blanks", "1 2 3\n", {1, 2, 3}},
        {"tabs and leading blanks", " \t1.5\t\t-2e3  +4.\n", {1.5, -2000, 4}},
        {"exponent forms", ".5 5. 1E+2 -3e-1", {0.5, 5, 100, -0.3}},
        {"comma then blanks", "1.5, 2.5\n", {1.5, 2.5}},
        {"blank before the comma stops", "1.5 ,2.5\n", {1.5}},
        {"decimal commas split the numbers", "1,5 2,5\n", {1, 5}},
        {"comma anywhere switches the rule", "1 2 3 ,\n", {1}},
        {"more than five are ignored", "1 2 3 4 5 6 7\n", {1, 2, 3, 4, 5}},
        {"five with commas", "1,2,3,4,5,6", {1, 2, 3, 4, 5}},
        {"text stops the line", "1 2 x 3\n", {1, 2}},
        {"header", "Zeit Spannung\n", {}},
        {"a sign starts the next number", "1-2", {1, -2}},
        {"an exponent needs digits", "1e 2", {1}},
        {"no inf or nan", "inf 2", {}},
        {"no hexadecimal", "0x10 5", {0}},
        {"a lone point is no number", ". 1", {}},
        {"NUL ends the line", std::string("1\0 2", 4), {1}},
        {"empty", "", {}},
        {"line end only", "\n", {}},
        {"decimal commas between tabs", "0,5\t1,25\t-8,88\r\n", {0.5, 1.25, -8.88}},
        {"tabs, decimal commas and whole numbers", "1\t2,5\t3\n", {1, 2.5, 3}},
        {"tabs after the comma form", "1.5,\t2.5\n", {1.5, 2.5}},
        {"tabs and whole numbers before a comma", "1\t2\t3,5\n", {1, 2, 3.5}},
        {"an empty tab cell stops", "0,5\t\t1,5\n", {0.5}},
        {"an empty first tab cell", "\t0,5\n", {}},
        {"a comma then a tab", "1,\t2\n", {1, 2}},
        {"a comma list before a tab", "1,2,3\t4\n", {1, 2, 3}},
        {"semicolons and decimal commas", "0,5;1,25;-8,88\n", {0.5, 1.25, -8.88}},
        {"semicolons and decimal points", " 1.5 ; 2 ;3e2;x\n", {1.5, 2, 300}},
        {"a semicolon header", "t/s;U/V\n", {}},
        {"an empty semicolon cell stops", "1;;2\n", {1}},
        {"the comma form without tabs keeps its meaning", "1,1\n", {1, 1}},
        {"nan between semicolons", "1;nan;2\n", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double values[kMaxDataColumns] = {};
        const int n = parseDataLine(c.line, values);
        // Fatal, so that the loop below does not index past the expected values when too many
        // numbers were read.
        ASSERT_EQ(n, int(c.expected.size()));
        for (int i = 0; i < n; ++i)
            EXPECT_DOUBLE_EQ(values[i], c.expected[std::size_t(i)]);
    }
}

TEST(DataLine, BeyondTheDoubleRangeIsNoNumber) {
    // Infinity would leave the diagram nothing to scale: it ends the line as text does.
    double values[kMaxDataColumns] = {};
    // Too small and too large are treated differently: 1e-999 counts as a number and becomes 0,
    // while 1e999 ends the line, so the 8 behind it is not read and the count is 2.
    ASSERT_EQ(parseDataLine("7 1e-999 1e999 8", values), 2);
    EXPECT_EQ(values[0], 7.0);
    EXPECT_EQ(values[1], 0.0);
    EXPECT_EQ(parseDataLine("-1e999 1", values), 0);
    // The semicolon form keeps the same limit.
    EXPECT_EQ(parseDataLine("1;-1e999", values), 1);
}

TEST(TextTable, ALongLineIsOneRow) {
    // Ten rows of twenty 9-decimal numbers: each line far beyond 198 bytes.
    std::string rows;
    // Each number takes 11 characters and a separator, so a line has 240 bytes. Cut at 198 bytes
    // it would break inside its 17th number, and the rest would be read as a row of its own,
    // giving more than ten rows.
    for (int r = 0; r < 10; ++r) {
        for (int k = 0; k < 20; ++k)
            rows += std::to_string(r) + "." + std::to_string(100000000 + k) + (k < 19 ? " " : "\n");
    }
    // One line of 10^5 numbers, then the real rows after it.
    std::string huge;
    // 12 bytes each, so about 1.2 MB without a line end.
    for (int k = 0; k < 100000; ++k)
        huge += "9.123456789 ";
    huge += "\n1 2 3\n4 5 6\n";
    auto table = std::make_unique<DataTable>();
    auto points = std::make_unique<PointList>();

    MemoryByteSource source(rows);
    TextTableResult r = readTextTable(source, *table, *points);
    // Numbers after the fifth are dropped and do not count as columns.
    EXPECT_EQ(r.columns, 5);
    ASSERT_EQ(r.count, 10);
    EXPECT_EQ(r.rowsInFile, 10);
    EXPECT_EQ((*table)[0].values[9], 9.1);
    // Row 9, number 4 was written as "9.100000004"; all nine decimals must survive.
    EXPECT_EQ((*table)[4].values[9], 9.100000004);

    // A new table, so that no row of the first read can pass for a result of the second.
    table = std::make_unique<DataTable>();
    MemoryByteSource second(huge);
    r = readTextTable(second, *table, *points);
    // The huge line is one row and the two short ones follow it. Row 2 is therefore "4 5 6",
    // checked below by its first and last number.
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ((*table)[4].values[0], 9.123456789);
    EXPECT_EQ((*table)[0].values[2], 4.0);
    EXPECT_EQ((*table)[2].values[2], 6.0);
}

TEST(TextTable, GermanTabTextReadsItsDecimalCommas) {
    // What German LibreOffice writes as text: 45 points of a sawtooth before.
    std::string bytes = "x\ty\r\n";
    // The last row is "44,5", a tab and "88,25". Were the comma taken as a separator, it would
    // give the pair 44 and 5. The header line holds no number and adds no row, so the count stays
    // 45.
    for (int i = 0; i < 45; ++i)
        bytes += std::to_string(i) + ",5\t" + std::to_string(2 * i) + ",25\r\n";
    auto table = std::make_unique<DataTable>();
    auto points = std::make_unique<PointList>();
    MemoryByteSource source(bytes);
    const TextTableResult r = readTextTable(source, *table, *points);
    EXPECT_EQ(r.columns, 2);
    ASSERT_EQ(r.count, 45);
    EXPECT_EQ(points->x[44], 44.5);
    EXPECT_EQ(points->y[44], 88.25);
}

TEST(TextTable, CrLfLfAndLoneCrEndLines) {
    struct Case {
        const char* name;
        // A view is enough here: it refers to string literals, which outlive the source that reads
        // from them.
        std::string_view bytes;
        std::vector<std::pair<double, double>> points;
    };
    const std::vector<Case> cases = {
        {"CR LF", "1 2\r\n3 4\r\n", {{1, 2}, {3, 4}}},
        {"LF", "1 2\n3 4\n", {{1, 2}, {3, 4}}},
        // Old Mac editors: "1 1\r2 4" is two lines, not one line of four numbers.
        {"lone CR", "1 1\r2 4\r3 9\r", {{1, 1}, {2, 4}, {3, 9}}},
        {"lone CR without a last line end", "1 1\r2 4", {{1, 1}, {2, 4}}},
        {"mixed", "1 2\r\n3 4\r5 6\n", {{1, 2}, {3, 4}, {5, 6}}},
        {"CR CR LF is a line and a blank one", "1 2\r\r\n3 4", {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = std::make_unique<DataTable>();
        auto points = std::make_unique<PointList>();
        MemoryByteSource source(c.bytes);
        const TextTableResult r = readTextTable(source, *table, *points);
        // Checked first, as a wrong split of the lines shows in the count: "1 1\r2 4" taken as one
        // line would give one point instead of two.
        ASSERT_EQ(r.count, static_cast<int>(c.points.size()));
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(points->x[i], c.points[i].first) << i;
            EXPECT_EQ(points->y[i], c.points[i].second) << i;
        }
    }
}

/// Loads a file through the menu command, answering the open dialog with path.
bool loadThroughMenu(TestApp& t, const std::string& path) {
    t.desktop.fileAnswers.push_back(path);
    // Success is judged by the messages alone: true means that the command added none. A cancelled
    // dialog would count as success too, so callers also check what was loaded.
    const std::size_t before = t.desktop.messages.size();
    dispatchCommand(t.app, CmdLoad);
    return t.desktop.messages.size() == before;
}

struct Expected {
    int count;
    std::vector<std::vector<double>> rows;  // X, A, ... of the first rows
};

TEST(LoadCommand, FixturesFillTheTableAndThePoints) {
    struct Case {
        const char* name;
        const char* file;
        int points;
        std::vector<int> counts;  // X, A, B, C, D
        std::vector<std::vector<double>> firstRows;
        std::string markers;  // of B, C, D, E, F
    };
    // The number of columns decides which reader takes the file. The pair reader skips a line with
    // three numbers, and the row reader accepts lines of differing length. In the three-column
    // case row 2 has no third number, so B shows the 0 that the table already held there, not a
    // value from the file.
    const std::vector<Case> cases = {
        {"blanks", "pairs_space.txt", 3, {3, 3, 0, 0, 0}, {{1, 1}, {2, 4}, {3, 9}}, "     "},
        {"tabs and CR LF", "pairs_tab.txt", 3, {3, 3, 0, 0, 0}, {{1, 1}, {2, 4}, {3, 9}}, "     "},
        {"commas", "pairs_comma.txt", 3, {3, 3, 0, 0, 0}, {{1, 1}, {2, 4}, {3, 9}}, "     "},
        {"decimal commas", "comma_decimals.txt", 1, {1, 1, 0, 0, 0}, {{1, 5}}, "     "},
        {"three columns mark B",
         "three_columns.txt",
         4,
         {4, 4, 4, 0, 0},
         {{1, 10, 100}, {2, 20, 200}, {3, 30, 0}, {4, 40, 400}},
         "#    "},
        {"five columns mark B to D, a single number is skipped",
         "five_columns.txt",
         4,
         {4, 4, 4, 4, 4},
         {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {5, 6, 7, 8, 9}},
         "###  "},
        {"a later triple is skipped by the pair reader",
         "pairs_then_triple.txt",
         12,
         {12, 12, 0, 0, 0},
         {{1, 1}, {2, 4}},
         "     "},
        {"ten header lines, then the row reader",
         "header_lines.txt",
         3,
         {3, 3, 0, 0, 0},
         {{0.5, 1.5}, {1.5, 25}, {-2.5, -0.3}},
         "     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new program for each case, since the row reader clears nothing and values of an
        // earlier file would remain.
        TestApp t;
        ASSERT_TRUE(loadThroughMenu(t, fixture(c.file)));
        const DataTable& table = *t.app.table;
        EXPECT_EQ(t.app.currentPoints->count, c.points);
        for (std::size_t k = 0; k < c.counts.size(); ++k)
            EXPECT_EQ(table[int(k)].count, c.counts[k]) << k;
        for (std::size_t r = 0; r < c.firstRows.size(); ++r)
            for (std::size_t k = 0; k < c.firstRows[r].size(); ++k)
                EXPECT_EQ(table[int(k)].values[r], c.firstRows[r][k]) << r << "," << k;
        // The points take the first two columns, X and A, whatever else the file holds.
        for (std::size_t i = 0; i < c.firstRows.size(); ++i) {
            EXPECT_EQ(t.app.currentPoints->x[i], c.firstRows[i][0]);
            EXPECT_EQ(t.app.currentPoints->y[i], c.firstRows[i][1]);
        }
        std::string markers;
        // Starts at B, as the marks are given for the columns after the first Y column. A file
        // with three columns yields "#" and four blanks.
        for (int k = 2; k < kColumnCount; ++k)
            markers += table[k].plotMarker();
        EXPECT_EQ(markers, c.markers);
        EXPECT_EQ(t.app.files.currentTitle, c.file);
        EXPECT_EQ(t.app.files.currentPath, fixture(c.file));
        // The load is its own undo state.
        EXPECT_EQ(t.app.backupPoints->count, t.app.currentPoints->count);
        // Equal counts alone could hide a backup with the old values, so the first point is
        // compared as well.
        EXPECT_EQ(t.app.backupPoints->x[0], t.app.currentPoints->x[0]);
        EXPECT_FALSE(t.desktop.waitCursor);
    }
}

TEST(LoadCommand, AShortLineInALongFileLeavesTheLastColumnAlone) {
    TestApp t;
    // Row 14 of this file has two numbers, 15 and 30. The rows after it must stay in step: B's 48
    // belongs to row 15, not moved up into the gap.
    ASSERT_TRUE(loadThroughMenu(t, fixture("three_columns_short_line.txt")));
    const DataTable& table = *t.app.table;
    EXPECT_EQ(table[0].count, 30);
    EXPECT_EQ(table[2].count, 30);
    EXPECT_EQ(table[0].values[14], 15.0);
    EXPECT_EQ(table[1].values[14], 30.0);
    EXPECT_EQ(table[2].values[14], 0.0);  // never written: as it was
    EXPECT_EQ(table[2].values[15], 48.0);
}

TEST(LoadCommand, AShortLastLineKeepsTheColumnShorter) {
    TestApp t;
    DataTable& table = *t.app.table;
    // Values planted where the file has none: E lies beyond its three columns, and B is missing in
    // row 2. Both must still be there after the load.
    table[5].count = 3;  // E: the row reader clears nothing
    table[5].values[2] = 42.0;
    table[2].values[2] = -1.0;  // B's row 2 is not in the file
    markTableSaved(t.app);      // a table as it was saved: loading asks nothing
    ASSERT_TRUE(loadThroughMenu(t, fixture("three_columns.txt")));
    EXPECT_EQ(table[2].values[2], -1.0);
    EXPECT_EQ(table[2].count, 4);  // row 3 has three numbers again
    EXPECT_EQ(table[5].count, 3);
    EXPECT_EQ(table[5].values[2], 42.0);
}

TEST(LoadCommand, OnlyTheFirstThousandLinesCount) {
    TempDir dir;
    // Two columns go through the pair reader and three through the row reader; both must keep the
    // same limit and give the same message.
    for (const int columns : {2, 3}) {
        SCOPED_TRACE(columns);
        std::string bytes;
        for (int i = 1; i <= 1100; ++i) {
            bytes += std::to_string(i) + " " + std::to_string(2 * i);
            if (columns == 3) bytes += " 7";
            bytes += "\n";
        }
        const std::string path = dir.file("many.txt");
        test::writeBytes(path, bytes);
        TestApp t;
        // Queued by hand and not with loadThroughMenu, which would report the expected message as
        // a failure.
        t.desktop.fileAnswers.push_back(path);
        dispatchCommand(t.app, CmdLoad);
        EXPECT_EQ(t.app.currentPoints->count, 1000);
        EXPECT_EQ(t.app.table->columns[0].count, 1000);
        // Line i starts with i, so 1000 in the last row shows that the first thousand lines were
        // kept, not the last. xMax below is 1000 and not 1100 for the same reason: lines left out
        // do not widen the range.
        EXPECT_EQ(t.app.table->columns[0].values[999], 1000.0);
        EXPECT_EQ(t.app.currentPoints->xMax, 1000.0);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        // The message names all 1100 lines, so the reader has to go on counting after the table is
        // full.
        EXPECT_EQ(t.desktop.messages[0].text,
                  cp1252("Die Datei enthält 1100 Zeilen mit Werten; die Tabelle hat nur die "
                         "ersten 1000 aufgenommen."));
        EXPECT_EQ(t.desktop.messages[0].flags, MB_OK | MB_ICONINFORMATION);
    }
}

TEST(LoadCommand, NoValuesGiveKeineDatenAndChangeNothing) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"text only", fixture("text_only.txt")},
        {"one number per line", fixture("single_numbers.txt")},
        {"empty name", ""},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        TestApp t;
        // A copy, since the command works on the program's own points and a reference would
        // compare them with themselves.
        const PointList before = *t.app.currentPoints;
        // A path that no case loads, so any change of it by the failed load is seen.
        t.app.files.currentPath = "/alt/PARABEL.TXT";
        EXPECT_FALSE(loadThroughMenu(t, path));
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].text, "Keine Daten");
        EXPECT_EQ(t.desktop.messages[0].caption, "ZEPO");
        EXPECT_EQ(t.desktop.messages[0].flags, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(t.app.currentPoints->count, before.count);
        EXPECT_EQ(t.app.currentPoints->y[99], before.y[99]);
        EXPECT_EQ(t.app.table->columns[0].count, 100);
        EXPECT_EQ(t.app.files.currentPath, "/alt/PARABEL.TXT");
        EXPECT_EQ(t.app.files.currentTitle, "PARABEL.TXT");
        // The cursor must be restored on the failing path as well as after a good load.
        EXPECT_FALSE(t.desktop.waitCursor);
    }
}

TEST(LoadCommand, CancelChangesNothing) {
    TestApp t;
    dispatchCommand(t.app, CmdLoad);  // no answer queued: the dialog is cancelled
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_EQ(t.app.currentPoints->count, 100);
    // Proves that the dialog was opened; without this the test would also pass if the command did
    // nothing.
    ASSERT_EQ(t.desktop.fileRequests.size(), 1u);
}

}  // namespace
}  // namespace zepo
