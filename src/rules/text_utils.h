#pragma once
// Field contents as the rules tables hold them.

#include <string>

namespace zor {

// Cuts the spaces (code 32 only, not tabs) off the end of text. A text of
// spaces only becomes empty.
void trim_trailing_spaces(std::string& text);

}  // namespace zor
