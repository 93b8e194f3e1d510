#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/encoded_text.h"

namespace zepo {

/// A NUL-terminated byte text in a buffer of N bytes (terminator included). Assigning a longer
/// text cuts it to N - 1 bytes; it never overflows.
template <std::size_t N>
struct FixedText {
    static_assert(N >= 1);
    char data[N] = {};

    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit by design

    void assign(std::string_view text) {
        const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
        if (n) std::memmove(data, text.data(), n);
        data[n] = '\0';
    }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    std::string_view view() const { return std::string_view(data, std::strlen(data)); }
    /// The bytes as one of the program's texts.
    Cp1252View text() const { return Cp1252View(view()); }
    std::string str() const { return std::string(view()); }
    const char* c_str() const { return data; }
    std::size_t size() const { return std::strlen(data); }
    bool empty() const { return data[0] == '\0'; }
    static constexpr std::size_t capacity() { return N - 1; }
    bool operator==(std::string_view other) const { return view() == other; }
};

}  // namespace zepo
