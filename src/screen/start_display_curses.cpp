// Where curses draws: the real terminal and the headless one through
// curses, and the cells terminal (terminal_kind::cells) as VT sequences
// kept for the tests that compare the two.

#include "screen/display.h"

namespace zor::screen {

std::unique_ptr<display> start_curses_display(terminal_kind kind, terminal_size size);

std::unique_ptr<display> start_display(terminal_kind kind, terminal_size size) {
    if (kind == terminal_kind::cells) return start_cells_display(size, keep_terminal_bytes);
    return start_curses_display(kind, size);
}

}  // namespace zor::screen
