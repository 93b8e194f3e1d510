// Files that spreadsheets write, made by LibreOffice in a German locale and by hand as Excel
// writes them (tests/fixtures/files/spreadsheets/make-fixtures.sh), load with their exact values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/csv_table.h"
#include "files/file_commands.h"
#include "files/temp_dir.h"
#include "model/data_table.h"
#include "platform/text_encoding.h"
#include "support/test_support.h"

namespace zepo {
namespace {

using test::fixture;
using test::TestApp;

// Column by column, not row by row: the first inner list is the X column with its three rows.
const std::vector<std::vector<double>> kSheet = {
    {0.5, 1, 1.5}, {1.25, 2.5, -0.75}, {-8.88, 3, 1e-5}, {12345.678, 0.001, 42}};

TEST(SpreadsheetFiles, LoadWithTheExactValuesAndNames) {
    struct Case {
        const char* file;
        bool names;  ///< a CSV file's header gives the names; a text file has none
    };
    const Case cases[] = {
        {"lo_german.csv", true},
        {"lo_tab_decimal_comma.csv", true},
        {"lo_tab_decimal_comma.txt", false},
        {"lo_cp1252.csv", true},
        {"lo_utf16.csv", true},
        {"excel_bom_crlf.csv", true},
        {"excel_quoted.csv", true},
        {"excel_sep.csv", true},
        {"zepo_german_export.csv", true},
    };
    // The last name holds the semicolon that also separates cells, and an umlaut, so it tests the
    // quoting and the character set of each file together.
    const std::vector<std::string> names = {"t/s", "U/V", "I/mA", cp1252("Weg; ä")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestApp t;
        ASSERT_TRUE(loadDataFile(t.app, fixture(std::string("spreadsheets/") + c.file)));
        EXPECT_TRUE(t.desktop.messages.empty());
        const DataTable& table = *t.app.table;
        for (std::size_t k = 0; k < kSheet.size(); ++k) {
            SCOPED_TRACE(k);
            const Column& column = table[int(k)];
            // Fatal on a mismatch, because the loop below relies on the row count. The values are
            // then compared exactly: a decimal read to a neighbouring double fails.
            ASSERT_EQ(column.count, int(kSheet[k].size()));
            for (std::size_t r = 0; r < kSheet[k].size(); ++r)
                EXPECT_EQ(column.values[r], kSheet[k][r]);
            if (c.names) {
                EXPECT_STREQ(column.name, names[k].c_str());
            }
        }
        // The sheet has four columns, so the fifth stays empty. The two after X and the first Y
        // column are marked for the diagram.
        EXPECT_EQ(table[4].count, 0);
        EXPECT_EQ(table[2].plotMarker(), '#');
        EXPECT_EQ(table[3].plotMarker(), '#');
    }
}

// The opposite direction to the test above, which loads this same fixture. A change of the German
// export format fails here until the fixture is made anew, and the new file must then still load
// with the exact values.
TEST(SpreadsheetFiles, TheGermanExportIsTheFileThatLibreOfficeIsGiven) {
    auto table = std::make_unique<DataTable>();
    const std::vector<std::string> names = {"t/s", "U/V", "I/mA", cp1252("Weg; ä")};
    for (std::size_t k = 0; k < kSheet.size(); ++k) {
        Column& column = (*table)[int(k)];
        setColumnName(column, names[k].c_str());
        column.count = static_cast<int16_t>(kSheet[k].size());
        for (std::size_t r = 0; r < kSheet[k].size(); ++r)
            column.values[r] = kSheet[k][r];
    }
    EXPECT_EQ(formatTableAsCsv(*table, CsvForm::German),
              test::readBytes(fixture("spreadsheets/zepo_german_export.csv")));
}

}  // namespace
}  // namespace zepo
