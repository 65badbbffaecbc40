#pragma once
// For the screen layer's own files only: the curses objects the terminal
// owns. Nothing outside src/screen includes this.

#include <curses.h>

#include <cstddef>

namespace zor::screen {

// The window keys are read through. It is never drawn on, so reading from
// it never pushes anything to the terminal behind the windows' backs.
WINDOW* key_window();

// The codes curses gives Ctrl-Home and Ctrl-End on this terminal: its own
// where the terminal description names them, else codes the terminal
// bound to the sequences xterm-like terminals send. 0 when unknown.
int ctrl_home_key();
int ctrl_end_key();

// Text as it is drawn: printable ASCII as it is, every other byte as '?'
// (one cell per byte, so widths stay byte counts).
void draw_text(WINDOW* win, int row, int col, const char* text, std::size_t length);

}  // namespace zor::screen
