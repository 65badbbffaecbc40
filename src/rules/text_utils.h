#pragma once
// Small text helpers the editors use on field contents.

#include <string>
#include <string_view>

namespace zor {

// Cuts the spaces (code 32 only, not tabs) off the end of text. A text of
// spaces only becomes empty.
void trim_trailing_spaces(std::string& text);

// A copy of text with 'a'..'z' turned into 'A'..'Z'; every other byte,
// code page 437 letters included, stays as it is.
std::string to_upper_ascii(std::string_view text);

}  // namespace zor

namespace zor {

// A file name as it may reach the terminal: bytes below 32 and 127 are
// written as \xNN, so a name cannot move the cursor or clear the screen.
std::string printable_name(std::string_view name);

}  // namespace zor
