/*
 * Reads lines of numbers into the table or the point list, and formats the point list as text.
 * readTextTable goes over its source twice: countDataColumns samples the beginning to choose
 * between pairs and rows, then the source is rewound and parseDataLine takes each line apart
 * again.
 */
#include "files/text_data_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/decimal_number.h"

namespace zepo {
namespace {

constexpr int kCountedLines = 10;

// line points into buffer, so it holds only until the next call with the same buffer.
bool nextLine(ByteSource& source, std::string_view& line, char (&buffer)[kDataLineChunk + 1]) {
    std::size_t length = 0;
    if (!readLinePiece(source, buffer, length)) return false;
    line = std::string_view(buffer, length);
    return true;
}

}  // namespace

int parseDataLine(std::string_view line, double (&values)[kMaxDataColumns]) {
    // The line is a C string to its first NUL.
    line = line.substr(0, std::min(line.size(), line.find('\0')));
    // One comma changes the rule for the whole line: "1 2 3" gives three numbers, but "1,2 3"
    // gives two, because a blank and not a comma follows the 2.
    const bool commas = line.find(',') != std::string_view::npos;
    std::size_t pos = 0;
    int n = 0;
    while (n < kMaxDataColumns) {
        if (n > 0 && commas) {
            if (pos >= line.size() || line[pos] != ',') break;
            ++pos;
        }
        double v = 0;
        if (!scanDecimal(line, pos, v)) break;
        values[n++] = v;
    }
    return n;
}

int countDataColumns(ByteSource& source) {
    char buffer[kDataLineChunk + 1];
    std::string_view line;
    double values[kMaxDataColumns];
    int most = 0;
    for (int i = 0; i < kCountedLines && nextLine(source, line, buffer); ++i)
        most = std::max(most, parseDataLine(line, values));
    return most;
}

TextTableResult readTextTable(ByteSource& source, DataTable& table, PointList& points) {
    TextTableResult result;
    source.rewind();
    result.columns = countDataColumns(source);
    source.rewind();

    char buffer[kDataLineChunk + 1];
    std::string_view line;
    double values[kMaxDataColumns];
    int read = 0;
    if (result.columns == 2) {
        std::fill(std::begin(points.x), std::end(points.x), 0.0);
        std::fill(std::begin(points.y), std::end(points.y), 0.0);
        while (read < kMaxRows && nextLine(source, line, buffer)) {
            // Skipped lines do not advance read, so the points stay without gaps.
            if (parseDataLine(line, values) != 2) continue;
            points.x[read] = values[0];
            points.y[read] = values[1];
            ++read;
        }
        points.count = static_cast<int16_t>(read);
    } else {
        result.intoTable = true;
        while (read < kMaxRows && nextLine(source, line, buffer)) {
            const int n = parseDataLine(line, values);
            if (n < 2) continue;
            // Columns beyond n keep their values and count: after a line of three numbers and one
            // of two, columns 0 and 1 have count 2 and column 2 has count 1.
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
