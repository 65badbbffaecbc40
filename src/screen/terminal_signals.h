#pragma once
// For the terminal's own files only: the signal handlers of a real
// terminal and the pipe they wake the input wait through. A handler only
// writes a byte into the pipe (or, for the signals that end the process,
// gives the terminal back first); whatever a signal asks for is done where
// the program waits for input, outside the handler.

#include "platform/terminal_signals.h"

namespace zor::screen {

// Installed before curses starts, so that curses keeps its hands off these
// signals (it claims only those still at their default): the ending
// signals, SIGWINCH, SIGINT (Ctrl-C), SIGTSTP (Ctrl-Z) and SIGCONT.
// Throws std::runtime_error when the pipe cannot be made.
void install_signal_handlers();
void remove_signal_handlers();

// Whether the display owns the terminal; give_terminal_back ends that.
void set_terminal_taken(bool taken);
void give_terminal_back();

// Hands the terminal back as the display in use took it: curses' endwin,
// or the VT screen's closing bytes and the console's own modes. Called by
// give_terminal_back only, so once for each time the terminal was taken.
void release_terminal();

// The end of the wake pipe that input waits watch.
wake_source wake_descriptor();

// What the handlers asked for since the pipe was last drained.
using wake_reasons = terminal_wake_reasons;
wake_reasons drain_wake_pipe();

// Stops the program as Ctrl-Z asked, with the terminal given back; returns
// once it is continued (fg). The caller then takes the terminal's size
// again and draws everything.
void suspend_program();

// Input has ended for good (the terminal went away): end as a hang-up
// does, even where hang-ups are ignored.
[[noreturn]] void end_for_lost_terminal();

}  // namespace zor::screen
