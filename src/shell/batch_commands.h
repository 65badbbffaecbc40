#pragma once
// What each batch command does once the command line was taken apart and
// ZOR.EXE's rules were read: DUMP, SAVE and LOAD, and EXPORT, IMPORT, DIFF
// and APPLY, which share rules as text and bring them into saved games.

#include <optional>
#include <ostream>

#include "files/game_program.h"
#include "rules/rules_model.h"
#include "shell/command_line.h"

namespace zor {

// Runs line's command on the rules read from game_program and returns its
// exit status; nullopt when the editor is to run next (no command, or a
// LOAD that took its file into model). Its results go to out, its failures
// and warnings to err (APPLY's lines all to out, as they were).
std::optional<int> run_batch_command(const command_line& line, rules_model& model,
                                     game_program_file& game_program, std::ostream& out,
                                     std::ostream& err);

}  // namespace zor
