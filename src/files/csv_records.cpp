/*
 * Turns the bytes of a CSV file into UTF-8 text, splits that into records and reads cells as
 * numbers. The decoding has to come first, because separators, quotes and line ends are looked for
 * byte by byte. The dialect is found by trial: fresh CsvRecords run over the same text with the
 * candidate separators, and cells are then read under both decimal marks. CsvRecords keeps its
 * position and line count between calls, so records come in order and once only.
 */
#include "files/csv_records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "files/decimal_number.h"
#include "platform/text_encoding.h"

namespace zepo {
namespace {

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Works in steps of two bytes; a single byte left over at the end is dropped.
std::string utf16ToUtf8(std::string_view bytes, bool littleEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return littleEndian ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // A surrogate pair is one character: D83D DE00 gives 0x10000 + (0x3D << 10) +
                // 0x200 = 0x1F600. The extra step of 2 passes over the low half, which would
                // otherwise be read again as a lone surrogate.
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner has no UTF-8 form and becomes the replacement character.
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? U'\uFFFD' : unit);
    }
    return out;
}

bool isUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        if (c >= 0x80) {
            // n is the number of continuation bytes the lead byte asks for. C0 and C1 could only
            // start overlong forms, and a lead above F4 would pass U+10FFFF.
            if (c >= 0xC2 && c <= 0xDF)
                n = 1;
            else if ((c & 0xF0) == 0xE0)
                n = 2;
            else if (c >= 0xF0 && c <= 0xF4)
                n = 3;
            else
                return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below could
        // read past it.
        if (s.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};
constexpr int kSampledRecords = 20;

}  // namespace

// The marks are tested before the content, since FF and FE never occur in UTF-8 and would send
// marked UTF-16 to the cp1252 branch. Plain ASCII passes as UTF-8 unchanged.
std::string csvTextAsUtf8(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE") return utf16ToUtf8(bytes.substr(2), true);
    if (bytes.substr(0, 2) == "\xFE\xFF") return utf16ToUtf8(bytes.substr(2), false);
    if (isUtf8(bytes)) return std::string(bytes);
    return cp1252ToUtf8(Cp1252View(bytes));
}

// Expects c to be consumed already. The LF of a CR LF is taken along here, so that the pair counts
// as one line and leaves no empty record behind.
void CsvRecords::endOfLine(char c) {
    if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
    ++m_line;
}

// A small state machine over single bytes, with quoted as its only state. Quotes may open and
// close anywhere in a field, so "a"b reads as ab. A quote never closed takes the rest of the text
// into its field.
bool CsvRecords::next(std::vector<std::string>& fields) {
    fields.clear();
    if (m_pos >= m_text.size()) return false;
    m_recordLine = m_line;
    std::string field;
    bool quoted = false;
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos++];
        if (quoted) {
            if (c != '"') {
                field += c;
                if (c == '\r' || c == '\n') {
                    // The LF is only copied here; endOfLine steps over it. Advancing here as well
                    // would lose the byte after it.
                    if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n')
                        field += m_text[m_pos];
                    endOfLine(c);
                }
            } else if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                field += '"';
                ++m_pos;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == m_separator) {
            fields.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' || c == '\n') {
            endOfLine(c);
            break;
        } else {
            field += c;
        }
    }
    // The last field has no separator after it. So "a," gives two fields, a blank line gives one
    // empty field, and a last record without a line end still counts.
    fields.push_back(std::move(field));
    return true;
}

// Looks for the line end without regard to quotes, and counts the line, so that line() stays right
// for the records after it.
void CsvRecords::skipLine() {
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos++];
        if (c == '\r' || c == '\n') {
            endOfLine(c);
            return;
        }
    }
}

char excelSeparatorLine(std::string_view text) {
    if (text.size() < 5) return 0;
    std::string head(text.substr(0, 4));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    if (head != "sep=") return 0;
    const char separator = text[4];
    if (separator == '\r' || separator == '\n' || separator == '"') return 0;
    // Just one character may follow "sep=": "sep=;" names the semicolon, while "sep=;x" is taken
    // as an ordinary first line.
    if (text.size() > 5 && text[5] != '\r' && text[5] != '\n') return 0;
    return separator;
}

