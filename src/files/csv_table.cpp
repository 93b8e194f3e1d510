/*
 * Writes the whole table as CSV text and reads such text back. Writing goes column by column for
 * the header and row by row for the values. Reading decodes the bytes, finds the dialect, gathers
 * up to seven columns in a separate buffer and copies them into the table only once the whole text
 * has been accepted. A cell that is no finite number ends the reading with a German message in
 * cp1252. The file reader at the end adds the disk access and passes the outcome on in the form
 * that loading expects.
 */
#include "files/csv_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/csv_records.h"
#include "files/native_path.h"
#include "platform/text_encoding.h"
#include "platform/utf8_path.h"

namespace zepo {
namespace {

// Besides what would break the record, empty fields and blanks at either edge are quoted, so that
// a reader which trims plain fields keeps them.
bool needsQuotes(std::string_view field, char separator) {
    return field.find_first_of("\"\r\n") != std::string_view::npos ||
           field.find(separator) != std::string_view::npos || field.empty() ||
           field.front() == ' ' || field.back() == ' ';
}

void appendField(std::string& out, std::string_view field, char separator) {
    if (!needsQuotes(field, separator)) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendNumber(std::string& out, double v, char decimal) {
    char buffer[32];
    // to_chars without a precision gives the shortest digits that read back as the same double, at
    // most 24 characters, so the buffer suffices. With a decimal comma 0.5 becomes "0,5".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec != std::errc()) return;
    if (decimal != '.') std::replace(buffer, end, '.', decimal);
    out.append(buffer, end);
}

std::string_view nameOf(const Column& c) {
    // The length stops at 9 bytes, so a name that fills them without a NUL is not read beyond.
    return {c.name, strnlen(c.name, 9)};
}

const char* const kColumnLetters[kColumnCount] = {"X", "A", "B", "C", "D", "E", "F"};

/// "Zeile 3, Spalte B: »zwei« ist keine Zahl." in cp1252, the cell cut to a readable length.
std::string cellProblem(int line, int column, std::string_view cell, const char* what) {
    std::string shown = utf8ToCp1252(Utf8View(std::string(trimmedCell(cell).substr(0, 40))));
    // A quoted cell may hold line ends or a NUL; as blanks they neither break up the message nor
    // cut it short.
    for (char& c : shown)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return "Zeile " + std::to_string(line) + ", Spalte " + kColumnLetters[column] + ": \xBB" +
           shown + "\xAB " + cp1252(Utf8View(what));
}

}  // namespace

// Compares the last four bytes of the name with only A to Z lowered, so the result does not depend
// on the locale.
bool isCsvPath(const std::filesystem::path& path) {
    const std::string name = utf8Of(path.filename());
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".csv";
}

std::string formatTableAsCsv(const DataTable& table, CsvForm form) {
    const char separator = form == CsvForm::German ? ';' : ',';
    const char decimal = form == CsvForm::German ? ',' : '.';
    int columns = 0, rows = 0;
    for (int k = 0; k < kColumnCount; ++k) {
        const int n = std::clamp<int>(table[k].count, 0, kMaxRows);
        // Ends up one past the last filled column: with only X and B filled it is 3, and A is
        // written as an empty column between them.
        if (n > 0) columns = k + 1;
        rows = std::max(rows, n);
    }
    if (columns == 0) return {};
    std::string out;
    out.reserve(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(columns) * 12);
    // Without the mark, German Excel would read the names as cp1252.
    if (form == CsvForm::German) out += "\xEF\xBB\xBF";
    for (int k = 0; k < columns; ++k) {
        if (k > 0) out += separator;
        appendField(out, cp1252ToUtf8(Cp1252View(nameOf(table[k]))), separator);
    }
    out += "\r\n";
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            if (k > 0) out += separator;
            // A column that has run out still gets its separator, so that the cells after it stay
            // in their columns.
            if (r < table[k].count) appendNumber(out, table[k].values[r], decimal);
        }
        out += "\r\n";
    }
    return out;
}

