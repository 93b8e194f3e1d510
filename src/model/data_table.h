#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zepo {

constexpr int kColumnCount = 7;
constexpr int kMaxRows = 1000;

/// One column of the table. Values at count and beyond stay in memory but are not part of it.
struct Column {
    int16_t count = 0;  ///< 0..1000
    /// Bytes 0-9: the name (at most 9 characters, NUL-terminated); byte 10: plotMarker ('#'
    /// drawn, ' ' not); byte 11: always 0.
    char name[12] = {};
    double values[kMaxRows] = {};

    char& plotMarker() { return name[10]; }
    char plotMarker() const { return name[10]; }
};

/// Column 0 is X, 1 to 6 are A to F.
struct DataTable {
    std::array<Column, kColumnCount> columns{};
    Column& operator[](int i) { return columns[static_cast<std::size_t>(i)]; }
    const Column& operator[](int i) const { return columns[static_cast<std::size_t>(i)]; }
};

/// True for X and A, otherwise whether the column is marked '#'.
bool isPlotted(const DataTable& table, int column);
/// Sets a column's name (cut to 9 characters) without touching its marker.
void setColumnName(Column& column, const char* name);
/// The name bytes of a column (at most 9, even if byte 9 is not a terminator).
std::string_view columnName(const Column& column);
/// The default name: "X-Achse" for 0, the letter 'A' + i - 1 otherwise.
const char* defaultColumnName(int column);

}  // namespace zepo
