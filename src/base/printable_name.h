#pragma once
// Names as they may reach the terminal, whichever layer shows them: file
// names, words from the command line, names read from a file.

#include <string>
#include <string_view>

namespace zor {

// A file name as it may reach the terminal: bytes below 32 and 127 to 159 are
// written as \xNN, so a name cannot move the cursor or clear the screen.
std::string printable_name(std::string_view name);

}  // namespace zor
