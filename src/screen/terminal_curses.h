#pragma once
// For the screen layer's own files only: the curses objects the terminal
// owns. Nothing outside src/screen includes this.

#include <curses.h>

#include <cstddef>

#include "screen/colors.h"

namespace zor::screen {

// Text as it is drawn: printable ASCII as it is, every other byte as '?'
// (one cell per byte, so widths stay byte counts).
void draw_text(WINDOW* win, int row, int col, const char* text, std::size_t length);

// Called once by the terminal when it starts: chooses colour or monochrome
// and defines the pairs. The only place that defines colour pairs.
void init_color_roles(bool use_colour);

// The curses attributes for a role (valid after init_color_roles).
unsigned long attributes_of(color_role role);

}  // namespace zor::screen
