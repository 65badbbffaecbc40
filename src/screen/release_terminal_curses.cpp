/*
 * Gives the terminal back through curses by ending its screen mode.
 */
#include "screen/terminal_curses.h"
#include "screen/terminal_signals.h"

namespace zor::screen {

void release_terminal() { endwin(); }

}  // namespace zor::screen
