/*
 * Names the table's columns and tells which are drawn; name and plot marker share one 12-byte
 * field, so the name functions keep to its front.
 */
#include "model/data_table.h"

#include <cstring>

namespace zepo {

const char* defaultColumnName(int column) {
    static const char* const kNames[kColumnCount] = {"X-Achse", "A", "B", "C", "D", "E", "F"};
    return column >= 0 && column < kColumnCount ? kNames[column] : "";
}

void setColumnName(Column& column, const char* name) {
    std::size_t n = std::strlen(name);
    if (n > 9) n = 9;
    // Clearing ten bytes leaves a terminator after nine characters and spares the marker in byte
    // 10.
    std::memset(column.name, 0, 10);
    std::memcpy(column.name, name, n);
    column.name[11] = 0;
}

std::string_view columnName(const Column& c) {
    return {c.name, strnlen(c.name, 9)};
}

bool isPlotted(const DataTable& table, int column) {
    if (column == 0 || column == 1) return true;
    if (column < 0 || column >= kColumnCount) return false;
    return table[column].plotMarker() == '#';
}

}  // namespace zepo