CsvTableResult readCsvTable(std::string_view bytes, DataTable& table) {
    CsvTableResult result;
    // CsvRecords only views the text, so this string has to live as long as the records do.
    const std::string text = csvTextAsUtf8(bytes);
    const CsvDialect dialect = detectCsvDialect(text);
    CsvRecords records(text, dialect.separator);
    // The dialect search skipped this line only in its own CsvRecords; left in here, it would be
    // taken for the header.
    if (excelSeparatorLine(text)) records.skipLine();
    std::vector<std::string> fields;
    std::vector<std::string> header;

    // Read into a copy first: a refused file or one without values in X changes nothing.
    struct Incoming {
        std::array<double, kMaxRows> values{};
        int count = 0;
        bool open = true;  ///< no empty cell met yet
    };
    std::vector<Incoming> incoming;
    bool first = true;
    while (records.next(fields)) {
        if (first) {
            // Always the names, even where they look like numbers ("1", "2" for two runs).
            first = false;
            header = fields;
            incoming.resize(std::min<std::size_t>(fields.size(), kColumnCount));
            continue;
        }
        if (fields.size() == 1 && trimmedCell(fields[0]).empty()) continue;  // a blank line
        // Rows beyond the limit are left before their cells are read, so a bad cell in row 1001
        // does not refuse the file.
        if (++result.rowsInFile > kMaxRows) continue;                        // only counted
        // A row longer than the ones before, the header included, adds columns up to the seventh.
        if (incoming.size() < std::min<std::size_t>(fields.size(), kColumnCount))
            incoming.resize(std::min<std::size_t>(fields.size(), kColumnCount));
        for (std::size_t k = 0; k < incoming.size(); ++k) {
            Incoming& column = incoming[k];
            // A row that ends early counts as having empty cells, which close the columns it
            // lacks.
            const std::string_view cell = k < fields.size() ? std::string_view(fields[k]) : "";
            double v = 0;
            // Cells below a column's first gap are still read, so a bad one there refuses the file
            // although its value would not be used.
            const CellNumber read = readCellNumber(cell, dialect.decimal, v);
            if (read == CellNumber::NotNumber || read == CellNumber::NotFinite) {
                result.problem =
                    cellProblem(records.line(), static_cast<int>(k), cell,
                                read == CellNumber::NotFinite ? "ist keine endliche Zahl."
                                : dialect.decimal == ','      ? "ist keine Zahl mit Dezimalkomma."
                                                              : "ist keine Zahl.");
                result.rowsInFile = 0;
                return result;
            }
            // The first empty cell closes the column for good: 1, empty, 3 leaves only the 1.
            if (read == CellNumber::Empty)
                column.open = false;
            else if (column.open)
                column.values[static_cast<std::size_t>(column.count++)] = v;
        }
    }
    // Last exit before the table is written; rowsInFile still tells how many rows were seen.
    if (incoming.empty() || incoming[0].count == 0) return result;

    for (int k = 0; k < kColumnCount; ++k) {
        Column& column = table[k];
        const std::size_t index = static_cast<std::size_t>(k);
        const int count = index < incoming.size() ? incoming[index].count : 0;
        if (count > 0) std::copy_n(incoming[index].values.begin(), count, column.values);
        // Old values below the new ones are cleared as well, and for a column the file lacks count
        // is 0 and all of it is.
        std::fill(column.values + count, column.values + kMaxRows, 0.0);
        column.count = static_cast<int16_t>(count);
        // X and the first column after it get no marker.
        if (k >= 2) column.plotMarker() = count > 0 ? '#' : ' ';
        // The default goes in first and stays wherever the header's name is missing or refused
        // below.
        setColumnName(column, defaultColumnName(k));
        if (index < header.size() && index < incoming.size()) {
            const std::string& name = header[index];
            const std::string bytesCp1252 = utf8ToCp1252(Utf8View(name));
            // Only names that cp1252 holds exactly, without a NUL that would end them early.
            if (!name.empty() && cp1252ToUtf8(Cp1252View(bytesCp1252)) == name &&
                bytesCp1252.find('\0') == std::string::npos) {
                setColumnName(column, bytesCp1252.c_str());
                result.namesTaken = true;
            }
        }
    }
    result.count = static_cast<int16_t>(incoming[0].count);
    result.columns = static_cast<int>(incoming.size());
    return result;
}

TextTableResult readCsvFile(const std::filesystem::path& path, DataTable& table,
                            ReadFailure& failure) {
    TextTableResult result;
    // 1000 rows of seven numbers are far less; a bigger file is read only this far.
    constexpr std::size_t kMostBytes = std::size_t(16) << 20;
    const FileBytes file = readRawFile(path, kMostBytes);
    failure = file.failure;
    // Returns before the table is touched, so a file that could not be read leaves it as it was.
    if (failure != ReadFailure::None) return result;
    const std::string& bytes = file.bytes;
    const CsvTableResult read = readCsvTable(bytes, table);
    result.count = read.count;
    result.columns = read.columns;
    // Tells the loader that the values went into the table and not into the point list, which it
    // then has to fill from the table.
    result.intoTable = read.count > 0;
    result.rowsInFile = read.rowsInFile;
    result.problem = read.problem;
    return result;
}

}  // namespace zepo
