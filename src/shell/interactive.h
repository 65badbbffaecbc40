#pragma once
// The interactive run: takes over the terminal, shows the title box and the
// main menu, runs until Quit, and gives the terminal back on every way out.

#include "shell/session.h"

namespace zor {

// Returns the process exit status (0 after Quit).
int run_interactive(session& run);

}  // namespace zor
