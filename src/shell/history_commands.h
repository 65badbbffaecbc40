#pragma once
// The history commands: HISTORY lists the versions ZOREDIT.HIS keeps of
// ZOR.EXE or a saved game, UNDO moves the file to the version it was made
// from, REDO (or UNDO --redo) to the newest version made from it,
// RESTORE @N to any kept version, and DIFF @N compares ZOR.EXE with
// version N (@-1: the one it was made from, @-2 the one before).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/history_keeping.h"
#include "shell/command_line.h"

namespace zor {

// Runs the history command of the line (line.is_history_command()) and
// returns its exit status. Like every batch command's, its output's end is
// the caller's to check (run_program).
int run_history_command(const command_line& line, std::ostream& out, std::ostream& err);

// How a batch write goes on when its version cannot be kept: told on err.
history_writer batch_history_writer(std::ostream& err, const std::vector<std::string>& folders);

}  // namespace zor
