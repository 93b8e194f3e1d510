/*
 * Checks that a table of columns survives being written as CSV and read back, and that a file
 * which cannot be read changes nothing. The CsvTable tests call formatTableAsCsv and readCsvTable
 * directly; the CsvLoad and CsvExport tests go through loadDataFile and dispatchCommand with a
 * TestApp, whose desktop hands out queued answers and records what the user was shown. Answers
 * therefore have to be pushed before the command that asks for them. Names and messages are
 * compared as cp1252 bytes, written files as UTF-8. A new TestApp holds 100 points of a parabola
 * in X and A, which shows whether a failed load left the table alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "files/csv_table.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "model/point_list.h"
#include "platform/text_encoding.h"
#include "support/test_support.h"
#include "table/table_allocation.h"

namespace zepo {
namespace {

using test::readBytes;
using test::TempDir;
using test::TestApp;
using test::writeBytes;

// make_unique value-initializes the table, so the columns start with no values and
// formatTableAsCsv gives an empty string for it. The default names matter to the reading tests: a
// column whose header is missing or unusable is expected to carry its default name afterwards.
std::unique_ptr<DataTable> namedTable() {
    auto table = std::make_unique<DataTable>();
    for (int k = 0; k < kColumnCount; ++k)
        setColumnName((*table)[k], defaultColumnName(k));
    return table;
}

TEST(CsvTable, AFullTableRoundTripsToTheLastBit) {
    auto table = namedTable();
    // The fixed seed gives the same values on each run with the same standard library, so a
    // failing row can be found again.
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    // The exponent is divided by k + 1 as an integer, so each further column covers a narrower
    // range: X goes from -300 to 300, the seventh column only from -42 to 42. Very large, very
    // small and ordinary numbers are all tried this way.
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int k = 0; k < kColumnCount; ++k) {
        Column& c = (*table)[k];
        c.count = kMaxRows;
        for (int r = 0; r < kMaxRows; ++r)
            c.values[r] = mantissa(random) * std::pow(10.0, exponent(random) / (k + 1));
    }
    // Values whose shortest form is short, and the awkward ones.
    (*table)[0].values[0] = 0.1;
    (*table)[0].values[1] = -0.0;
    (*table)[0].values[2] = 5e-324;
    (*table)[0].values[3] = 1.7976931348623157e308;
    setColumnName((*table)[3], cp1252("Spannung").c_str());
    // Quotes and a comma in one name force the writer to quote the cell and double the inner
    // quotes, and the reader to undo both. The ä of the next name has to go out as UTF-8 and come
    // back as cp1252.
    setColumnName((*table)[4], cp1252("\"U\", mV").c_str());
    setColumnName((*table)[5], cp1252("Weg ä").c_str());

    const std::string csv = formatTableAsCsv(*table);
    auto back = std::make_unique<DataTable>();
    const CsvTableResult read = readCsvTable(csv, *back);
    EXPECT_EQ(read.count, kMaxRows);
    EXPECT_EQ(read.columns, kColumnCount);
    for (int k = 0; k < kColumnCount; ++k) {
        SCOPED_TRACE(k);
        // An assertion, because the loop below reads kMaxRows values and would report every row if
        // the column came back short.
        ASSERT_EQ((*back)[k].count, kMaxRows);
        EXPECT_STREQ((*back)[k].name, (*table)[k].name);
        // The bits are compared, not the numbers: -0.0 == 0.0 holds, so a lost sign in row 1 of X
        // would pass an ordinary comparison.
        for (int r = 0; r < kMaxRows; ++r)
            ASSERT_EQ(std::bit_cast<uint64_t>((*back)[k].values[r]),
                      std::bit_cast<uint64_t>((*table)[k].values[r]))
                << "row " << r;
    }
}

// The longest column sets the number of lines and the last column with values sets the width. X
// has three values, A one and C two, so the second data line is 2.5,,,7: A has ended, B never had
// a value, and C still has its 7. Numbers take their shortest form, which turns 1000000 into
// 1e+06.
TEST(CsvTable, WrittenAsRfc4180WithEmptyCellsBelowShortColumns) {
    auto table = namedTable();
    Column& x = (*table)[0];
    Column& a = (*table)[1];
    Column& c = (*table)[3];
    x.count = 3;
    x.values[0] = 1, x.values[1] = 2.5, x.values[2] = -3e-7;
    a.count = 1;
    a.values[0] = 1000000;
    c.count = 2;
    c.values[0] = 0.1, c.values[1] = 7;
    setColumnName(a, cp1252("Länge, m").c_str());
    setColumnName(c, "\"C\"");
    // B is empty but stays in its place between A and C; D to F are not written.
    EXPECT_EQ(formatTableAsCsv(*table),
              "X-Achse,\"L\xC3\xA4nge, m\",B,\"\"\"C\"\"\"\r\n"
              "1,1e+06,,0.1\r\n"
              "2.5,,,7\r\n"
              "-3e-07,,,\r\n");
    // Names alone are not worth a file: without values not even the header line is written.
    EXPECT_EQ(formatTableAsCsv(*namedTable()), "");
}

TEST(CsvTable, ReadingTakesWhatItCan) {
    // One file and what the table must hold after reading it. A count of 0 means that the file has
    // no usable data and the table must stay as it was; columns and names are not looked at then.
    struct Case {
        const char* name;
        std::string bytes;
        int count;                                 ///< rows of X
        std::vector<std::vector<double>> columns;  ///< X, A, ... as read
        std::vector<std::string> names;            ///< cp1252 names of those columns
    };
    // The first line is always the header, even when it reads 1,2. The separator has to be worked
    // out from the whole file: in "t;U", "1;2,5" the comma belongs to the number, so U becomes
    // 2.5. A sep= line names the separator and is no header. The UTF-16 texts pass their length
    // because they contain zero bytes, and are split after \0 where a digit follows, which would
    // otherwise become part of the octal escape.
    const std::vector<Case> cases = {
        {"header skipped, names taken", "t,U\r\n1,2\r\n3,4\r\n", 2, {{1, 3}, {2, 4}}, {"t", "U"}},
        {"names that look like numbers", "1,2\n3,4\n", 1, {{3}, {4}}, {"1", "2"}},
        {"CR line ends", "x,y\r1,2\r3,4\r", 2, {{1, 3}, {2, 4}}, {"x", "y"}},
        {"a byte order mark", "\xEF\xBB\xBFx,y\n1,2\n", 1, {{1}, {2}}, {"x", "y"}},
        {"quoted cells with commas, quotes and line ends",
         "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\n\"1.5\",2,3\n",
         1,
         {{1.5}, {2}, {3}},
         {"a,b", "say \"hi\"", "two\nlines"}},
        {"empty cells end a column", "x,y\n1,2\n2,\n3,4\n", 3, {{1, 2, 3}, {2}}, {"x", "y"}},
        {"blanks around numbers", "x,y\n 1 , +2\n", 1, {{1}, {2}}, {"x", "y"}},
        {"semicolons and decimal commas, as German spreadsheets write them",
         "t/s;U/V;I/mA\r\n0,5;1,25;-8,88\r\n1;2,5;3\r\n",
         2,
         {{0.5, 1}, {1.25, 2.5}, {-8.88, 3}},
         {"t/s", "U/V", "I/mA"}},
        {"a whole first X does not hide the commas",
         "t;U\n1;2,5\n2;3\n",
         2,
         {{1, 2}, {2.5, 3}},
         {"t", "U"}},
        {"semicolons and decimal points", "x;y\n0.5;1e3\n", 1, {{0.5}, {1000}}, {"x", "y"}},
        {"tabs and decimal commas",
         "x\ty\n0,5\t1,25\n1,5\t2\n",
         2,
         {{0.5, 1.5}, {1.25, 2}},
         {"x", "y"}},
        {"one column with decimal commas", "x\n0,5\n1,5\n", 2, {{0.5, 1.5}}, {"x"}},
        {"commas with a quoted decimal comma name",
         "\"a;b\",c\n1.5,2\n",
         1,
         {{1.5}, {2}},
         {"a;b", "c"}},
        {"quoted German cells",
         "\"t;s\";\"U\"\n\"0,5\";\"1,5\"\n",
         1,
         {{0.5}, {1.5}},
         {"t;s", "U"}},
        {"Excel's separator line", "sep=,\r\nx,y\r\n1,2\r\n", 1, {{1}, {2}}, {"x", "y"}},
        {"Excel's separator line naming semicolons",
         "SEP=;\nx;y\n1,5;2\n",
         1,
         {{1.5}, {2}},
         {"x", "y"}},
        {"UTF-16 little endian with its mark",
         std::string("\xFF\xFEx\0;\0\xE4\0\r\0\n\0"
                     "1\0;\0"
                     "2\0,\0"
                     "5\0",
                     22),
         1,
         {{1}, {2.5}},
         {"x", "\xE4"}},
        {"UTF-16 big endian with its mark",
         std::string("\xFE\xFF\0x\0,\0\xE4\0\n\0"
                     "1\0,\0"
                     "2",
                     16),
         1,
         {{1}, {2}},
         {"x", "\xE4"}},
        {"cp1252 names", "Zeit;Weg \xE4\xDF\r\n1;2\r\n", 1, {{1}, {2}}, {"Zeit", "Weg \xE4\xDF"}},
        {"blank lines are skipped", "x,y\n\n1,2\n\n", 1, {{1}, {2}}, {"x", "y"}},
        {"a name cp1252 lacks gets the column's own",
         "\xD0\x96,\xC3\xA4\n1,2\n",
         1,
         {{1}, {2}},
         {"X-Achse", "\xE4"}},
        {"header only", "x,y\r\n", 0, {}, {}},
        {"nothing", "", 0, {}, {}},
        {"X empty, A filled", "x,y\n,1\n,2\n", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The single 99 in X marks the old content. It must be gone after a successful read and
        // still be there when the file had no data.
        auto table = namedTable();
        (*table)[0].count = 1;
        (*table)[0].values[0] = 99;
        const CsvTableResult read = readCsvTable(c.bytes, *table);
        EXPECT_EQ(read.count, c.count);
        if (c.count == 0) {  // untouched
            EXPECT_EQ((*table)[0].count, 1);
            EXPECT_EQ((*table)[0].values[0], 99);
            continue;
        }
        for (std::size_t k = 0; k < c.columns.size(); ++k) {
            const Column& col = (*table)[int(k)];
            ASSERT_EQ(col.count, int(c.columns[k].size())) << "column " << k;
            for (std::size_t r = 0; r < c.columns[k].size(); ++r)
                EXPECT_EQ(col.values[r], c.columns[k][r]);
            // A column ends at its first empty cell. In the case with 1,2 then 2, then 3,4 column
            // A keeps only the 2; the 4 below the gap is dropped, so values[1] must be 0. The
            // index stays inside the array because the columns here are far shorter than kMaxRows.
            EXPECT_EQ(col.values[c.columns[k].size()], 0.0) << "the rest is cleared";
            EXPECT_STREQ(col.name, c.names[k].c_str());
        }
    }
}

// One bad cell refuses the whole file. The message gives the line as a text editor counts it and
// the column by its table letter, where the first is X and the second A, so the sixth is E.
TEST(CsvTable, CellsThatAreNoNumbersRefuseTheFileAndSayWhere) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string problem;  ///< cp1252
    };
    const std::vector<Case> cases = {
        {"a word", "x,y\n1,2\n2,zwei\n", "Zeile 3, Spalte A: \xBBzwei\xAB ist keine Zahl."},
        {"a word in German", "x;y\n1;2,5\nfehlt;3\n",
         "Zeile 3, Spalte X: \xBB"
         "fehlt\xAB ist keine Zahl mit Dezimalkomma."},
        {"a decimal point among commas", "x;y\n1,5;2,5\n1.5;3,5\n",
         "Zeile 3, Spalte X: \xBB"
         "1.5\xAB ist keine Zahl mit Dezimalkomma."},
        {"a thousands mark", "x;y\n1;2,5\n2;12.345,6\n",
         "Zeile 3, Spalte A: \xBB"
         "12.345,6\xAB ist keine Zahl mit Dezimalkomma."},
        {"nan", "x,y\n1,2\n2,nan\n", "Zeile 3, Spalte A: \xBBnan\xAB ist keine endliche Zahl."},
        {"inf in X", "x,y\ninf,2\n", "Zeile 2, Spalte X: \xBBinf\xAB ist keine endliche Zahl."},
        {"beyond the double range", "x,y\n1,1e999\n",
         "Zeile 2, Spalte A: \xBB"
         "1e999\xAB ist keine endliche Zahl."},
        {"lines counted across a quoted line end and Excel's line",
         "sep=,\n\"a\nb\",y\n1,2\n3,x4\n", "Zeile 5, Spalte A: \xBBx4\xAB ist keine Zahl."},
        {"a unit in the cell", "t,U\n1,2 V\n",
         "Zeile 2, Spalte A: \xBB"
         "2 V\xAB ist keine Zahl."},
        {"a UTF-8 word shown in cp1252", "t,U\n1,gr\xC3\xB6\xC3\x9F\n",
         "Zeile 2, Spalte A: \xBBgr\xF6\xDF\xAB ist keine Zahl."},
        {"the sixth column", "a,b,c,d,e,f\n1,2,3,4,5,-\n",
         "Zeile 2, Spalte E: \xBB-\xAB ist keine Zahl."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = namedTable();
        (*table)[0].count = 1;
        (*table)[0].values[0] = 99;
        const CsvTableResult read = readCsvTable(c.bytes, *table);
        // The count is 0 for a file without data as well; the problem text is what tells a refused
        // file from an empty one.
        EXPECT_EQ(read.count, 0);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ((*table)[0].count, 1);
        EXPECT_EQ((*table)[0].values[0], 99);
    }
}

// Every column starts with four values, an old name and a marker, so anything the load forgets to
// replace shows up. The file fills only X and B: A has an empty header and empty cells, and the
// last line is cut short after its first cell.
TEST(CsvTable, ALoadReplacesTheWholeTable) {
    auto table = namedTable();
    for (int k = 0; k < kColumnCount; ++k) {
        (*table)[k].count = 4;
        std::fill_n((*table)[k].values, 4, 7.0);
        setColumnName((*table)[k], "alt");
        (*table)[k].plotMarker() = '#';
    }
    const CsvTableResult read = readCsvTable("t,,s\n1,,3\n2\n", *table);
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.rowsInFile, 2);
    const std::vector<std::vector<double>> columns = {{1, 2}, {}, {3}, {}, {}, {}, {}};
    // A takes its default name because its header cell is empty, C to F because the file does not
    // reach them. None may keep the old name.
    const std::vector<std::string> names = {"t", "A", "s", "C", "D", "E", "F"};
    for (int k = 0; k < kColumnCount; ++k) {
        SCOPED_TRACE(k);
        const Column& c = (*table)[k];
        ASSERT_EQ(c.count, int(columns[std::size_t(k)].size()));
        for (int r = 0; r < c.count; ++r)
            EXPECT_EQ(c.values[r], columns[std::size_t(k)][std::size_t(r)]);
        // This place held 7.0 before the load, since no column is longer than two values now and
        // four were set. A zero proves that the old values below the new end were cleared.
        EXPECT_EQ(c.values[c.count], 0.0);
        EXPECT_STREQ(c.name, names[std::size_t(k)].c_str());
        // Only columns from the third on are checked for a marker: it is set where the file
        // brought values and blank where it did not, although all were set before.
        if (k >= 2) {
            EXPECT_EQ(c.plotMarker(), c.count > 0 ? '#' : ' ');
        }
    }
}

// With the comma as decimal sign the semicolon separates, so it is the semicolon in the name that
// forces the quotes. The byte order mark appears only in this form; the plain form above starts
// directly with the first name.
TEST(CsvTable, GermanFormIsSemicolonsDecimalCommasAndAByteOrderMark) {
    auto table = namedTable();
    (*table)[0].count = 2;
    (*table)[0].values[0] = 12345.678, (*table)[0].values[1] = -3e-7;
    (*table)[1].count = 1;
    (*table)[1].values[0] = 0.5;
    setColumnName((*table)[1], cp1252("U; mV \u00e4").c_str());
    EXPECT_EQ(formatTableAsCsv(*table, CsvForm::German),
              "\xEF\xBB\xBFX-Achse;\"U; mV \xC3\xA4\"\r\n12345,678;0,5\r\n-3e-07;\r\n");
}

TEST(CsvTable, BeyondSevenColumnsAndAThousandRowsNothingIsRead) {
    std::string csv = "a,b,c,d,e,f,g,h,i\n";
    for (int r = 0; r < 1200; ++r) {
        // Each cell holds r * 10 + k, so a value tells where it came from: the seventh column in
        // the last row kept must be 999 * 10 + 6 = 9996. A shifted row or column would give
        // another number.
        for (int k = 0; k < 9; ++k)
            csv += std::to_string(r * 10 + k) + (k < 8 ? "," : "\n");
    }
    auto table = namedTable();
    (*table)[2].plotMarker() = ' ';
    const CsvTableResult read = readCsvTable(csv, *table);
    EXPECT_EQ(read.count, kMaxRows);
    EXPECT_EQ(read.columns, kColumnCount);
    EXPECT_EQ((*table)[6].count, kMaxRows);
    EXPECT_EQ((*table)[6].values[999], 9996);
    EXPECT_STREQ((*table)[6].name, "g");
    // The marker of the third column was blanked before the read, so finding it set shows that
    // loading a filled column turns it on.
    for (int k = 2; k < kColumnCount; ++k)
        EXPECT_EQ((*table)[k].plotMarker(), '#') << k;
}

// Only the last extension counts, in any mix of case. A bare .csv is accepted too, although
// std::filesystem's extension() is empty for such a name.
TEST(CsvTable, OnlyCsvNamesAreReadAsCsv) {
    struct Case {
        const char* path;
        bool csv;
    };
    const Case cases[] = {{"/a/b.csv", true}, {"B.CSV", true}, {"x.Csv", true},
                          {"b.txt", false},   {"csv", false},  {"a.csv.txt", false},
                          {".csv", true},     {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isCsvPath(c.path), c.csv);
    }
}

TEST(CsvLoad, LadenReadsAnExportedTableBackWithItsProfile) {
    TempDir dir;
    TestApp t;
    DataTable& table = *t.app.table;
    // X and A keep the parabola the app starts with; the other five columns get 50 values each.
    // The quarter is exact in binary, and k * 1000 + r keeps every value of these columns
    // distinct.
    for (int k = 2; k < kColumnCount; ++k) {
        table[k].count = 50;
        for (int r = 0; r < 50; ++r)
            table[k].values[r] = k * 1000 + r + 0.25;
    }
    setColumnName(table[4], "Strom");
    const std::string path = dir.file("TABELLE.CSV");
    t.desktop.fileAnswers.push_back(path);
    dispatchCommand(t.app, CmdExportTable);
    ASSERT_TRUE(t.desktop.messages.empty());
    ASSERT_EQ(t.desktop.fileRequests.size(), 1u);
    EXPECT_EQ(t.desktop.fileRequests[0].title, "Tabelle exportieren ...");
    // The suggestion is made from the current title, PARABEL.TXT at the start, with the extension
    // exchanged.
    EXPECT_EQ(t.desktop.fileRequests[0].initialName, "PARABEL.CSV");
    EXPECT_EQ(t.desktop.fileRequests[0].defaultExtension, "CSV");
    // Exporting writes the table alone. The profile beside it is made by hand below, and loading
    // must find it by the shared stem TABELLE.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"TABELLE.CSV"});
    writeBytes(dir.file("TABELLE.ZEP"), "[GRAF]\r\nTitel=Aus der Tabelle\r\n");

    // A second app, so that nothing the exporting one still holds can pass for loaded data.
    TestApp fresh;
    ASSERT_TRUE(loadDataFile(fresh.app, path));
    const DataTable& back = *fresh.app.table;
    for (int k = 0; k < kColumnCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back[k].count, table[k].count);
        EXPECT_STREQ(back[k].name, table[k].name);
        for (int r = 0; r < table[k].count; ++r)
            ASSERT_EQ(back[k].values[r], table[k].values[r]);
        if (k >= 2) {
            EXPECT_EQ(back[k].plotMarker(), '#');
        }
    }
    // The diagram's points must follow the table: X and A become 100 points, and the tenth is 10
    // squared.
    EXPECT_EQ(fresh.app.currentPoints->count, 100);
    EXPECT_EQ(fresh.app.currentPoints->y[9], 100.0);
    EXPECT_EQ(fresh.app.diagram.Titel, "Aus der Tabelle");
    EXPECT_EQ(fresh.app.files.currentTitle, "TABELLE.CSV");
}

// Saving a loaded CSV file must write the whole table as CSV again, not just the points of the
// first two columns. The edit in the third column has to arrive, the other lines stay byte for
// byte, and the short last column keeps its empty cell.
TEST(CsvLoad, SichernKeepsALoadedCsvFileACsvTable) {
    TempDir dir;
    const std::string path = dir.file("TABELLE.CSV");
    writeBytes(path, "t,s,v\r\n1,2,3\r\n4,5,6\r\n7,8,\r\n");
    TestApp t;
    ASSERT_TRUE(loadDataFile(t.app, path));
    (*t.app.table)[2].values[1] = 60;          // as typed in the editor
    t.desktop.messageAnswers.push_back(IDOK);  // overwrite
    dispatchCommand(t.app, CmdSave);
    EXPECT_EQ(readBytes(path), "t,s,v\r\n1,2,3\r\n4,5,60\r\n7,8,\r\n");
    // Unlike the export, saving also writes the profile next to the data.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"TABELLE.CSV", "TABELLE.ZEP"}));
}

// A has a value but X has none, which counts as no data. The user gets the short message, and the
// parabola stays in the table and in the points.
TEST(CsvLoad, AFileWithoutValuesInXIsNoDataAndChangesNothing) {
    TempDir dir;
    TestApp t;
    const std::string path = dir.file("LEER.csv");
    writeBytes(path, "x,y\r\n,1\r\n");
    EXPECT_FALSE(loadDataFile(t.app, path));
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text, "Keine Daten");
    EXPECT_EQ((*t.app.table)[0].count, 100);
    EXPECT_EQ((*t.app.table)[1].values[99], 10000.0);
    EXPECT_EQ(t.app.currentPoints->count, 100);
}

// Loads a full seven-column table before each export, so that names, values or markers left over
// from it would show in the narrower table read back. Each width is tried with both answers to the
// dialog's file type filter.
TEST(CsvLoad, ExportLoadRoundTripsEveryWidthAfterAWiderTable) {
    TempDir dir;
    for (const int form : {1, 2}) {
        for (int width = 1; width <= kColumnCount; ++width) {
            SCOPED_TRACE("form " + std::to_string(form) + ", width " + std::to_string(width));
            TestApp t;
            const std::string wide = dir.file("BREIT.CSV");
            writeBytes(wide, "a,b,c,d,e,f,g\n1,2,3,4,5,6,7\n2,3,4,5,6,7,8\n");
            ASSERT_TRUE(loadDataFile(t.app, wide));
            DataTable wanted{};
            for (int k = 0; k < kColumnCount; ++k) {
                Column& c = wanted[k];
                setColumnName(c, defaultColumnName(k));
                c.plotMarker() = (*t.app.table)[k].plotMarker();
                // Columns beyond the width stay empty with their default name and, from the third
                // on, a blank marker. This is what the table must look like after loading the
                // narrower file.
                if (k >= width) {
                    if (k >= 2) c.plotMarker() = ' ';
                    continue;
                }
                // X and A as long as each other: the diagram's points write them back.
                c.count = static_cast<int16_t>(k < 2 ? 30 : 10 + k);
                // The division by k + 1 yields fractions with many digits, so the comparison of
                // bits below really tests that the numbers are written in full. The first value of
                // X is 1234.5678 - 100.
                for (int r = 0; r < c.count; ++r)
                    c.values[r] = (r + 1) * 1234.5678 / (k + 1) - 100;
                if (k >= 2) c.plotMarker() = '#';
                setColumnName(c, (std::string("Sp") + std::to_string(k)).c_str());
            }
            if (width == 1) wanted[1].count = 0;
            *t.app.table = wanted;
            // Every combination gets its own file, T23.CSV for form 2 and width 3. No overwrite
            // question comes up, which is why no message at all is expected after the export.
            const std::string path =
                dir.file("T" + std::to_string(form) + std::to_string(width) + ".CSV");
            t.desktop.fileAnswers.push_back(path);
            t.desktop.filterAnswers.push_back(form);
            dispatchCommand(t.app, CmdExportTable);
            ASSERT_TRUE(t.desktop.messages.empty());
            ASSERT_TRUE(loadDataFile(t.app, path));
            for (int k = 0; k < kColumnCount; ++k) {
                SCOPED_TRACE(k);
                const Column& got = (*t.app.table)[k];
                // With X alone in the file the test leaves open how many values A holds after
                // loading, and skips comparing them; the name of A is still checked.
                const int count = width == 1 && k == 1 ? got.count : wanted[k].count;
                ASSERT_EQ(got.count, count);
                EXPECT_STREQ(got.name, wanted[k].name);
                if (k >= 2) {
                    EXPECT_EQ(got.plotMarker(), wanted[k].plotMarker());
                }
                if (width == 1 && k == 1) continue;
                for (int r = 0; r < count; ++r)
                    ASSERT_EQ(std::bit_cast<uint64_t>(got.values[r]),
                              std::bit_cast<uint64_t>(wanted[k].values[r]));
            }
        }
    }
}

TEST(CsvLoad, TheUserIsToldOfRefusedFilesAndOfRowsLeftOut) {
    TempDir dir;
    std::string logger = "t;U\r\n";
    // The second column repeats every seven rows with a decimal comma. Row 999 holds 999 % 7 = 5
    // and so reads 5,5, the value expected in the last place of the table.
    for (int r = 0; r < 100000; ++r)
        logger += std::to_string(r) + ";" + std::to_string(r % 7) + ",5\r\n";
    writeBytes(dir.file("LOGGER.CSV"), logger);
    writeBytes(dir.file("FALSCH.CSV"), "t;U\r\n1;2\r\n2;zwei\r\n");
    {
        TestApp t;
        // Too many rows are no failure: the load returns true with the first 1000 rows and tells
        // the user how many there were. A bad cell, as in the second block, returns false, and
        // table, points and title stay as they were.
        ASSERT_TRUE(loadDataFile(t.app, dir.file("LOGGER.CSV")));
        EXPECT_EQ((*t.app.table)[0].count, kMaxRows);
        EXPECT_EQ((*t.app.table)[1].values[999], 5.5);
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].text,
                  cp1252("Die Datei enthält 100000 Zeilen mit Werten; die Tabelle hat nur die "
                         "ersten 1000 aufgenommen."));
    }
    {
        TestApp t;
        EXPECT_FALSE(loadDataFile(t.app, dir.file("FALSCH.CSV")));
        ASSERT_EQ(t.desktop.messages.size(), 1u);
        EXPECT_EQ(t.desktop.messages[0].text,
                  "Die Datei\n" + dir.file("FALSCH.CSV") +
                      "\nwurde nicht geladen:\nZeile 3, Spalte A: \xBBzwei\xAB ist keine Zahl.");
        EXPECT_EQ((*t.app.table)[1].values[99], 10000.0);
        EXPECT_EQ(t.app.currentPoints->count, 100);
        EXPECT_EQ(t.app.files.currentTitle, "PARABEL.TXT");
    }
}

TEST(CsvExport, RefusedTargetsAreReportedAndStayAsTheyWere) {
    const std::string unwritten = "Die Datei\n%\nkonnte nicht geschrieben werden.";
    TempDir dir;
    std::filesystem::create_directory(dir.file("ORDNER.CSV"));
    writeBytes(dir.file("NUR_LESEN.CSV"), "alt");
    std::filesystem::permissions(dir.file("NUR_LESEN.CSV"), std::filesystem::perms::owner_read);
    // One target for the export, the user's answers and every message expected, in order. The
    // overwrite question comes first if the target exists, then the report of the failure. A
    // missing folder brings no question, and a cancelled one brings no report.
    struct Case {
        const char* name;
        std::string path;
        std::deque<int> answers;  ///< to the overwrite question
        std::vector<std::string> messages;
    };
    // Puts the path in place of the % in the message text.
    const auto cannot = [&](const std::string& path) {
        std::string text = unwritten;
        text.replace(text.find('%'), 1, path);
        return text;
    };
    const std::vector<Case> cases = {
        {"a folder",
         dir.file("ORDNER.CSV"),
         {IDOK},
         {cp1252(Utf8View("Soll die Datei\n" + dir.file("ORDNER.CSV") + "\nüberschrieben werden?")),
          cannot(dir.file("ORDNER.CSV"))}},
        {"a read-only file",
         dir.file("NUR_LESEN.CSV"),
         {IDOK},
         {cp1252(
              Utf8View("Soll die Datei\n" + dir.file("NUR_LESEN.CSV") + "\nüberschrieben werden?")),
          cannot(dir.file("NUR_LESEN.CSV"))}},
        {"a missing folder", dir.file("FEHLT/T.CSV"), {}, {cannot(dir.file("FEHLT/T.CSV"))}},
        {"cancelled overwrite",
         dir.file("NUR_LESEN.CSV"),
         {IDCANCEL},
         {cp1252(Utf8View("Soll die Datei\n" + dir.file("NUR_LESEN.CSV") +
                          "\nüberschrieben werden?"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        t.desktop.fileAnswers.push_back(c.path);
        t.desktop.messageAnswers = c.answers;
        dispatchCommand(t.app, CmdExportTable);
        std::vector<std::string> shown;
        for (const auto& m : t.desktop.messages)
            shown.push_back(m.text);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(readBytes(dir.file("NUR_LESEN.CSV")), "alt");
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("ORDNER.CSV")));
        // Looked at after every case: the folder may hold neither a leftover temporary nor a newly
        // made FEHLT.
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"NUR_LESEN.CSV", "ORDNER.CSV"}));
    }
}

// The check for data comes before the dialog, so the user is not asked for a file name in vain.
// The table has to be reset without the parabola first, because a new TestApp is not empty.
TEST(CsvExport, AnEmptyTableIsNoData) {
    TestApp t;
    resetTable(t.app, WithParabola::No);
    dispatchCommand(t.app, CmdExportTable);
    ASSERT_EQ(t.desktop.messages.size(), 1u);
    EXPECT_EQ(t.desktop.messages[0].text, "Keine Daten");
    EXPECT_TRUE(t.desktop.fileRequests.empty());
}

}  // namespace
}  // namespace zepo
