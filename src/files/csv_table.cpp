#include "files/csv_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/native_path.h"
#include "platform/text_encoding.h"
#include "platform/utf8_path.h"

namespace zepo {
namespace {

bool needsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos || field.empty() ||
           field.front() == ' ' || field.back() == ' ';
}

void appendField(std::string& out, std::string_view field) {
    if (!needsQuotes(field)) {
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

void appendNumber(std::string& out, double v) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec == std::errc()) out.append(buffer, end);
}

std::string_view nameOf(const Column& c) {
    return {c.name, strnlen(c.name, 9)};
}

/// Splits the bytes into records of fields. Quoted fields may hold commas, doubled quotes and
/// line ends; CR LF, LF and CR all end a record.
class CsvRecords {
public:
    explicit CsvRecords(std::string_view bytes) : m_bytes(bytes) {
        if (m_bytes.substr(0, 3) == "\xEF\xBB\xBF") m_bytes.remove_prefix(3);
    }

    bool next(std::vector<std::string>& fields) {
        fields.clear();
        if (m_pos >= m_bytes.size()) return false;
        std::string field;
        bool quoted = false;
        while (m_pos < m_bytes.size()) {
            const char c = m_bytes[m_pos++];
            if (quoted) {
                if (c != '"') {
                    field += c;
                } else if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"') {
                    field += '"';
                    ++m_pos;
                } else {
                    quoted = false;
                }
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                fields.push_back(std::move(field));
                field.clear();
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') ++m_pos;
                break;
            } else {
                field += c;
            }
        }
        fields.push_back(std::move(field));
        return true;
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

/// The whole cell as one number with a decimal point; false for an empty or other cell.
bool cellNumber(std::string_view cell, double& value) {
    cell = trimmed(cell);
    if (cell.empty()) return false;
    if (cell.front() == '+') cell.remove_prefix(1);
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return ec == std::errc() && end == cell.data() + cell.size();
}

}  // namespace

bool isCsvPath(const std::filesystem::path& path) {
    const std::string name = utf8Of(path.filename());
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".csv";
}

std::string formatTableAsCsv(const DataTable& table) {
    int columns = 0, rows = 0;
    for (int k = 0; k < kColumnCount; ++k) {
        const int n = std::clamp<int>(table[k].count, 0, kMaxRows);
        if (n > 0) columns = k + 1;
        rows = std::max(rows, n);
    }
    if (columns == 0) return {};
    std::string out;
    out.reserve(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(columns) * 12);
    for (int k = 0; k < columns; ++k) {
        if (k > 0) out += ',';
        appendField(out, cp1252ToUtf8(Cp1252View(nameOf(table[k]))));
    }
    out += "\r\n";
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            if (k > 0) out += ',';
            if (r < table[k].count) appendNumber(out, table[k].values[r]);
        }
        out += "\r\n";
    }
    return out;
}

CsvTableResult readCsvTable(std::string_view bytes, DataTable& table) {
    CsvTableResult result;
    CsvRecords records(bytes);
    std::vector<std::string> fields;
    std::vector<std::string> header;

    // Read into a copy first: a file without values in X changes nothing.
    struct Incoming {
        std::array<double, kMaxRows> values{};
        int count = 0;
        bool open = true;  ///< no empty or foreign cell met yet
    };
    std::vector<Incoming> incoming;
    bool first = true;
    int rows = 0;
    while (rows < kMaxRows && records.next(fields)) {
        if (first) {
            // Always the names, even where they look like numbers ("1", "2" for two runs).
            first = false;
            header = fields;
            incoming.resize(std::min<std::size_t>(fields.size(), kColumnCount));
            continue;
        }
        if (fields.size() == 1 && trimmed(fields[0]).empty()) continue;  // a blank line
        if (incoming.size() < std::min<std::size_t>(fields.size(), kColumnCount))
            incoming.resize(std::min<std::size_t>(fields.size(), kColumnCount));
        for (std::size_t k = 0; k < incoming.size(); ++k) {
            Incoming& column = incoming[k];
            if (!column.open) continue;
            double v = 0;
            if (k < fields.size() && cellNumber(fields[k], v) && column.count < kMaxRows)
                column.values[static_cast<std::size_t>(column.count++)] = v;
            else
                column.open = false;
        }
        ++rows;
    }
    if (incoming.empty() || incoming[0].count == 0) return result;

    for (std::size_t k = 0; k < incoming.size(); ++k) {
        Column& column = table[static_cast<int>(k)];
        const Incoming& in = incoming[k];
        std::copy_n(in.values.begin(), in.count, column.values);
        std::fill(column.values + in.count, column.values + kMaxRows, 0.0);
        column.count = static_cast<int16_t>(in.count);
        if (k >= 2 && in.count > 0) column.plotMarker() = '#';
        if (k < header.size()) {
            const std::string& name = header[k];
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
    TextFileSource source(path);
    failure = source.failure();
    if (!source.isOpen()) return result;
    std::string bytes;
    for (int c = 0; bytes.size() < kMostBytes && (c = source.get()) >= 0;)
        bytes.push_back(static_cast<char>(c));
    failure = source.failure();
    if (failure != ReadFailure::None) return result;
    const CsvTableResult read = readCsvTable(bytes, table);
    result.count = read.count;
    result.columns = read.columns;
    result.intoTable = read.count > 0;
    return result;
}

}  // namespace zepo