std::string_view trimmedCell(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

CellNumber readCellNumber(std::string_view cell, char decimal, double& value) {
    cell = trimmedCell(cell);
    if (cell.empty()) return CellNumber::Empty;
    // Room for any number in its shortest form many times over; longer cells take the heap.
    char shortCell[128];
    std::string longCell;
    if (decimal == ',') {
        // A point here would be a thousands mark or a foreign number: not guessed at.
        if (cell.find('.') != std::string_view::npos) return CellNumber::NotNumber;
        char* copy = shortCell;
        if (cell.size() > sizeof shortCell) {
            longCell.resize(cell.size());
            copy = longCell.data();
        }
        // from_chars knows only the point. "1,5" becomes "1.5"; "1,2,3" becomes "1.2.3", where the
        // parse stops at the second point and the cell is refused.
        std::replace_copy(cell.begin(), cell.end(), copy, ',', '.');
        cell = std::string_view(copy, cell.size());
    }
    // from_chars takes no plus sign, so one is removed first; a second one makes the cell no
    // number.
    if (cell.front() == '+') cell.remove_prefix(1);
    if (cell.empty() || cell.front() == '+') return CellNumber::NotNumber;
    const char* end = cell.data() + cell.size();
    const auto [stop, ec] = std::from_chars(cell.data(), end, value);
    // Text left over, as in "12 cm", refuses the cell; so does a cell where no number starts,
    // since stop then stays at its beginning.
    if (stop != end) return CellNumber::NotNumber;
    if (ec == std::errc::result_out_of_range) {
        // Too small gives 0, too large infinity, as the data files read them.
        std::size_t pos = 0;
        // On a range error from_chars leaves value unset, so the number is read again by
        // scanDecimal. "1e999" becomes infinite and ends as NotFinite, "1e-999" becomes 0 and
        // stays a Number.
        if (!scanDecimal(cell, pos, value) || pos != cell.size()) return CellNumber::NotNumber;
    } else if (ec != std::errc()) {
        return CellNumber::NotNumber;
    }
    return std::isfinite(value) ? CellNumber::Number : CellNumber::NotFinite;
}

CsvDialect detectCsvDialect(std::string_view text) {
    CsvDialect dialect;
    const char named = excelSeparatorLine(text);
    struct Score {
        bool splitsHeader = false;
        int matching = -1;
        std::size_t fields = 0;
        bool operator>(const Score& o) const {
            // The criteria rank strictly: with the header "a;b" and rows like "1,5;2,5", the comma
            // leaves the header in one piece and loses to the semicolon however well its rows
            // match.
            if (splitsHeader != o.splitsHeader) return splitsHeader;
            if (matching != o.matching) return matching > o.matching;
            return fields > o.fields;
        }
    } best;
    for (const char separator : kSeparators) {
        if (named && separator != named) continue;
        CsvRecords records(text, separator);
        if (named) records.skipLine();
        std::vector<std::string> fields;
        if (!records.next(fields)) continue;
        Score score;
        score.fields = fields.size();
        score.splitsHeader = fields.size() > 1;
        score.matching = 0;
        // Only records that are not blank count towards the sample, hence the increment at the end
        // of the body.
        for (int i = 0; i < kSampledRecords && records.next(fields);) {
            if (fields.size() == 1 && trimmedCell(fields[0]).empty()) continue;  // blank
            if (fields.size() == score.fields) ++score.matching;
            ++i;
        }
        // A tie keeps the earlier candidate, so the order of kSeparators matters: comma,
        // semicolon, tab.
        if (score > best) {
            best = score;
            dialect.separator = separator;
        }
    }
    // Also covers a named separator outside kSeparators, for which the loop above tried nothing.
    if (named) dialect.separator = named;
    // A comma that separates fields cannot be the decimal mark too, so the point stays.
    if (dialect.separator == ',') return dialect;

    int commas = 0, points = 0;
    CsvRecords records(text, dialect.separator);
    if (named) records.skipLine();
    std::vector<std::string> fields;
    records.next(fields);  // the header
    // Enough cells with a mark decide; whole numbers decide nothing and are read on past.
    constexpr int kDecidingCells = 64;
    for (int i = 0; i < 1000 && commas + points < kDecidingCells && records.next(fields); ++i) {
        for (const std::string& f : fields) {
            double v = 0;
            // A cell counts only if it reads as a number under that mark. "1,5" counts for the
            // comma, while "1.234,5" fits neither and counts for none.
            if (f.find(',') != std::string::npos &&
                readCellNumber(f, ',', v) != CellNumber::NotNumber)
                ++commas;
            if (f.find('.') != std::string::npos &&
                readCellNumber(f, '.', v) != CellNumber::NotNumber)
                ++points;
        }
    }
    // Equal counts, also none at all, keep the point.
    if (commas > points) dialect.decimal = ',';
    return dialect;
}

}  // namespace zepo
