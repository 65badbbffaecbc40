#pragma once
// Letter case in ASCII only. The game's texts are code page 437 and keys
// arrive as Unicode code points: the C library's toupper, which follows the
// locale, could turn a byte into what the game reads as another letter, so
// here every value but 'a'..'z' and 'A'..'Z' stays as it is. The character
// helpers take any integer type, so that bytes of a block, chars of a text
// and code points of a key share them.

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace zor {

template <std::integral Char>
constexpr bool is_upper_ascii(Char c) {
    return c >= 'A' && c <= 'Z';
}

template <std::integral Char>
constexpr bool is_lower_ascii(Char c) {
    return c >= 'a' && c <= 'z';
}

template <std::integral Char>
constexpr Char to_upper_ascii(Char c) {
    return is_lower_ascii(c) ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <std::integral Char>
constexpr Char to_lower_ascii(Char c) {
    return is_upper_ascii(c) ? static_cast<Char>(c - 'A' + 'a') : c;
}

// A copy of text with 'a'..'z' turned into 'A'..'Z'; every other byte,
// code page 437 letters included, stays as it is.
inline std::string to_upper_ascii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = to_upper_ascii(c);
    return upper;
}

constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (to_lower_ascii(a[i]) != to_lower_ascii(b[i])) return false;
    }
    return true;
}

}  // namespace zor
