#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/byte_source.h"
#include "model/data_table.h"
#include "model/point_list.h"

namespace zepo {

// Text data files: tables of up to five columns of numbers (X, A, B, C, D) read in, the point
// list written out as two tab-separated columns.

constexpr int kMaxDataColumns = 5;

/// The numbers of one line, in the "C" notation. Semicolons separate numbers with a decimal
/// point or comma; tabs separate decimal-comma numbers when every comma is the decimal comma of
/// a number between tabs. Otherwise,
/// with a comma anywhere in the line each number must be followed directly by a comma (blanks
/// after the comma are skipped), else blanks and tabs separate them. Reading stops at the first
/// text that is not a finite number in its place; a NUL ends the line. Returns 0..5.
int parseDataLine(std::string_view line, double (&values)[kMaxDataColumns]);

/// The largest count of numbers in the first ten lines: it chooses the pair or the row reader.
int countDataColumns(ByteSource& source);

struct TextTableResult {
    int16_t count = 0;       ///< points (pair reader) or rows (row reader) read, 0..1000
    int columns = 0;         ///< the count of the first ten lines
    bool intoTable = false;  ///< the row reader ran: the table holds the rows
    int rowsInFile = 0;      ///< the usable lines or rows of the file, also those beyond 1000
    std::string problem;     ///< cp1252: why a file was refused; empty otherwise
};

/// Reads a text table from the beginning of source. With two columns in the first ten lines,
/// the lines of exactly two numbers become currentPoints (all of x and y cleared first);
/// otherwise each line of two to five numbers becomes the next table row, and when a row was
/// read the columns B.. up to the counted ones are marked for drawing. A line is one row however
/// long. Stops taking at 1000, but counts the rest.
/// The caller sends the rows to the point list.
TextTableResult readTextTable(ByteSource& source, DataTable& table, PointList& points);

/// The point list as written: "%lf\t%lf" per point, each line ending in CR LF.
std::string formatPointsAsText(const PointList& points);

}  // namespace zepo
