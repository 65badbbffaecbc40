#pragma once
// A check of a TOML text before the TOML library reads it. The library as
// Debian ships it (toml++ 3.3) reaches undefined behaviour when it tests a
// non-ASCII character for white space, which it does for such a character
// outside strings and comments, and after a line-ending backslash in a
// multi-line basic string. TOML allows none of those places anyway, so
// they are refused here, with the place, and the library never sees them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zor {

struct text_position {
    std::uint32_t line = 1;
    std::uint32_t column = 1;  // in characters, as the TOML library counts them
    bool operator==(const text_position&) const = default;
};

// Where the first non-ASCII character outside a string or comment (or
// right after a line-ending backslash) stands; nullopt when there is none.
std::optional<text_position> find_misplaced_non_ascii(std::string_view text);

}  // namespace zor
