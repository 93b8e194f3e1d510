#pragma once

// The editor's grid as words: what a cell, a row heading and a column heading show, for a
// screen reader that reads the table cell by cell (cp1252 texts).

#include <string>

namespace zepo {

struct DataTable;

/// The value a cell shows without its padding ("25.000"), or empty at or beyond the count.
std::string shownCellText(const DataTable& table, int row, int column);
/// The row heading as the grid numbers it ("5").
std::string rowHeading(int row);
/// The cell as it is spoken: column name, row and value, "A, Zeile 5, 25.000"; an empty cell
/// ends after the row.
std::string spokenCell(const DataTable& table, int row, int column);

}  // namespace zepo
