#pragma once
// Small text helpers for tests that compare what a screen shows.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace zor::testing {

// The text cut or padded with blanks to the width, as a field shows it.
inline std::string padded(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

inline std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace zor::testing
