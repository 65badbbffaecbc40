#pragma once
// The Windows console set up for the editor and given back. Curses does
// the like on POSIX, which has no implementation of these: the screen
// layer's Windows terminal calls them.

namespace zor {

// Keys come as events one by one, Ctrl-C among them as a key (no signal),
// with mouse events too when mouse is true; the output reads VT sequences
// and UTF-8 and wraps at the last column as xterm does. What was there is
// kept for give_console_back. False when the console cannot read VT
// sequences (Windows before 10 1809): then nothing is changed.
bool take_console(bool mouse);

// Puts back the modes and code page take_console found; does nothing when
// they are back already. Safe from the console's control handler, a crash
// filter and atexit.
void give_console_back();

}  // namespace zor
