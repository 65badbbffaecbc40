#pragma once
// Between the Windows console's input and its wake-ups: a change of size
// arrives among the key events, and wakes the wait as SIGWINCH does on
// POSIX.

namespace zor {

// Marks the size as changed and wakes the input wait.
void wake_for_resize();

}  // namespace zor
