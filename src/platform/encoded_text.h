#pragma once

// Texts typed by their encoding. The program's own texts are cp1252 bytes; what Qt and the file
// system see is UTF-8. A view of one kind is no view of the other, so that handing one where
// the other belongs does not compile; text_encoding.h converts between them.
//
// A string literal becomes a view where one is expected: any literal a Utf8View (the sources
// are UTF-8), an ASCII one a Cp1252View (the same bytes in both; a literal with umlauts is
// refused when the program is built and goes through cp1252()). Other bytes say what they are:
// Cp1252View(text), Utf8View(path.string()).

#include <cstddef>
#include <string_view>

namespace zepo {

namespace encoded_text_detail {

// Not constexpr: reaching it while a literal is checked stops the build.
void literalWithBytesAbove127NeedsCp1252();

template <std::size_t N>
consteval std::size_t literalLength(const char (&literal)[N]) {
    std::size_t n = 0;
    while (n + 1 < N && literal[n] != '\0')
        ++n;
    return n;
}

}  // namespace encoded_text_detail

/// A view of bytes in the encoding Tag names; views of different tags do not mix.
template <class Tag>
class EncodedView {
public:
    constexpr EncodedView() = default;
    template <std::size_t N>
    consteval EncodedView(const char (&literal)[N])  // NOLINT: implicit by design
        : m_bytes(literal, encoded_text_detail::literalLength(literal)) {
        if constexpr (Tag::kAsciiLiteralsOnly) {
            for (char c : m_bytes)
                if (static_cast<unsigned char>(c) > 0x7F)
                    encoded_text_detail::literalWithBytesAbove127NeedsCp1252();
        }
    }
    constexpr explicit EncodedView(std::string_view bytes) : m_bytes(bytes) {}
    constexpr explicit EncodedView(const char* bytes) : m_bytes(bytes) {}
    /// A buffer the text was formatted into.
    template <std::size_t N>
    constexpr explicit EncodedView(char (&buffer)[N]) : m_bytes(buffer) {}

    constexpr std::string_view bytes() const { return m_bytes; }
    constexpr const char* data() const { return m_bytes.data(); }
    constexpr std::size_t size() const { return m_bytes.size(); }
    constexpr bool empty() const { return m_bytes.empty(); }

private:
    std::string_view m_bytes;
};

struct Cp1252Tag {
    static constexpr bool kAsciiLiteralsOnly = true;
};
struct Utf8Tag {
    static constexpr bool kAsciiLiteralsOnly = false;
};

/// Bytes of the Windows ANSI code page 1252.
using Cp1252View = EncodedView<Cp1252Tag>;
/// Bytes of UTF-8.
using Utf8View = EncodedView<Utf8Tag>;

}  // namespace zepo
