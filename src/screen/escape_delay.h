#pragma once
// How long an ESC waits for the rest of a sequence before it is the Escape
// key. Over a slow link (ssh, a serial line) the bytes of one key can come
// apart; shorter than that, Down reads as ESC and "B". ESCDELAY, in
// milliseconds, sets it as for any curses program; the default is vim's
// ttimeoutlen, long enough for a remote link and still short to the eye.

namespace zor::screen {

inline constexpr int default_escape_delay_ms = 100;
// The longest ESCDELAY taken: ESC would seem dead beyond it.
inline constexpr int longest_escape_delay_ms = 10000;

// The delay an ESCDELAY value asks for: a whole number of milliseconds
// from 0 to the longest; anything else (or none) is the default.
int escape_delay_from(const char* value);

// The delay for this run, from the environment (read once).
int escape_delay_ms();

}  // namespace zor::screen
