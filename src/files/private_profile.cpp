/*
 * Keeps a profile as its list of text lines, so that set() can change one entry and serialize()
 * gives the others back as they stood. parse() cuts the bytes into lines and makeLine() sorts each
 * into section, entry or other; names and values are not stored but cut from the text when asked
 * for. find() and set() both start from findSection() and look no further than the next section
 * line.
 */
#include "files/private_profile.h"

namespace zepo {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Takes an unsigned byte, since the accented letters lie above 0x7F and would be negative in a
// signed char, failing the range tests.
unsigned char foldCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    // cp1252: à..þ except ÷ fold to À..Þ; š œ ž ÿ to Š Œ Ž Ÿ.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 0x10);
    if (c == 0xFF) return 0x9F;
    return c;
}

constexpr std::size_t npos = std::string_view::npos;

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(static_cast<unsigned char>(a[i])) !=
            foldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Tests the trimmed text, so indented lines count too. A line such as "[a=b" has no closing
// bracket and becomes an entry; ";a=b" stays Other.
PrivateProfile::Line PrivateProfile::makeLine(std::string text) {
    Line line{std::move(text)};
    const std::string_view t = trim(line.text);
    if (!t.empty() && t.front() == '[' && t.find(']') != npos)
        line.kind = Line::Kind::Section;
    else if (!t.empty() && t.front() != ';' && t.find('=') != npos)
        line.kind = Line::Kind::Entry;
    return line;
}

std::string_view PrivateProfile::Line::name() const {
    const std::string_view t = trim(text);
    // For "[ Plot ] x" the closing bracket is at 7, so six characters from 1 on are taken and
    // trimmed to "Plot".
    if (kind == Kind::Section) return trim(t.substr(1, t.find(']') - 1));
    if (kind == Kind::Entry) return trim(t.substr(0, t.find('=')));
    return {};
}

std::string_view PrivateProfile::Line::value() const {
    const std::string_view t = std::string_view(text);
    // Cut at the first '=', so a value may hold more of them: "f=a=b" gives "a=b".
    return trim(t.substr(t.find('=') + 1));
}

PrivateProfile PrivateProfile::parse(std::string_view bytes) {
    PrivateProfile profile;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // CR LF, LF, or a lone CR as old Mac editors end their lines.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == npos) end = bytes.size();
        profile.m_lines.push_back(makeLine(std::string(bytes.substr(start, end - start))));
        start = end + 1;
        // The second half of a CR LF is skipped, else each such line would be followed by an empty
        // one.
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() &&
            bytes[start] == '\n')
            ++start;
    }
    return profile;
}

std::size_t PrivateProfile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Kind::Section &&
            equalsIgnoringCase(m_lines[i].name(), section))
            return i;
    return npos;
}

std::optional<std::string_view> PrivateProfile::find(std::string_view section,
                                                     std::string_view key) const {
    const std::size_t header = findSection(section);
    if (header == npos) return std::nullopt;
    for (std::size_t i = header + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Line::Kind::Section) break;
        // The view returned points into the stored line, and a later set() can invalidate it.
        if (line.kind == Line::Kind::Entry && equalsIgnoringCase(line.name(), key))
            return line.value();
    }
    return std::nullopt;
}

void PrivateProfile::set(std::string_view section, std::string_view key, std::string_view text) {
    // A line break in a value (a formula typed over several lines) would end the entry and
    // start a line of its own: it becomes a blank.
    std::string value(text);
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    std::string entry = std::string(key) + "=" + value;
    const std::size_t header = findSection(section);
    if (header == npos) {
        // A blank line sets the new section off, unless the file is empty or already ends in one.
        if (!m_lines.empty() && !trim(m_lines.back().text).empty()) m_lines.push_back(makeLine(""));
        std::string heading(1, '[');  // appended piecewise: GCC 12 misreads "[" + s + "]" at -O3
        heading.append(section);
        heading += ']';
        m_lines.push_back(makeLine(std::move(heading)));
        m_lines.push_back(makeLine(std::move(entry)));
        return;
    }
    // The new entry goes after the section's last non-blank line, ahead of the blank lines before
    // the next header. With the header at 0, an entry at 1, a blank at 2 and the next header at 3,
    // insertAt ends as 2.
    std::size_t insertAt = header + 1;
    for (std::size_t i = header + 1; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        if (line.kind == Line::Kind::Section) break;
        if (line.kind == Line::Kind::Entry && equalsIgnoringCase(line.name(), key)) {
            // In place, under the key's own spelling.
            line = makeLine(std::string(line.name()) + "=" + value);
            return;
        }
        if (!trim(line.text).empty()) insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                   makeLine(std::move(entry)));
}

std::string PrivateProfile::serialize() const {
    std::string out;
    std::size_t size = 0;
    for (const Line& line : m_lines)
        size += line.text.size() + 2;
    out.reserve(size);
    for (const Line& line : m_lines) {
        out += line.text;
        out += "\r\n";
    }
    return out;
}

}  // namespace zepo
