#pragma once
// Texts in fixed-width char fields, as the game's records hold them: the
// rules tables keep them so, and the forms edit them in place, so both
// read and write them through these two.

#include <array>
#include <cstddef>
#include <string_view>

namespace zor {

template <std::size_t N>
using text_field = std::array<char, N>;

// The text of a field up to its NUL (or the whole field when it has none).
template <std::size_t N>
constexpr std::string_view text_of(const text_field<N>& field) {
    std::size_t len = 0;
    while (len < N && field[len] != '\0') ++len;
    return {field.data(), len};
}

// Copies text into the field, cut to N-1 characters, NUL-terminated.
// Bytes after the NUL are left as they were.
template <std::size_t N>
constexpr void set_text(text_field<N>& field, std::string_view text) {
    static_assert(N > 0, "a field needs room for its NUL");
    const std::size_t len = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < len; ++i) field[i] = text[i];
    field[len] = '\0';
}

}  // namespace zor
