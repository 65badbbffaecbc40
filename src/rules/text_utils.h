#pragma once
// Small text helpers for field contents and file names. to_upper_ascii,
// which their callers use alongside them, is one of the case helpers that
// every layer shares.

#include <string>
#include <string_view>

#include "base/ascii_case.h"

namespace zor {

// Cuts the spaces (code 32 only, not tabs) off the end of text. A text of
// spaces only becomes empty.
void trim_trailing_spaces(std::string& text);

// A file name as it may reach the terminal: bytes below 32 and 127 to 159 are
// written as \xNN, so a name cannot move the cursor or clear the screen.
std::string printable_name(std::string_view name);

}  // namespace zor
