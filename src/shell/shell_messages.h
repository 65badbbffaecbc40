#pragma once
// The texts the program's entry prints on standard output.

#include <string>
#include <string_view>

namespace zor::messages {

inline constexpr std::string_view file_name_missing = "File name missing\n";

// The editor started without a terminal to draw on.
inline constexpr std::string_view terminal_needed =
    "zoredit: the editor needs a terminal; run it in one, or use a batch command (zoredit --help "
    "lists them)\n";

// A word the command line did not use, told on standard error.
inline std::string ignoring_word(std::string_view word) {
    return "zoredit: ignoring '" + std::string(word) + "'\n";
}

}  // namespace zor::messages
