#pragma once
// A check of a TOML text before the TOML library reads it. The library as
// Debian ships it (toml++ 3.3) reaches undefined behaviour when it tests a
// non-ASCII character for white space, which it may do almost anywhere
// outside a comment (after a value or a closed string, after a line-ending
// backslash, inside the quotes of a malformed value). The texts EXPORT
// writes are ASCII (a name's other bytes are \u escapes), so a non-ASCII
// character is taken only in a comment, one whose '#' stands outside every
// string, and refused elsewhere with its place.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zor {

struct text_position {
    std::uint32_t line = 1;
    std::uint32_t column = 1;  // in characters, as the TOML library counts them
    bool operator==(const text_position&) const = default;
};

// Where the first non-ASCII character outside a comment stands; nullopt
// when there is none.
std::optional<text_position> find_misplaced_non_ascii(std::string_view text);

}  // namespace zor
