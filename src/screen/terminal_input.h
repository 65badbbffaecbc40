#pragma once
// For the terminal's own files only: the bytes of a real terminal, read
// as they come and made into keys by the one key decoder of the run.

#include "screen/escape_delay.h"
#include "screen/key_decoder.h"
#include "screen/terminal_signals.h"

namespace zor::screen {

key_decoder& terminal_decoder();

// Puts the sequences the terminal description names for the keys the
// program uses into the decoder, over the common ones (where curses reads
// the description).
void add_described_keys();

// Tells the decoder whether ESC [ M may be a mouse report, from whether the
// mouse is on and what the description says F1 and the mouse send.
void take_mouse_reports(bool mouse_on);

// For a terminal with no description: the Windows console, whose events
// come as the bytes xterm sends (platform/console_events.h), its mouse in
// SGR's reports only. The decoder knows the common sequences alone.
void take_common_keys();

// Waits at most timeout_ms (-1: for as long as it takes) for bytes from the
// terminal or a signal. The bytes read go into the decoder.
struct input_events {
    bool input = false;      // bytes were read
    bool timed_out = false;  // nothing came in time
    wake_reasons wake;
};
input_events poll_terminal(int timeout_ms);

// The wait a decoder with an unfinished sequence allows: the escape delay,
// else for ever.
int input_timeout();

}  // namespace zor::screen
