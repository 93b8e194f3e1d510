#pragma once

// The text layer of CSV files: the bytes as UTF-8, the records and their fields, and the
// dialect (field separator, decimal mark) that a file is written in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zepo {

/// The text of a file as UTF-8: a UTF-8 byte-order mark removed, UTF-16 with its mark decoded,
/// any other text that is not UTF-8 taken as cp1252.
std::string csvTextAsUtf8(std::string_view bytes);

struct CsvDialect {
    char separator = ',';
    char decimal = '.';
};

/// Splits UTF-8 text into records of fields. Quoted fields may hold separators, doubled quotes
/// and line ends; CR LF, LF and CR all end a record.
class CsvRecords {
public:
    CsvRecords(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    bool next(std::vector<std::string>& fields);
    /// The file's line (1-based) on which the record last read began.
    int line() const { return m_recordLine; }
    /// Skips the first line: Excel's "sep=" line.
    void skipLine();

private:
    void endOfLine(char c);

    std::string_view m_text;
    char m_separator;
    std::size_t m_pos = 0;
    int m_line = 1;
    int m_recordLine = 1;
};

/// The separator Excel's first line "sep=;" names, or 0 when the text has no such line.
char excelSeparatorLine(std::string_view text);

/// The separator (comma, semicolon or tab): one that splits the header first, then the one
/// under which most of the first records have as many fields as the header, then the most
/// fields. Then the decimal mark: a comma when the separator is none and more number cells
/// have a decimal comma than a decimal point.
CsvDialect detectCsvDialect(std::string_view text);

std::string_view trimmedCell(std::string_view s);

enum class CellNumber { Empty, Number, NotNumber, NotFinite };
/// The whole cell as one number with the dialect's decimal mark (blanks around it allowed).
CellNumber readCellNumber(std::string_view cell, char decimal, double& value);

}  // namespace zepo
