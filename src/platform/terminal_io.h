#pragma once
// The terminal as the system offers it: its size, the bytes typed, and the
// wait for either those or a signal's wake-up. The screen layer makes keys
// and screens of them.

#include <cstddef>
#include <optional>

namespace zor {

struct terminal_dimensions {
    int rows = 0;
    int columns = 0;
};
// The size of the terminal on standard output, input or error (the first
// that tells), or nothing when none is a terminal that knows its size.
std::optional<terminal_dimensions> ask_terminal_size();

// Whether standard input and standard output are both a terminal: the
// editor reads its keys from one and draws on it.
bool input_and_output_are_terminal();

// Throws away what was typed and not read yet.
void discard_terminal_input();

// Reads what the terminal has for us, up to size bytes: the count read, 0
// when nothing was there after all, -1 when input has ended for good.
long read_terminal_bytes(char* buffer, std::size_t size);

// Writes bytes to the terminal on standard output, all of them; false
// when it would not take them. (Where curses draws, curses writes.)
bool write_terminal_bytes(const char* bytes, std::size_t size);

// What ended a wait for the terminal.
struct terminal_wait {
    bool timed_out = false;
    bool woken = false;    // the wake handle has bytes
    bool hung_up = false;  // the terminal went away
    bool input = false;    // the terminal has bytes
};

// What a wait for the terminal watches beside it, for the wake-ups of
// terminal_signals.h: the read end of a pipe on POSIX, an event on Windows.
#ifdef _WIN32
using wake_source = void*;
#else
using wake_source = int;
#endif

// Waits up to timeout_ms (-1: for ever) for the terminal's bytes or the
// wake handle's; a signal that interrupts the wait does not end it.
terminal_wait wait_for_terminal(wake_source wake_handle, int timeout_ms);

}  // namespace zor
