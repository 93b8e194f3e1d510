/*
 * Turns table cells into text for a screen reader, using the grid's own number format, with empty
 * text for cells out of range.
 */
#include "table/editor_reading.h"

#include "model/data_table.h"
#include "table/cell_format.h"

namespace zepo {

std::string shownCellText(const DataTable& table, int row, int column) {
    if (column < 0 || column >= kColumnCount || row < 0 || row >= kMaxRows) return {};
    const Column& c = table[column];
    if (row >= c.count) return {};
    std::string s = formatCell(c.values[row]);
    // formatCell pads 25 to "    25.000", so the leading blanks go; an all-blank text gives an
    // empty string, as substr would throw on npos.
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string rowHeading(int row) {
    return std::to_string(row);
}

std::string spokenCell(const DataTable& table, int row, int column) {
    if (column < 0 || column >= kColumnCount) return {};
    std::string s(columnName(table[column]));
    s += ", Zeile " + rowHeading(row);
    const std::string value = shownCellText(table, row, column);
    if (!value.empty()) s += ", " + value;
    return s;
}

}  // namespace zepo
