#pragma once
// The signals a program on a terminal answers, and the pipe their handlers
// wake the input wait through. A handler only writes a byte into the pipe
// (or, for the signals that end the process, calls the given function
// first, which must be safe in a handler); whatever a signal asks for is
// done where the program waits for input.

#include "platform/terminal_io.h"

namespace zor {

// Installs the handlers: the ending signals (SIGTERM, SIGHUP, SIGQUIT and
// the crashes) call before_ending and then take their default course; a
// size change, Ctrl-C, Ctrl-Z and a continue after a stop wake the pipe.
// A signal the caller chose to ignore stays ignored. Throws
// std::runtime_error when the pipe cannot be made.
void install_terminal_signals(void (*before_ending)());
// Puts back what was there before and closes the pipe.
void remove_terminal_signals();

// The end of the wake pipe (the event, on Windows) that input waits watch.
wake_source terminal_wake_handle();

// What the handlers asked for since the pipe was last drained.
struct terminal_wake_reasons {
    bool resized = false;      // the size changed, or the program was continued after a stop
    bool interrupted = false;  // Ctrl-C
    bool suspend = false;      // Ctrl-Z
};
terminal_wake_reasons drain_terminal_wakes();

// Stops the process as Ctrl-Z does; returns once it is continued.
void stop_until_continued();

// Ends the process as a hang-up does, unless hang-ups are ignored.
void raise_hang_up();

}  // namespace zor
