#pragma once
// The history commands: HISTORY lists the versions ZOREDIT.HIS keeps of
// ZOR.EXE or a saved game, UNDO puts the one before the last write back,
// REDO (or UNDO --redo) goes forward again, and DIFF @N compares ZOR.EXE
// with version N (@-1: the one before the last write, @-2 the one before).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/history_file.h"

namespace zor {

// Runs the command when args name one of them and returns its exit status;
// nullopt when they do not, for the other commands to be tried. Like every
// batch command's, its failures and its output's end are the caller's to
// check (run_program).
std::optional<int> run_history_command(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err);

struct versioned_file;

// HISTORY of a file read with read_versioned_file: its versions on out,
// what the history left out on err.
int list_history(const versioned_file& file, std::ostream& out, std::ostream& err);

// How a batch write goes on when its version cannot be kept: told on err.
history_writer batch_history_writer(std::ostream& err);

}  // namespace zor
