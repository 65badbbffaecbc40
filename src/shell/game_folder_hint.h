#pragma once
// Where the game's folder may be, told after a failure to find ZOR.EXE
// where zoredit runs, with or without a command.

#include <string>
#include <vector>

#include "base/problem.h"

namespace zor {

// True when `p` says the folder zoredit runs in holds no ZOR.EXE.
bool is_missing_game_program(const problem& p);

// The hint's line (the first folder below that holds a ZOR.EXE, named
// from where zoredit started, or how to get to one) when `p` is that
// failure; else nothing.
std::string game_folder_hint(const problem& p, const std::vector<std::string>& folders);

}  // namespace zor
