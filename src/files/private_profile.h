#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zepo {

/// A file of the private-profile format in memory: "[Section]" lines and "key=value" entries.
/// Section and key names are compared without regard to case (cp1252 letters); blanks around
/// names and values do not count. Lines the program does not know, comments and blank lines
/// are kept as they stand.
class PrivateProfile {
public:
    /// Lines may end in CR LF, LF or a lone CR.
    static PrivateProfile parse(std::string_view bytes);

    /// The value of the first such key in the first such section, or nothing.
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
    /// Replaces the key's value where it stands; a missing key is appended to its section, a
    /// missing section to the end. Line breaks in the value become blanks.
    void set(std::string_view section, std::string_view key, std::string_view value);

    /// Every line, each ending in CR LF.
    std::string serialize() const;

private:
    struct Line {
        std::string text;
        enum class Kind { Other, Section, Entry } kind = Kind::Other;
        std::string_view name() const;   ///< the section's or the key's name
        std::string_view value() const;  ///< an entry's value
    };
    static Line makeLine(std::string text);
    /// Index of the section's header line, or npos.
    std::size_t findSection(std::string_view section) const;

    std::vector<Line> m_lines;
};

/// Equal without regard to case, for the letters of cp1252.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zepo
