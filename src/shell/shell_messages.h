#pragma once
// The texts the program's entry prints on standard output.

#include <string>
#include <string_view>

#include "rules/text_utils.h"

namespace zor::messages {

inline constexpr std::string_view file_name_missing = "File name missing";

// The editor started without a terminal to draw on.
inline constexpr std::string_view terminal_needed =
    "zoredit: the editor needs a terminal; run it in one, or use a batch command (zoredit --help "
    "lists them)\n";

// A word the command line did not use, told on standard error; escaped,
// since a word can carry anything, terminal controls included.
inline std::string ignoring_word(std::string_view word) {
    return "zoredit: ignoring '" + printable_name(word) + "'\n";
}

}  // namespace zor::messages
