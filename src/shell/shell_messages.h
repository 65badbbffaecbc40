#pragma once
// The texts the program's entry prints on standard output.

#include <string_view>

namespace zor::messages {

inline constexpr std::string_view file_name_missing = "File name missing\n";

// The editor started without a terminal to draw on.
inline constexpr std::string_view terminal_needed =
    "zoredit: the editor needs a terminal; run it in one, or use DUMP, SAVE or LOAD\n";

}  // namespace zor::messages
