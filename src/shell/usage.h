#pragma once
// What `zoredit --help` and `zoredit --version` print.

#include <string>
#include <string_view>

namespace zor {

// The words that ask for them; they count only as the first argument.
inline constexpr std::string_view help_words[] = {"--help", "-h"};
inline constexpr std::string_view version_word = "--version";

std::string usage_text();
// "zoredit" and the version, then a line on how this program was built.
std::string version_text();

}  // namespace zor
