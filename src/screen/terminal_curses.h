#pragma once
// For the screen layer's own files only: the curses objects the terminal
// owns. Nothing outside src/screen includes this.

#include <curses.h>

#include <cstddef>

namespace zor::screen {

// Text as it is drawn: printable ASCII as it is, every other byte as '?'
// (one cell per byte, so widths stay byte counts).
void draw_text(WINDOW* win, int row, int col, const char* text, std::size_t length);

}  // namespace zor::screen
