/*
 * Checks how text files of numbers become table columns and plot points, from the single line up
 * to the menu command. The lower tests feed parseDataLine and readTextTable from memory to fix the
 * rules for separators, line ends and long lines. The LoadCommand tests queue a file name,
 * dispatch the command and then look at the table, the points, the file names and the messages
 * together. A new TestApp already holds 100 points, which is what the refused and cancelled loads
 * must leave in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "files/text_data_file.h"
#include "files/unsaved_table.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::fixture;
using test::TempDir;
using test::TestApp;

TEST(DataLine, NumbersSeparatorsAndStops) {
    struct Case {
        const char* name;
        // One case has a NUL inside, so the line is a std::string built with its length of 4; a
        // plain literal would end at the NUL and test nothing.
        std::string line;
        std::vector<double> expected;
    };
    // A comma anywhere changes the rule for the whole line: each number must then be followed
    // directly by a comma, and blanks are allowed only after it. So "1 2 3 ," stops after the 1,
    // and "1,5 2,5" gives 1 and 5. Without a comma the numbers may even touch, as in "1-2".
    // Whatever cannot be part of a number ends the line, but the numbers before it stay valid.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double values[kMaxDataColumns] = {};
        const int n = parseDataLine(c.line, values);
        // The loop below indexes the expected values with n, so a wrong count must end the test
        // here.
        ASSERT_EQ(n, int(c.expected.size()));
        for (int i = 0; i < n; ++i)
            EXPECT_DOUBLE_EQ(values[i], c.expected[std::size_t(i)]);
    }
}

TEST(DataLine, BeyondTheDoubleRange) {
    double values[kMaxDataColumns] = {};
    // Numbers out of range still count as numbers: the large ones become infinities, the tiny one
    // 0, and the 7 behind them is still read. This is unlike the word "inf", which ends a line.
    ASSERT_EQ(parseDataLine("1e999 -1e999 1e-999 7", values), 4);
    EXPECT_EQ(values[0], HUGE_VAL);
    EXPECT_EQ(values[1], -HUGE_VAL);
    EXPECT_EQ(values[2], 0.0);
    EXPECT_EQ(values[3], 7.0);
}

TEST(TextTable, LongLinesAreReadAsPiecesOf198) {
    // "1 2", blanks up to 198 characters, then "3 4": two pieces, two points.
    std::string line = "1 2";
    // The padding brings the first piece to its full length, so "3 4" starts the second piece and
    // becomes a row of its own instead of columns three and four.
    line.resize(kDataLineChunk, ' ');
    const std::string bytes = line + "3 4\n";
    // A line of exactly 198 characters leaves its line end as an empty piece.
    const std::string exact = std::string("5 6") + std::string(195, ' ') + "\n7 8\n";
    auto table = std::make_unique<DataTable>();
    auto points = std::make_unique<PointList>();
    MemoryByteSource source(bytes);
    TextTableResult r = readTextTable(source, *table, *points);
    EXPECT_EQ(r.columns, 2);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(points->x[1], 3.0);
    EXPECT_EQ(points->y[1], 4.0);

    MemoryByteSource second(exact);
    // The table and points are used again on purpose: a count of 2 shows that a read starts from
    // row 0 and does not append to the earlier one. It also shows that the piece holding only the
    // line end makes no row.
    r = readTextTable(second, *table, *points);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(points->x[1], 7.0);
}

TEST(TextTable, CrLfLfAndLoneCrEndLines) {
    struct Case {
        const char* name;
        std::string_view bytes;
        std::vector<std::pair<double, double>> points;
    };
    // A CR directly followed by LF is one line end, and any other CR is one by itself. In "\r\r\n"
    // the first CR ends the line and the CR LF ends an empty one, which adds no point.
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
    const std::size_t before = t.desktop.messages.size();
    dispatchCommand(t.app, CmdLoad);
    // Success is read from the absence of a new message. A cancelled dialog is silent too and
    // would also return true, so callers that expect data must check the table or the points as
    // well.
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
        // One character for each column, "#" when it is marked for the diagram and a blank when
        // not. X and A are left out.
        std::string markers;  // of B, C, D, E, F
    };
    // Two-column files leave the markers blank; each further Y column that the file fills gets its
    // mark. A line with too few numbers, or one that does not suit the pair reader, is dropped
    // without a gap: in the five-column file the row with X = 5 follows directly on the one with X
    // = 3.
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
        TestApp t;
        ASSERT_TRUE(loadThroughMenu(t, fixture(c.file)));
        const DataTable& table = *t.app.table;
        EXPECT_EQ(t.app.currentPoints->count, c.points);
        for (std::size_t k = 0; k < c.counts.size(); ++k)
            EXPECT_EQ(table[int(k)].count, c.counts[k]) << k;
        // The 0 expected for B in the third row of three_columns.txt is not in the file. That line
        // has only two numbers, and the cell shows what the new table held there.
        for (std::size_t r = 0; r < c.firstRows.size(); ++r)
            for (std::size_t k = 0; k < c.firstRows[r].size(); ++k)
                EXPECT_EQ(table[int(k)].values[r], c.firstRows[r][k]) << r << "," << k;
        // The points take X and A only; further columns stay in the table.
        for (std::size_t i = 0; i < c.firstRows.size(); ++i) {
            EXPECT_EQ(t.app.currentPoints->x[i], c.firstRows[i][0]);
            EXPECT_EQ(t.app.currentPoints->y[i], c.firstRows[i][1]);
        }
        std::string markers;
        for (int k = 2; k < kColumnCount; ++k)
            markers += table[k].plotMarker();
        EXPECT_EQ(markers, c.markers);
        EXPECT_EQ(t.app.files.currentTitle, c.file);
        EXPECT_EQ(t.app.files.currentPath, fixture(c.file));
        // The load is its own undo state.
        EXPECT_EQ(t.app.backupPoints->count, t.app.currentPoints->count);
        EXPECT_EQ(t.app.backupPoints->x[0], t.app.currentPoints->x[0]);
        EXPECT_FALSE(t.desktop.waitCursor);
    }
}

TEST(LoadCommand, AShortLineInALongFileLeavesTheLastColumnAlone) {
    TestApp t;
    ASSERT_TRUE(loadThroughMenu(t, fixture("three_columns_short_line.txt")));
    const DataTable& table = *t.app.table;
    EXPECT_EQ(table[0].count, 30);
    // The count reaches to the last row written, not to the number of values found. Row 14 has no
    // third number, but later rows do, so B still counts 30 rows.
    EXPECT_EQ(table[2].count, 30);
    EXPECT_EQ(table[0].values[14], 15.0);
    EXPECT_EQ(table[1].values[14], 30.0);
    EXPECT_EQ(table[2].values[14], 0.0);  // never written: as it was
    EXPECT_EQ(table[2].values[15], 48.0);
}

TEST(LoadCommand, AShortLastLineKeepsTheColumnShorter) {
    TestApp t;
    DataTable& table = *t.app.table;
    table[5].count = 3;  // E: the row reader clears nothing
    table[5].values[2] = 42.0;
    // The -1 marks the cell: if loading cleared or filled it, the value would be gone.
    table[2].values[2] = -1.0;  // B's row 2 is not in the file
    markTableSaved(t.app);      // a table as it was saved: loading asks nothing
    ASSERT_TRUE(loadThroughMenu(t, fixture("three_columns.txt")));
    EXPECT_EQ(table[2].values[2], -1.0);
    // Row 3 is the last one with a third number, which makes the count 4 even though row 2 was
    // skipped.
    EXPECT_EQ(table[2].count, 4);  // row 3 has three numbers again
    EXPECT_EQ(table[5].count, 3);
    EXPECT_EQ(table[5].values[2], 42.0);
}

TEST(LoadCommand, OnlyTheFirstThousandLinesCount) {
    TempDir dir;
    // Two and three columns are run because pairs and wider rows go through different readers, and
    // each must keep the limit.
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
        ASSERT_TRUE(loadThroughMenu(t, path));
        EXPECT_EQ(t.app.currentPoints->count, 1000);
        EXPECT_EQ(t.app.table->columns[0].count, 1000);
        EXPECT_EQ(t.app.table->columns[0].values[999], 1000.0);
        // The maximum would be 1100 if the lines after the thousandth had been taken into the
        // range, even with the count cut.
        EXPECT_EQ(t.app.currentPoints->xMax, 1000.0);
    }
}

TEST(LoadCommand, NoValuesGiveKeineDatenAndChangeNothing) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"text only", fixture("text_only.txt")},
        {"one number per line", fixture("single_numbers.txt")},
        {"empty name", ""},
    };
    // An empty name is not the same as a cancelled dialog: it was given as an answer, so the load
    // is tried and fails with the message.
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        TestApp t;
        // This is a copy, since the app's own points are what a faulty load would alter.
        const PointList before = *t.app.currentPoints;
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
        // The wait cursor has to be taken back on the failing path as well.
        EXPECT_FALSE(t.desktop.waitCursor);
    }
}

TEST(LoadCommand, CancelChangesNothing) {
    TestApp t;
    dispatchCommand(t.app, CmdLoad);  // no answer queued: the dialog is cancelled
    EXPECT_TRUE(t.desktop.messages.empty());
    EXPECT_EQ(t.app.currentPoints->count, 100);
    // The one request proves that the dialog was opened, so the silence above comes from
    // cancelling and not from a command that did nothing.
    ASSERT_EQ(t.desktop.fileRequests.size(), 1u);
}

}  // namespace
}  // namespace zepo
