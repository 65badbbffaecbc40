#pragma once
// A Unicode code point as the bytes UTF-8 writes it.

#include <string>

namespace zor {

// Appends code's UTF-8 bytes to text; a surrogate half or a value beyond
// U+10FFFF, which UTF-8 cannot hold, appends U+FFFD in its place.
void append_utf8(std::string& text, char32_t code);

}  // namespace zor
