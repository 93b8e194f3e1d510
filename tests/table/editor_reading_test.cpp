/*
 * Checks the two texts made for one cell of a table: the short one shown in the grid and the
 * longer one spoken, which joins column name, row and shown value. A small table is filled by
 * hand, then each case asks for both texts at one row and column.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/data_table.h"
#include "table/editor_reading.h"

namespace zepo {
namespace {

TEST(EditorReading, CellsAreSpokenByColumnRowAndShownValue) {
    auto table = std::make_unique<DataTable>();
    for (int c = 0; c < kColumnCount; ++c)
        setColumnName((*table)[c], defaultColumnName(c));
    setColumnName((*table)[2], "Spannung");
    (*table)[0].count = 6;
    (*table)[0].values[5] = 5;
    (*table)[1].count = 6;
    (*table)[1].values[5] = 25;
    (*table)[2].count = 2;
    (*table)[2].values[1] = 123456;  // shown in "%g"
    (*table)[3].count = 1;
    (*table)[3].values[0] = -0.25;

    struct Case {
        const char* name;
        int row, column;
        std::string shown, spoken;
    };
    // Rows 0 to 5 hold values when the count is 6, so row 6 is spoken without one. A row past the
    // table still gets its heading; a column past it gives empty texts.
    const std::vector<Case> cases = {
        {"a value of A", 5, 1, "25.000", "A, Zeile 5, 25.000"},
        {"the X column", 5, 0, "5.000", "X-Achse, Zeile 5, 5.000"},
        {"a named column, large value", 1, 2, "1.2e+05", "Spannung, Zeile 1, 1.2e+05"},
        {"a negative fraction", 0, 3, "-0.250", "C, Zeile 0, -0.250"},
        {"beyond the count", 6, 1, "", "A, Zeile 6"},
        {"the last row", kMaxRows - 1, 6, "", "F, Zeile 999"},
        {"outside the table", kMaxRows, 1, "", "A, Zeile 1000"},
        {"no such column", 0, kColumnCount, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownCellText(*table, c.row, c.column), c.shown);
        EXPECT_EQ(spokenCell(*table, c.row, c.column), c.spoken);
    }
    EXPECT_EQ(rowHeading(42), "42");
}

}  // namespace
}  // namespace zepo
