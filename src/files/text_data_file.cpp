#include "files/text_data_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "files/csv_records.h"
#include "files/decimal_number.h"

namespace zepo {
namespace {

constexpr int kCountedLines = 10;
/// The part of a line that is kept; five numbers fit many times over, the rest is skipped.
constexpr std::size_t kKeptLineBytes = std::size_t(1) << 16;

/// Whole lines, however long: each one row of the file.
class LineReader {
public:
    explicit LineReader(ByteSource& source) : m_source(source) {}

    bool next(std::string_view& line) {
        std::size_t length = 0;
        if (!readWholeLine(m_source, m_kept.get(), kKeptLineBytes, length)) return false;
        line = std::string_view(m_kept.get(), length);
        return true;
    }

private:
    ByteSource& m_source;
    std::unique_ptr<char[]> m_kept{new char[kKeptLineBytes]};
};

std::string_view fieldAt(std::string_view line, char separator, std::size_t& pos) {
    const std::size_t end = std::min(line.find(separator, pos), line.size());
    const std::string_view field = line.substr(pos, end - pos);
    pos = end + 1;
    return field;
}

/// A line of decimal-comma numbers between tabs ("0,5<TAB>1,25", as German spreadsheets write
/// text) or of numbers between semicolons: the values, or -1 for a line of the other forms.
int parseSeparatedLine(std::string_view line, double (&values)[kMaxDataColumns]) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    const bool semicolons = line.find(';') != std::string_view::npos;
    const char separator = semicolons ? ';' : '\t';
    if (!semicolons) {
        // Every comma must be a decimal comma of a cell, else it is the comma form.
        if (line.find('\t') == std::string_view::npos) return -1;
        if (line.find(',') == std::string_view::npos) return -1;
        for (std::size_t pos = 0; pos <= line.size();) {
            const std::string_view field = fieldAt(line, separator, pos);
            double v = 0;
            if (field.find(',') != std::string_view::npos &&
                readCellNumber(field, ',', v) != CellNumber::Number)
                return -1;
        }
    }
    int n = 0;
    for (std::size_t pos = 0; n < kMaxDataColumns && pos <= line.size();) {
        const std::string_view field = fieldAt(line, separator, pos);
        const char decimal = field.find(',') != std::string_view::npos ? ',' : '.';
        if (readCellNumber(field, decimal, values[n]) != CellNumber::Number) break;
        ++n;
    }
    return n;
}

}  // namespace

int parseDataLine(std::string_view line, double (&values)[kMaxDataColumns]) {
    // The line is a C string to its first NUL.
    line = line.substr(0, std::min(line.size(), line.find('\0')));
    if (const int n = parseSeparatedLine(line, values); n >= 0) return n;
    const bool commas = line.find(',') != std::string_view::npos;
    std::size_t pos = 0;
    int n = 0;
    while (n < kMaxDataColumns) {
        if (n > 0 && commas) {
            if (pos >= line.size() || line[pos] != ',') break;
            ++pos;
        }
        double v = 0;
        // Beyond the double range is no number: infinity would leave nothing to scale.
        if (!scanDecimal(line, pos, v) || !std::isfinite(v)) break;
        values[n++] = v;
    }
    return n;
}

int countDataColumns(ByteSource& source) {
    LineReader lines(source);
    std::string_view line;
    double values[kMaxDataColumns];
    int most = 0;
    for (int i = 0; i < kCountedLines && lines.next(line); ++i)
        most = std::max(most, parseDataLine(line, values));
    return most;
}

TextTableResult readTextTable(ByteSource& source, DataTable& table, PointList& points) {
    TextTableResult result;
    source.rewind();
    result.columns = countDataColumns(source);
    source.rewind();

    LineReader lines(source);
    std::string_view line;
    double values[kMaxDataColumns];
    int read = 0;
    int usable = 0;  // also beyond the table's rows, to tell the user
    if (result.columns == 2) {
        std::fill(std::begin(points.x), std::end(points.x), 0.0);
        std::fill(std::begin(points.y), std::end(points.y), 0.0);
        while (lines.next(line)) {
            if (parseDataLine(line, values) != 2) continue;
            if (++usable > kMaxRows) continue;
            points.x[read] = values[0];
            points.y[read] = values[1];
            ++read;
        }
        points.count = static_cast<int16_t>(read);
    } else {
        result.intoTable = true;
        while (lines.next(line)) {
            const int n = parseDataLine(line, values);
            if (n < 2) continue;
            if (++usable > kMaxRows) continue;
            for (int k = 0; k < n; ++k) {
                table[k].values[read] = values[k];
                table[k].count = static_cast<int16_t>(read + 1);
            }
            ++read;
        }
        if (read > 0)
            for (int k = 2; k < result.columns; ++k)
                table[k].plotMarker() = '#';
    }
    result.count = static_cast<int16_t>(read);
    result.rowsInFile = usable;
    return result;
}

std::string formatPointsAsText(const PointList& points) {
    // Keeps the loop inside the arrays and the reserve below from a negative size, whatever count
    // holds.
    const int n = std::clamp<int>(points.count, 0, kMaxRows);
    std::string text;
    text.reserve(static_cast<std::size_t>(n) * 24);
    // Wide enough for "%lf" of the largest doubles (309 digits, the point, six decimals, sign).
    char line[2 * 320 + 4];
    for (int i = 0; i < n; ++i) {
        const int length =
            std::snprintf(line, sizeof line, "%lf\t%lf\r\n", points.x[i], points.y[i]);
        // snprintf returns the length the full text would need, so the min keeps append within the
        // buffer.
        if (length > 0)
            text.append(line, std::min<std::size_t>(std::size_t(length), sizeof line - 1));
    }
    return text;
}

}  // namespace zepo
